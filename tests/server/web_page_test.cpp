// One address serves the game's page and its API: the page's own files, never the rest of the build's
// folder, and the bare address leads to the page.
#include <gtest/gtest.h>

#include "../game_fixture.h"

namespace vk {
namespace {

using namespace vk::testing;

TEST(ServerWebPage, ServesThePageAndItsApiFromOneAddress) {
  const std::string dir = fresh_dir("web_page");
  std::filesystem::create_directories(dir + "/web");
  std::ofstream(dir + "/web/vulknogg.html") << "<!doctype html><title>VULKNOGG</title>";
  std::ofstream(dir + "/web/vulknogg.js") << "var Module = {};";
  std::ofstream(dir + "/web/CMakeCache.txt") << "CMAKE_BUILD_TYPE=MinSizeRel";
  std::ofstream(dir + "/web/compile_commands.json") << "[]";
  ServerProcess server("sqlite:" + dir + "/scores.db", dir, {"--web", dir + "/web"});
  ASSERT_FALSE(server.url().empty()) << server.errors();
  const HttpAnswer page = http("GET", server.url() + "/vulknogg.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("VULKNOGG"), std::string::npos);
  EXPECT_EQ(http("GET", server.url() + "/vulknogg.js").status, 200);
  EXPECT_EQ(http("GET", server.url() + "/").status, 302);
  for (const char* hidden : {"/CMakeCache.txt", "/compile_commands.json", "/../scores.db", "/scores.db"})
    EXPECT_EQ(http("GET", server.url() + hidden).status, 404) << hidden;
  EXPECT_EQ(http("GET", server.url() + "/healthz").status, 200);
  EXPECT_EQ(http("GET", server.url() + "/api/boards/classic").status, 200);
}

}  // namespace
}  // namespace vk
