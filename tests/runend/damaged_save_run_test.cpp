// Whole runs against damaged save files: the game starts, plays, ends at its results screen and leaves a
// sound file behind, whatever the file held before.
#include <gtest/gtest.h>

#include "../game_fixture.h"

namespace vk {
namespace {

using namespace testing;

// Swipes the hero around for a while; the run may end by a blast on its own.
void play_some_turns(GameWorld& game, int turns) {
  // Each turn is a press in the middle, a 40 px drag and a release, then 12 frames to let it play
  // out: 14 frames in all. The loop looks for the hero before each turn and stops once a blast has
  // ended the run.
  const char dirs[] = {'r', 'd', 'l', 'u'};
  for (int t = 0; t < turns && game.world().exists<Hero_object>(); ++t) {
    const double x = game.world().first<kontroleris>()->VIEW_WIDTH / 2, y = 1100;
    const char d = dirs[t % 4];
    game.press(x, y);
    game.step();
    // y grows downwards, so down is +40 and up is -40.
    game.move(x + (d == 'r' ? 40 : d == 'l' ? -40 : 0), y + (d == 'd' ? 40 : d == 'u' ? -40 : 0));
    game.step();
    // The release is back at the starting point, so the drag shows only in the move held for the
    // frame before.
    game.release(x, y);
    game.step(12);
  }
}

TEST(DamagedSaveRun, EveryKindOfDamagePlaysToTheResultsScreen) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Holds zero bytes, so the case below takes its length from the array instead of stopping at the
  // first one.
  static constexpr char kGarbage[] = "\x89PNG\r\n\x1a\n\x00\x00\xff\xfe[[[\n=\n==\n[score_section\n\x01\x02";
  // Grows to at least twice the reader's limit, with repeated keys and long lines that have no
  // equals sign.
  std::string huge = "[score_section]\n";
  while (huge.size() < 2 * IniFile::kMaxBytes) huge += "lt_score=1\nzz" + std::string(200, 'x') + "\n";
  const Case cases[] = {
      {"garbage bytes", std::string(kGarbage, sizeof kGarbage - 1)},
      {"missing sections", "highscore_adventure=50\ncurrent_skin=7\n"},
      {"keys twice",
       "[score_section]\nhighscore_adventure=50\nhighscore_adventure=9000\ntutorial_completion=1\n"
       "[score_section]\nlt_bombs=4\nlt_bombs=-4\n"},
      {"huge values",
       "[score_section]\nhighscore_adventure=1e308\nlt_bombs=1e300\nturn_count_overall=1e300\n"
       "tutorial_completion=1\n[shop_section]\ncurrent_skin=1e300\nhard_currency=1e300\n"
       "[victorious]\nclassic_victories=1e300\n"},
      {"negative values",
       "[score_section]\nhighscore_adventure=-50\nlt_score=-9\nturn_count_overall=-5\n"
       "tutorial_completion=1\n[shop_section]\ncurrent_skin=-13\nhard_currency=-2\n"},
      {"fractional values",
       "[score_section]\nhighscore_adventure=99.5\nlt_bombs=0.25\nturn_count_overall=3.5\n"
       "tutorial_completion=1\n[shop_section]\ncurrent_skin=13.5\n"},
      {"a file larger than any save", huge},
      {"an empty file", ""},
  };
  for (const Case& k : cases) {
    // Each case gets a world of its own. The empty one is passed as a lone newline, text with
    // neither section nor key.
    GameWorld game(k.text.empty() ? std::string("\n") : k.text);
    game.start_run(1);
    ASSERT_NE(game.world().first<kontroleris>(), nullptr) << k.what;
    game.step_past_entry();
    play_some_turns(game, 12);
    // The hero may already have died in a blast; the run is ended by hand only if it hasn't.
    if (game.world().exists<Hero_object>()) kill_hero(game);
    Replay* r = run_to_complete_tally(game);
    // Stops the test before the null pointer would be used on the next line.
    ASSERT_NE(r, nullptr) << k.what;
    EXPECT_TRUE(r->tally_complete()) << k.what;
    // No block on the buttons may be left over once the tally is complete, or the results screen
    // couldn't be answered.
    EXPECT_EQ(game.globals().button_block, 0) << k.what;
    // What the run wrote reads back as sound counts.
    const IniFile f(game.save_path());
    for (const char* key : {"lt_bombs", "lt_bobombs", "lt_lemonkas", "lt_empresses", "lt_score", "turn_count_overall"})
      EXPECT_TRUE(save::is_count(f.read_real(save::kScore, key, -1))) << k.what << ": " << key;
    // With -1 as the default, a turn count that the run failed to write is caught too.
    EXPECT_GE(save::read_count(f, save::kScore, "turn_count_overall", -1), 0) << k.what;
  }
}

}  // namespace
}  // namespace vk
