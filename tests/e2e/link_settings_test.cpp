// The addresses the game opens are build settings (CMake cache variables VULKNOGG_URL_*): the game opens
// what its build was given, a configure takes a new address, and one that is not a plain web address
// stops the configure with the setting's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "../game_fixture.h"
#include "base/settings.h"

namespace vk {
namespace {

// The value of a cache entry "NAME:TYPE=value" in a build folder's CMakeCache.txt, or "(none)".
std::string cache_value(const std::string& cache, const std::string& name) {
  std::istringstream lines(cache);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + ":", 0) == 0) return line.substr(line.find('=') + 1);
  return "(none)";
}

// Configures the checkout into a fresh folder with `defines`; the exit code, the output in `out`.
int configure(const std::string& dir, const std::string& defines, std::string& out) {
  const std::string cmd = "cmake -S " + std::string(VULKNOGG_SOURCE_DIR) + " -B " + dir +
                          " -G Ninja -DVULKNOGG_TESTS=OFF -DVULKNOGG_BENCH=OFF " + defines + " >" + dir + ".log 2>&1";
  const int status = std::system(cmd.c_str());
  out = testing::read_file(dir + ".log");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LinkSettings, TheGameOpensTheAddressesItsBuildWasGiven) {
  const std::string cache = testing::read_file(std::string(VULKNOGG_BUILD_DIR) + "/CMakeCache.txt");
  ASSERT_FALSE(cache.empty());
  const std::pair<const char*, const char*> settings[] = {
      {"VULKNOGG_URL_STORE", settings::kStoreLink},
      {"VULKNOGG_URL_FIRST_AUTHOR", settings::kFirstAuthorPage},
      {"VULKNOGG_URL_SECOND_AUTHOR", settings::kSecondAuthorPage},
      {"VULKNOGG_URL_OTHER_GAME", settings::kOtherGameStorePage},
      {"VULKNOGG_URL_SUPPORT", settings::kSupportPage},
  };
  for (const auto& [name, value] : settings) EXPECT_EQ(cache_value(cache, name), value) << name;
}

TEST(LinkSettings, AConfigureTakesAPlainAddressAndRefusesAnyOther) {
  const std::string dir = testing::fresh_dir("link_settings");
  std::string out;
  ASSERT_EQ(configure(dir + "/taken", "-DVULKNOGG_URL_SUPPORT=https://example.org/our-support", out), 0) << out;
  const std::string commands = testing::read_file(dir + "/taken/compile_commands.json");
  const std::size_t at = commands.find("-DVULKNOGG_URL_SUPPORT=");
  ASSERT_NE(at, std::string::npos) << "the game is compiled with the setting";
  EXPECT_NE(commands.substr(at, 80).find("https://example.org/our-support"), std::string::npos) << "and its address";
  for (const char* bad : {"javascript:alert(1)", "https://a.example/x;y", "ftp://a.example/"}) {
    EXPECT_NE(configure(dir + "/refused", std::string("'-DVULKNOGG_URL_OTHER_GAME=") + bad + "'", out), 0) << bad;
    EXPECT_NE(out.find("VULKNOGG_URL_OTHER_GAME"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace vk
