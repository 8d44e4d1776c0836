// A play room for benchmarks: a Classic run started from a given savedata.ini and stepped past the
// white cover and the hero's entry, updated on the null canvas.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/kinds.h"
#include "board/globals.h"
#include "frontend/menu.h"
#include "platform/null_canvas.h"

namespace vk::bench {

struct PlayRoom {
  NullAudioBackend audio;
  NullCanvas null_canvas;
  std::unique_ptr<World> world;

  PlayRoom(const std::string& folder, const std::string& savedata) {
    WorldConfig config;
    config.save_dir = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::create_directories(config.save_dir);
    std::ofstream(config.save_dir + "/savedata.ini") << savedata;
    config.seeded = true;
    world = make_game_world(config, audio, ServiceMode::unavailable);
    world->set_canvas(&null_canvas);
    load_menu_progress(*world);
    static_cast<Globals&>(world->state()).game_mode = 1;
    world->start("New_room");
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) world->frame(&null_canvas);
  }
};

}  // namespace vk::bench
