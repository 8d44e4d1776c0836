// Achievements and leaderboard posts at a run's end: the twelve special rules, their guards, the generic
// posts and tallies, the progress value and the victory bar's rewards, on Android only.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "base/settings.h"
#include "runend/achievements.h"

namespace vk {
namespace {

using namespace testing;

// Stands in for the top-rank victory bar, which hands its rewards over when it appears.
class test_victory_bar : public GameObject {
  // Needs no members of its own: victory_bar_rewards is called on it by hand, and the run's end
  // only has to find it standing or gone.
  VK_OBJECT(test_victory_bar)
};

// The numbers a run is made to end with. Braced values fill it in the order mode, score, bobombs,
// lemonkas, empresses, turns, close_misses, stunts, and whatever is left off the end stays zero.
struct Run {
  int mode = 1;
  double score = 0;
  int bobombs = 0, lemonkas = 0, empresses = 0, turns = 0, close_misses = 0, stunts = 0;
};

// The defaults give the one setting in which these tests expect reports: Android with a fake
// service. A test of silence swaps the service or the system.
std::unique_ptr<GameWorld> android(const std::string& save = past_tutorial(), ServiceMode services = ServiceMode::fake,
                                   OsKind os = OsKind::android) {
  return std::make_unique<GameWorld>(save, os, 720, 1280, 7, services);
}

// Plays a run of the given numbers to the hero's destruction in the world's current room.
void end_with(GameWorld& game, const Run& r) {
  // The counters are written straight into the controller once the entry is over, so no bombs need
  // to be played for. The score alone goes through add_score, and one frame passes before the hero
  // is destroyed.
  game.step_past_entry();
  kontroleris& c = *game.world().first<kontroleris>();
  c.bobombs_collected = r.bobombs;
  c.lemonkas_collected = r.lemonkas;
  c.empresses_collected = r.empresses;
  c.turn_count = r.turns;
  c.close_miss = r.close_misses;
  c.stunts = r.stunts;
  if (r.score > 0) add_score(c, r.score);
  game.step();
  kill_hero(game);
}

// Flattens the recorded service events of one name into comparable strings, in the order they were
// made. An event with the arguments "classic_best" (quotes included) and 40 becomes one string
// with a single space between them. Events add up over the life of the world, so a second run's
// calls follow the first's.
std::vector<std::string> calls(const GameWorld& game, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& e : game.events_of("service"))
    if (e.name == name) {
      std::string line;
      for (const auto& a : e.args) line += (line.empty() ? "" : " ") + a;
      out.push_back(line);
    }
  return out;
}

// Text arguments are recorded with their quotes and numbers without, so an expected id has to be
// wrapped before it is compared.
std::string quoted(const char* id) { return std::string("\"") + id + "\""; }
// Looks an id up by the achievement's number, not by its place in the table: the numbers have
// gaps, such as the one between 9 and 14.
const char* special_id(int n) {
  for (const auto& a : settings::kSpecialAchievements)
    if (a.number == n) return a.id;
  return "";
}

TEST(SpecialAchievements, EachRuleOnARunBuiltForItAndItsNearMiss) {
  struct Case {
    int number;
    RunTally earns, misses;
  };
  // Takes the counts in the order of RunTally, with turns, close misses and stunts optional, so a
  // row names only what its rule looks at.
  auto run = [](int mode, double score, int b, int l, int e, int turns = 0, int close = 0, int stunts = 0) {
    return RunTally{mode, score, b, l, e, turns, close, stunts};
  };
  // Each near miss fails on one point while other numbers stay high. Number 2 is earned by 10 + 5
  // + 5 = 20 bombs and missed with 19; number 3 is missed with 51 bombs because one is a lemonka;
  // number 6 is missed with 69 bombs because only 29 are lemonkas.
  const Case cases[] = {
      {2, run(1, 0, 10, 5, 5), run(1, 0, 10, 5, 4)},
      {3, run(1, 0, 50, 0, 3), run(1, 0, 50, 1, 0)},
      {4, run(1, 0, 0, 15, 2), run(1, 0, 1, 15, 0)},
      {5, run(2, 200, 0, 0, 0), run(1, 600, 0, 0, 0)},
      {6, run(1, 0, 0, 30, 0), run(1, 0, 40, 29, 0)},
      {7, run(1, 0, 100, 40, 10), run(1, 0, 100, 40, 9)},
      {8, run(1, 0, 0, 0, 4, 70), run(1, 0, 0, 1, 0, 90)},
      {9, run(1, 0, 0, 0, 0, 200), run(1, 0, 0, 0, 0, 199)},
      {14, run(2, 500, 0, 0, 0), run(1, 600, 0, 0, 0)},
      {15, run(1, 0, 0, 0, 0, 0, 10), run(1, 0, 0, 0, 0, 0, 9)},
      {16, run(1, 0, 0, 0, 7), run(1, 0, 0, 0, 6)},
      {17, run(1, 0, 0, 0, 0, 0, 0, 7), run(1, 0, 0, 0, 0, 0, 0, 6)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(special_rule_met(c.number, c.earns)) << c.number;
    EXPECT_FALSE(special_rule_met(c.number, c.misses)) << c.number;
  }
  // The table's miss for 14 has score enough but the wrong mode, so the score limit in mode 2 is
  // tried here: 499 fails where 500 passed.
  EXPECT_FALSE(special_rule_met(14, run(2, 499, 0, 0, 0)));
  EXPECT_FALSE(special_rule_met(1, run(2, 9999, 999, 999, 999, 999, 999, 999))) << "not a special one";
}

TEST(SpecialAchievements, ReportedOnceAndGuardedInTheFile) {
  auto game = android();
  game->start_run(1);
  end_with(*game, {1, 0, 10, 5, 7, 0, 0, 7});  // 22 bombs with 7 Empresses, 7 stunts
  // One run can earn several: 10 + 5 + 7 = 22 bombs meet number 2, the 7 Empresses number 16 and
  // the 7 stunts number 17. They must be reported in rising order.
  EXPECT_EQ(calls(*game, "unlock_achievement"),
            (std::vector<std::string>{quoted(special_id(2)), quoted(special_id(16)), quoted(special_id(17))}));
  for (int n : {2, 16, 17}) EXPECT_EQ(game->stored(save::kAchievements, save::ach_sent_key(n)), 1) << n;
  // The five lemonkas rule number 3 out, and an unearned achievement must leave no guard behind,
  // which reads as -1 here.
  EXPECT_EQ(game->stored(save::kAchievements, save::ach_sent_key(3)), -1);
  // A later run meeting the same rules reports nothing new; the guards came back from the file.
  game->world().restart_room();
  game->step();
  // Checked before the second run ends, so the guard can't have come from that run's own report.
  // The array is indexed by achievement number.
  EXPECT_EQ(game->world().first<kontroleris>()->ach_was_sent[16], 1);
  // The same numbers again, plus 200 turns for number 9. Three old calls and one new one make
  // four; a lost guard would give more.
  end_with(*game, {1, 0, 10, 5, 7, 200, 0, 7});
  EXPECT_EQ(calls(*game, "unlock_achievement").size(), 4u);
  EXPECT_EQ(calls(*game, "unlock_achievement").back(), quoted(special_id(9)));
}

TEST(SpecialAchievements, NothingReportedOrWrittenWhereTheServiceIsAbsent) {
  struct Case {
    const char* name;
    OsKind os;
    ServiceMode services;
    int mode;
  };
  for (const Case c :
       {Case{"android, unavailable", OsKind::android, ServiceMode::unavailable, 1},
        Case{"android, offline", OsKind::android, ServiceMode::offline, 2},
        Case{"desktop", OsKind::desktop, ServiceMode::fake, 1}, Case{"ios", OsKind::ios, ServiceMode::fake, 1},
        Case{"combat", OsKind::android, ServiceMode::fake, 3}}) {
    auto game = android(past_tutorial(), c.services, c.os);
    game->start_run(c.mode);
    // This run would earn plenty elsewhere: 60 bobombs and 8 Empresses without a lemonka meet
    // number 3's rule in Classic. Silence therefore comes from the service, the system or the
    // mode, not from a poor run.
    end_with(*game, {c.mode, 600, 60, 0, 8, 250, 12, 9});
    EXPECT_TRUE(game->events_of("service").empty()) << c.name;
    EXPECT_EQ(game->stored(save::kAchievements, save::ach_sent_key(3)), -1) << c.name;
  }
}

TEST(GenericAchievements, BestOnlyWhenSetButLifetimeProgressAndTalliesAlways) {
  struct Case {
    int mode;
    std::string save;
    double score;
    std::vector<std::string> posts;
  };
  // The run adds 4 + 2 + 1 = 7 bombs to the stored 100, hence 107 in every row.
  const std::string lt = "lt_bombs=100\n";
  const Case cases[] = {
      // A new best: Classic rank 0 with no victories gives progress 1 + 1 + 0 + 0.
      {1, past_tutorial(lt), 40, {"\"classic_best\" 40", "\"lifetime_bombs\" 107", "\"victory_progress\" 2"}},
      {2, past_tutorial(lt), 40, {"\"time_trial_best\" 40", "\"lifetime_bombs\" 107", "\"victory_progress\" 2"}},
      // Below the best of 300 (Classic rank 2): no best is posted.
      {1, past_tutorial(lt + "highscore_adventure=300\n"), 20, {"\"lifetime_bombs\" 107", "\"victory_progress\" 4"}},
  };
  for (const Case& c : cases) {
    auto game = android(c.save);
    game->start_run(c.mode);
    end_with(*game, {c.mode, c.score, 4, 2, 1});
    EXPECT_EQ(calls(*game, "post_score"), c.posts) << c.mode << " " << c.score;
    // All the bomb tallies grow by the run's 7 bombs, whether or not the score was a best; the
    // fifth tally moves in units of five bombs, and a started unit counts whole.
    std::vector<std::string> steps;
    for (const char* id : settings::kBombTallyAchievements) steps.push_back(quoted(id) + " 7");
    steps.push_back(quoted(settings::kFifthTallyAchievement) + " 2");  // 7 / 5 rounded up
    EXPECT_EQ(calls(*game, "increment_achievement"), steps);
  }
}

TEST(GenericAchievements, ProgressCountsVictoriesAndRanksUpToSix) {
  struct Case {
    double vc, vt;
    int a, b;
    double value;
  };
  // Only the ranks are capped. 3 and 2 victories with ranks 8 and 7 give 3 + 2 + 6 + 6 = 17, while
  // ten victories count in full: 10 + 1 + 2 + 6 = 19.
  for (const Case c : {Case{1, 1, 0, 0, 2}, Case{1, 1, 6, 5, 13}, Case{3, 2, 8, 7, 17}, Case{10, 1, 2, 8, 19}})
    EXPECT_EQ(progress_value(c.vc, c.vt, c.a, c.b), c.value) << c.vc << " " << c.vt << " " << c.a << " " << c.b;
}

TEST(VictoryBar, RewardsAtOnceAndSevenMoreStepsAtTheRunsEnd) {
  // Both rounds are alike up to the run's end; only whether the bar is still in the room then
  // decides the seven further steps.
  for (bool bar_still_stands : {true, false}) {
    auto game = android(past_tutorial("highscore_adventure=3000\n", "[victorious]\nclassic_victories=2\n"));
    game->start_run(1);
    game->step_past_entry();
    auto& bar = game->world().create<test_victory_bar>(0, 0);
    victory_bar_rewards(bar);
    const auto posts = calls(*game, "post_score");
    ASSERT_EQ(posts.size(), 1u);
    // The first 19 characters are the quoted name and the space after it; the value itself is left
    // open.
    EXPECT_EQ(posts[0].substr(0, 19), "\"victory_progress\" ");
    EXPECT_EQ(calls(*game, "increment_achievement"),
              (std::vector<std::string>{quoted(settings::kTopVictoryAchievement) + " 1"}));
    EXPECT_EQ(calls(*game, "unlock_achievement"), (std::vector<std::string>{quoted(settings::kTopRankAchievement)}));
    // The bar's unlock and special rule 14 share one id, so the same achievement can be reached by
    // either road. The text is compared, not the pointers.
    EXPECT_STREQ(settings::kTopRankAchievement, special_id(14));
    if (!bar_still_stands) bar.destroy();
    kill_hero(*game);
    const auto steps = calls(*game, "increment_achievement");
    // The bar's single step was reported earlier, so the list has a last entry even when the run's
    // end adds none, and that entry then ends in 1 rather than 7.
    EXPECT_EQ(steps.back() == quoted(settings::kTopVictoryAchievement) + " 7", bar_still_stands);
  }
}

}  // namespace
}  // namespace vk
