// The layers of the source tree: no include of the repository breaks them, and the rules catch an
// include planted where it does not belong, in a copy of the real tree and in small trees of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "include_rules.h"

namespace vk::testing {
namespace {
namespace fs = std::filesystem;

std::string faults_text(const IncludeScan& scan) {
  std::string out;
  for (const LayerFault& f : scan.faults) out += describe(f) + "\n";
  return out;
}

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Puts `line` into a copy of `file` just after its first #include.
void plant(const fs::path& file, const std::string& line) {
  std::ifstream in(file, std::ios::binary);
  std::string text, l;
  bool planted = false;
  while (std::getline(in, l)) {
    text += l + "\n";
    if (!planted && l.rfind("#include", 0) == 0) text += line + "\n", planted = true;
  }
  ASSERT_TRUE(planted) << file;
  in.close();
  write_file(file, text);
}

TEST(IncludeLayers, EveryIncludeOfTheRepositoryKeepsItsLayer) {
  const IncludeScan scan = scan_includes(VULKNOGG_SOURCE_DIR);
  EXPECT_TRUE(scan.faults.empty()) << faults_text(scan);
  // The scan read the tree, not an empty folder.
  EXPECT_GT(scan.files, 200);
  EXPECT_GT(scan.includes, 1000);
}

TEST(IncludeLayers, AGameHeaderPlantedInTheEngineOfTheRealTreeFails) {
  const fs::path copy = fresh_dir("layers_copy");
  const fs::path source = VULKNOGG_SOURCE_DIR;
  for (const char* folder : {"app", "platform", "base", "board", "bombs", "runend", "frontend", "assets", "server"})
    if (fs::exists(source / folder)) fs::copy(source / folder, copy / folder, fs::copy_options::recursive);
  ASSERT_TRUE(scan_includes(copy).faults.empty());

  plant(copy / "platform/world.cpp", "#include \"board/kontroleris.h\"");
  const IncludeScan scan = scan_includes(copy);
  ASSERT_EQ(scan.faults.size(), 1u) << faults_text(scan);
  EXPECT_EQ(scan.faults[0].file, "platform/world.cpp");
  EXPECT_EQ(scan.faults[0].included, "board/kontroleris.h");
  EXPECT_EQ(describe(scan.faults[0]).rfind("platform/world.cpp:", 0), 0u) << describe(scan.faults[0]);
}

// One include in a tree of its own: the including file, the header it names (when the header is a
// file of the tree) and whether the rules refuse it.
struct Planted {
  const char* file;
  const char* line;
  const char* header;  // created in the tree, or null
  bool refused;
};

TEST(IncludeLayers, EachLayerRefusesWhatItMustNotSee) {
  const Planted cases[] = {
      // The engine sees no game folder, program, backend or server.
      {"platform/world.cpp", "#include \"board/kontroleris.h\"", "board/kontroleris.h", true},
      {"platform/world.cpp", "#include <board/kontroleris.h>", "board/kontroleris.h", true},
      {"platform/world.cpp", "#  include \"base/globals.h\"", "base/globals.h", true},
      {"platform/world.h", "#include \"app/driver.h\"", "app/driver.h", true},
      {"platform/world.cpp", "#include \"sdl/sdl_canvas.h\"", "platform/sdl/sdl_canvas.h", true},
      {"platform/world.cpp", "#include \"server/storage.h\"", nullptr, true},
      {"platform/world.cpp", "#include <SDL.h>", nullptr, true},
      {"platform/world.cpp", "#include \"platform/ini_file.h\"", "platform/ini_file.h", false},
      {"platform/world.cpp", "#include <vector>", nullptr, false},
      // A game folder sees no program, backend, server or SDL.
      {"board/hud.cpp", "#include \"app/driver.h\"", "app/driver.h", true},
      {"board/hud.cpp", "#include \"../app/driver.h\"", "app/driver.h", true},
      {"board/hud.cpp", "#include \"platform/web/web_shell.h\"", "platform/web/web_shell.h", true},
      {"board/hud.cpp", "#include \"platform/sdl/painter.h\"", "platform/sdl/painter.h", true},
      {"frontend/menu.cpp", "#include \"server/storage.h\"", "server/storage.h", true},
      {"runend/pause.cpp", "#include <SDL2/SDL.h>", nullptr, true},
      {"assets/sounds.cpp", "#include <emscripten.h>", nullptr, true},
      {"bombs/ruby.cpp", "#include \"tests/game_fixture.h\"", "tests/game_fixture.h", true},
      {"board/hud.cpp", "#include \"bombs/bombs.h\"", "bombs/bombs.h", false},
      {"board/hud.cpp", "#include \"base/depths.h\"", "base/depths.h", false},
      {"board/hud.cpp", "#include \"platform/canvas.h\"", "platform/canvas.h", false},
      // base/ stands under every game folder.
      {"base/globals.h", "#include \"runend/savedata.h\"", "base/savedata.h", true},
      {"base/globals.h", "#include \"platform/world.h\"", "platform/world.h", false},
      // Each backend sees the engine and itself only.
      {"platform/sdl/sdl_canvas.cpp", "#include \"platform/web/bridge.h\"", "platform/web/bridge.h", true},
      {"platform/sdl/sdl_canvas.cpp", "#include \"base/globals.h\"", "base/globals.h", true},
      {"platform/sdl/sdl_canvas.cpp", "#include <SDL.h>", nullptr, false},
      {"platform/web/web_canvas.cpp", "#include \"platform/sdl/painter.h\"", "platform/sdl/painter.h", true},
      {"platform/web/web_canvas.cpp", "#include <emscripten/html5.h>", nullptr, false},
      {"platform/curl/curl_http.cpp", "#include <curl/curl.h>", nullptr, false},
      {"platform/curl/curl_http.cpp", "#include \"platform/sdl/painter.h\"", "platform/sdl/painter.h", true},
      {"platform/http.h", "#include \"platform/curl/curl_http.h\"", "platform/curl/curl_http.h", true},
      {"runend/leaderboards.cpp", "#include \"platform/curl/curl_http.h\"", "platform/curl/curl_http.h", true},
      {"runend/leaderboards.cpp", "#include <curl/curl.h>", nullptr, true},
      // The program: the part in the game's target sees no backend; each program only its own.
      {"app/driver.cpp", "#include \"platform/sdl/sdl_canvas.h\"", "platform/sdl/sdl_canvas.h", true},
      {"app/kinds.cpp", "#include <SDL.h>", nullptr, true},
      {"app/desktop.cpp", "#include \"platform/web/web_canvas.h\"", "platform/web/web_canvas.h", true},
      {"app/desktop.cpp", "#include \"platform/sdl/sdl_canvas.h\"", "platform/sdl/sdl_canvas.h", false},
      {"app/desktop.cpp", "#include \"platform/curl/curl_http.h\"", "platform/curl/curl_http.h", false},
      {"app/score_client.cpp", "#include \"platform/curl/curl_http.h\"", "platform/curl/curl_http.h", true},
      {"app/web_main.cpp", "#include <SDL.h>", nullptr, true},
      {"app/web_main.cpp", "#include \"platform/web/bridge.h\"", "platform/web/bridge.h", false},
      // The server draws nothing.
      {"server/api.cpp", "#include \"platform/sdl/sdl_canvas.h\"", "platform/sdl/sdl_canvas.h", true},
      {"server/api.cpp", "#include \"app/driver.h\"", "app/driver.h", false},
      {"server/api.cpp", "#include \"platform/curl/curl_http.h\"", "platform/curl/curl_http.h", true},
      // Tests and benchmarks may reach anything.
      {"tests/board/hud_test.cpp", "#include \"platform/sdl/sdl_canvas.h\"", "platform/sdl/sdl_canvas.h", false},
      {"bench/frame_bench.cpp", "#include <SDL.h>", nullptr, false},
      // A commented-out include is no include.
      {"platform/world.cpp", "// #include \"board/kontroleris.h\"", "board/kontroleris.h", false},
  };
  for (const Planted& c : cases) {
    const fs::path tree = fresh_dir("layers_case");
    write_file(tree / c.file, std::string(c.line) + "\n");
    if (c.header) write_file(tree / c.header, "#pragma once\n");
    const IncludeScan scan = scan_includes(tree);
    EXPECT_EQ(scan.faults.size(), c.refused ? 1u : 0u) << c.file << ": " << c.line << "\n" << faults_text(scan);
  }
}

TEST(IncludeLayers, AFaultNamesTheFileTheLineAndTheHeaderFromTheRoot) {
  const fs::path tree = fresh_dir("layers_names");
  write_file(tree / "board/hud.cpp", "#include \"board/hud.h\"\n\n#include \"../app/driver.h\"\n");
  write_file(tree / "app/driver.h", "#pragma once\n");
  write_file(tree / "build/test/board/copy.cpp", "#include \"app/driver.h\"\n");  // a build folder is not read
  const IncludeScan scan = scan_includes(tree);
  ASSERT_EQ(scan.faults.size(), 1u) << faults_text(scan);
  EXPECT_EQ(describe(scan.faults[0]).substr(0, 37), "board/hud.cpp:3 includes app/driver.h");
  EXPECT_EQ(scan.files, 2);
}

}  // namespace
}  // namespace vk::testing
