// The share pictures as a player sees them, drawn by the real canvas: the board and the score above the
// capture stamp, which reaches the picture's bottom edge so that nothing there shows half cut (the pause
// button, the victory bar); and an empty capture never replaces a good picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../game_fixture.h"
#include "assets/game_assets.h"
#include "platform/pending_files.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "runend/share_buttons.h"

namespace vk {
namespace {

using namespace testing;

class SharePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sdl_init_libraries(false, error)) << error;
    canvas_ = SdlCanvas::in_memory(700, 1280, game_assets());
    game_ = std::make_unique<GameWorld>(past_tutorial());
    game_->draw_on(*canvas_);
    game_->start_run(1);
    game_->step_past_entry();
  }
  void TearDown() override {
    game_.reset();
    canvas_.reset();
    sdl_quit_libraries();
  }
  // Rows of the picture that are one colour from edge to edge (within a few levels), or a reason.
  static std::string row_is(SDL_Surface* s, int y, int r, int g, int b) {
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      if (std::abs(p[0] - r) > 6 || std::abs(p[1] - g) > 6 || std::abs(p[2] - b) > 6 || p[3] != 255)
        return "row " + std::to_string(y) + " at x " + std::to_string(x) + ": " + std::to_string(p[0]) + "," +
               std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
    }
    return "";
  }
  // The picture's last 138 rows are the stamp: its dark band, then its orange stripe at the bottom.
  static void expect_stamped(const std::string& path) {
    pending_files::wait(path);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << path;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->h, 1148);
    EXPECT_EQ(row_is(s, 1014, 61, 62, 69), "") << path;
    EXPECT_EQ(row_is(s, 1100, 61, 62, 69), "") << path;
    EXPECT_EQ(row_is(s, 1130, 239, 131, 68), "") << path;
    EXPECT_EQ(row_is(s, 1147, 239, 131, 68), "") << path;
    // Above the stamp, the board's last row of cells.
    EXPECT_NE(row_is(s, 960, 61, 62, 69), "") << path;
    SDL_FreeSurface(s);
  }
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<GameWorld> game_;
};

TEST_F(SharePicture, TheResultsPictureCarriesTheStampToItsBottomEdge) {
  kill_hero(*game_);
  for (int i = 0; i < 60 && !game_->world().exists<Replay>(); ++i) game_->step();
  ASSERT_TRUE(game_->world().exists<Replay>());
  expect_stamped(game_->save_dir() + "/" + kResultsPicture);
}

TEST_F(SharePicture, TheFreshPictureAfterAVictoryCarriesTheStampToo) {
  kill_hero(*game_);
  game_->world().first<kontroleris>()->victory_is_reached = 1;
  run_to_complete_tally(*game_);
  game_->step(12);
  const button_leaders& share = *game_->world().first<button_leaders>();  // desktop: home and share
  ASSERT_EQ(share.role(), SmallRole::share);
  game_->tap(share.x, share.y);
  game_->step(2);
  expect_stamped(game_->save_dir() + "/" + kVictoryPicture);
}

// A run won below the top ranks reaches its results screen without a death, so nothing was captured:
// the picture of an earlier run stays as it was rather than becoming an empty one.
TEST_F(SharePicture, AResultsScreenWithNothingCapturedLeavesTheLastPicture) {
  kill_hero(*game_);
  for (int i = 0; i < 60 && !game_->world().exists<Replay>(); ++i) game_->step();
  const std::string path = game_->save_dir() + "/" + kResultsPicture;
  pending_files::wait(path);
  const std::string before = read_file(path);
  ASSERT_FALSE(before.empty());
  game_->world().restart_room();  // the next run
  game_->step();
  game_->step_past_entry();
  kontroleris& c = *game_->world().first<kontroleris>();
  ASSERT_EQ(c.snapshot_draw, 0);
  c.victory_is_reached = 1;
  game_->world().create<Replay>(0, 0);
  game_->step(2);
  pending_files::wait(path);
  EXPECT_TRUE(read_file(path) == before) << "the last good picture was replaced";
}

}  // namespace
}  // namespace vk
