// A play room for benchmarks: a Classic run started from a given savedata.ini and stepped past the
// white cover and the hero's entry, updated on the null canvas.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/driver.h"
#include "app/kinds.h"
#include "platform/null_canvas.h"

namespace vk::bench {

struct PlayRoom {
  NullAudioBackend audio;
  NullCanvas null_canvas;
  std::unique_ptr<World> world;
  std::unique_ptr<FrameDriver> driver;

  // `start_run` false leaves the room to the caller.
  PlayRoom(const std::string& folder, const std::string& savedata, bool start_run = true) {
    WorldConfig config;
    config.save_dir = (std::filesystem::temp_directory_path() / folder).string();
    std::filesystem::create_directories(config.save_dir);
    std::ofstream(config.save_dir + "/savedata.ini") << savedata;
    config.seeded = true;
    world = make_game_world(config, audio, ServiceMode::unavailable);
    world->set_canvas(&null_canvas);
    driver = std::make_unique<FrameDriver>(*world, null_canvas);
    if (start_run) start_game(*world, 1);
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) driver->run_one();
  }
};

}  // namespace vk::bench
