// Helpers for the run-end tests: reading savedata.ini back, ending a run by the hero's death, and a
// canvas that remembers the texts and sprites it was asked to draw.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "runend/defeat.h"
#include "runend/results.h"

namespace vk::runend_test {

using testing::fresh_dir;
using testing::GameWorld;

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A stored number, or `fallback` when the key is not in the file.
inline double stored(const GameWorld& game, const char* section, const std::string& key, double fallback = -1) {
  return IniFile(game.save_path()).read_real(section, key, fallback);
}

using testing::past_tutorial;
// A save file whose tutorial is done, plus extra lines of score_section.
inline std::string saved(const std::string& score_lines = "", const std::string& other_sections = "") {
  return past_tutorial(score_lines, other_sections);
}

// Lets the white cover lift and the hero finish its entry.
inline void settle(GameWorld& game) { game.step(25); }

// Ends the run the way a blast does: the hero goes and leaves `defeated` at its position. Until the hero's
// own death does all of this, the test fills in what is missing.
inline void kill_hero(GameWorld& game) {
  World& w = game.world();
  Hero_object* hero = w.first<Hero_object>();
  ASSERT_NE(hero, nullptr);
  const double hx = hero->x, hy = hero->y;
  hero->destroy();
  if (!w.exists<defeated>()) w.create<defeated>(hx, hy);
}

// How a run ends, for the results-screen tests.
struct Ending {
  int mode = 1;
  std::string save = saved();
  double score = 0;
  int bobombs = 0, lemonkas = 0, empresses = 0;
  int new_rank = 0;
  double first_player_score = 0;
  OsKind os = OsKind::desktop;
  int display_h = 1280;  // of a 720-wide phone
};

// Plays a run to its death as the Ending says; the results screen comes 38 frames later.
inline std::unique_ptr<GameWorld> end_run(const Ending& e) {
  const bool phone = e.os != OsKind::desktop;
  auto game = std::make_unique<GameWorld>(e.save, e.os, phone ? 720 : 700, phone ? e.display_h : 1280);
  game->start_run(e.mode);
  settle(*game);
  kontroleris& c = *game->world().first<kontroleris>();
  c.bobombs_collected = e.bobombs;
  c.lemonkas_collected = e.lemonkas;
  c.empresses_collected = e.empresses;
  if (e.score > 0) add_score(c, e.score);
  game->step();  // the controller notices a best reached or equalled
  c.new_rank = e.new_rank;
  game->globals().first_player_score = e.first_player_score;
  kill_hero(*game);
  return game;
}

// Steps until the results screen has counted everything (or a frame limit).
inline Replay* run_to_complete_tally(GameWorld& game, int limit = 2000) {
  for (int i = 0; i < limit; ++i) {
    if (Replay* r = game.world().first<Replay>())
      if (r->tally_complete()) return r;
    game.step();
  }
  return game.world().first<Replay>();
}

using PanelCanvas = testing::RecordingCanvas;

// What the results screen draws in its current state.
inline PanelCanvas draw_of(Replay& r) {
  PanelCanvas canvas;
  r.on_draw(canvas);
  return canvas;
}

}  // namespace vk::runend_test
