// savedata.ini: the defaults of a new player, the lifetime counters, the best-score write-through, the
// victory counters, the reset, and damaged or half-written files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bombs/ruby.h"
#include "frontend/skins.h"
#include "runend/lifetime_counters.h"
#include "runend/save_warning.h"
#include "../game_fixture.h"

#include <sys/stat.h>

namespace vk {
namespace {

using namespace testing;

TEST(SaveFile, NoFileAtAllReadsAsANewPlayer) {
  GameWorld game;
  load_menu_progress(game.world());
  // Reading never creates the file.
  EXPECT_FALSE(std::filesystem::exists(game.save_path()));
  EXPECT_EQ(game.globals().skin_is, 12);
  game.start_run(1);
  const Globals& g = game.globals();
  EXPECT_EQ(g.sound_playing, 1);
  // "Random" is chosen, and the only skin it can draw is the Usual Nogg.
  EXPECT_EQ(g.skin_is, 13);
  EXPECT_EQ(g.random_skin, 1);
  EXPECT_EQ(g.cl_high, 0);
  EXPECT_EQ(g.tt_high, 0);
  EXPECT_EQ(g.highscoras, 0);
  EXPECT_EQ(g.hard_currency, 0);
  EXPECT_EQ(g.victories_c, 1);
  EXPECT_EQ(g.victories_t, 1);
  const kontroleris* c = game.world().first<kontroleris>();
  EXPECT_EQ(c->tutorial_complete, 0);
  EXPECT_EQ(c->shop_tutorial_complete, 0);
  EXPECT_EQ(c->turn_count_overall, 0);
  EXPECT_EQ(c->bombs_defused, 0);
  EXPECT_EQ(c->lemonka_has_appeared_check, 0);
  EXPECT_EQ(c->new_message, 1);
  EXPECT_EQ(c->k, 0);
}

TEST(SaveFile, RunEndAddsTheRunToTheLifetimeCounters) {
  GameWorld game(past_tutorial("lt_bombs=10\nlt_bobombs=6\nlt_lemonkas=3\nlt_empresses=1\nlt_score=500\nsound=2\n"));
  game.start_run(1);
  kontroleris& c = *game.world().first<kontroleris>();
  c.bobombs_collected = 4;
  c.lemonkas_collected = 2;
  c.empresses_collected = 1;
  c.turn_count = 12;
  game.globals().skoras = 75;
  run_end_accumulation(c);
  EXPECT_EQ(game.stored(save::kScore, "lt_bobombs"), 10);
  EXPECT_EQ(game.stored(save::kScore, "lt_lemonkas"), 5);
  EXPECT_EQ(game.stored(save::kScore, "lt_empresses"), 2);
  EXPECT_EQ(game.stored(save::kScore, "lt_bombs"), 17);
  EXPECT_EQ(game.stored(save::kScore, "lt_score"), 575);
  EXPECT_EQ(game.stored(save::kScore, "turn_count_overall"), 12);
  EXPECT_EQ(game.stored(save::kScore, "sound"), 2);
  EXPECT_EQ(game.stored(save::kScore, "tutorial_completion"), 1);
}

TEST(SaveFile, TurnCountOverallFreezesOnceARunStartsAt91OrMore) {
  struct Case {
    double at_start;
    int turns;
    double stored_after;
  };
  const Case cases[] = {{0, 10, 10}, {80, 10, 90}, {90, 30, 120}, {91, 5, 91}, {120, 7, 120}};
  for (const Case& k : cases) {
    GameWorld game(past_tutorial("turn_count_overall=" + IniFile::format_number(k.at_start) + "\n"));
    game.start_run(1);
    kontroleris& c = *game.world().first<kontroleris>();
    c.turn_count = k.turns;
    run_end_accumulation(c);
    EXPECT_EQ(game.stored(save::kScore, "turn_count_overall"), k.stored_after) << "start " << k.at_start;
  }
}

TEST(SaveFile, ARunFrom90Stores120AndLaterRunsLeaveIt) {
  GameWorld game(past_tutorial("turn_count_overall=90\n"));
  game.start_run(1);
  game.world().first<kontroleris>()->turn_count = 30;
  run_end_accumulation(*game.world().first<kontroleris>());
  EXPECT_EQ(game.stored(save::kScore, "turn_count_overall"), 120);
  // The next runs read 120 at their start and leave it in place.
  for (int run = 0; run < 2; ++run) {
    game.world().restart_room();
    game.step();
    kontroleris& c = *game.world().first<kontroleris>();
    EXPECT_EQ(c.turn_count_overall, 120);
    c.turn_count = 40;
    c.bobombs_collected = 1;
    run_end_accumulation(c);
    EXPECT_EQ(game.stored(save::kScore, "turn_count_overall"), 120);
  }
  EXPECT_EQ(game.stored(save::kScore, "lt_bobombs"), 2);
}

TEST(SaveFile, ABestOnlyEqualledWritesNothingAndAPassedBestIsWrittenAtOnce) {
  const std::string text = past_tutorial("highscore_adventure=50\nhighscore_time_trial=40\n");
  GameWorld game(text);
  game.start_run(1);
  // The run's start may write (the random skin it draws); what follows must not.
  const std::string at_start = read_file(game.save_path());
  kontroleris& c = *game.world().first<kontroleris>();
  add_score(c, 20);
  add_score(c, 30);
  EXPECT_EQ(game.globals().skoras, 50);
  EXPECT_EQ(read_file(game.save_path()), at_start) << "an equalled best must not touch the file";
  add_score(c, 5);
  EXPECT_EQ(game.globals().highscoras, 55);
  EXPECT_EQ(game.stored(save::kScore, "highscore_adventure"), 55);
  EXPECT_EQ(game.stored(save::kScore, "highscore_time_trial"), 40);
}

TEST(SaveFile, EachModeWritesItsOwnBestAndCombatNone) {
  struct Case {
    int mode;
    double adventure, time_trial;
  };
  const Case cases[] = {{1, 60, 40}, {2, 50, 60}, {3, 50, 40}, {4, 50, 40}};
  for (const Case& k : cases) {
    GameWorld game(past_tutorial("highscore_adventure=50\nhighscore_time_trial=40\n"));
    game.start_run(k.mode);
    add_score(*game.world().first<kontroleris>(), 60);
    EXPECT_EQ(game.stored(save::kScore, "highscore_adventure"), k.adventure) << "mode " << k.mode;
    EXPECT_EQ(game.stored(save::kScore, "highscore_time_trial"), k.time_trial) << "mode " << k.mode;
  }
}

TEST(SaveFile, TopRankVictoriesAreStoredWithoutTheInMemoryOffset) {
  GameWorld game("[victorious]\nclassic_victories=2\n");
  game.start_run(1);
  EXPECT_EQ(game.globals().victories_c, 3);
  kontroleris& c = *game.world().first<kontroleris>();
  record_top_rank_victory(c, 1);
  record_top_rank_victory(c, 2);
  record_top_rank_victory(c, 3);
  EXPECT_EQ(game.globals().victories_c, 4);
  EXPECT_EQ(game.globals().victories_t, 2);
  EXPECT_EQ(game.stored(save::kVictorious, "classic_victories"), 3);
  EXPECT_EQ(game.stored(save::kVictorious, "time_trial_victories"), 1);
}

TEST(SaveFile, TheResetClearsProgressAndKeepsSettingsFlagsAndLifetime) {
  std::string makeup = "[makeup_section]\n";
  for (int s = 4; s <= 20; ++s) makeup += std::to_string(s) + "=1\n";
  const std::string text =
      "[score_section]\nhighscore_adventure=700\nhighscore_time_trial=300\nlt_bombs=90\nlt_bobombs=50\n"
      "lt_lemonkas=30\nlt_empresses=10\nlt_score=4000\nturn_count_overall=91\ntutorial_completion=1\n"
      "lemonka_check=1\nnew_message=0\nshop_tutorial_complete=1\nsound=2\nvictories_number=4\n"
      "[shop_section]\nhard_currency=321\ncurrent_skin=15\nrandom_skin=0\nskins_available9=1\n"
      "[victorious]\nclassic_victories=3\ntime_trial_victories=2\n"
      "[achievements_section]\nach_2_was_sent=1\nach_17_was_sent=1\n" +
      makeup;
  GameWorld game(text);
  game.start_run(1);
  game_reset(*game.world().first<kontroleris>());
  struct Key {
    const char* section;
    std::string key;
    double want;
  };
  std::vector<Key> want = {{save::kShop, "random_skin", 1},
                           {save::kScore, "victories_number", 0},
                           {save::kScore, "highscore_time_trial", 0},
                           {save::kScore, "highscore_adventure", 0},
                           {save::kShop, "hard_currency", 0},
                           {save::kShop, "current_skin", 12},
                           {save::kVictorious, "classic_victories", 0},
                           {save::kVictorious, "time_trial_victories", 0},
                           // Kept.
                           {save::kScore, "lt_bombs", 90},
                           {save::kScore, "lt_bobombs", 50},
                           {save::kScore, "lt_lemonkas", 30},
                           {save::kScore, "lt_empresses", 10},
                           {save::kScore, "lt_score", 4000},
                           {save::kScore, "turn_count_overall", 91},
                           {save::kScore, "tutorial_completion", 1},
                           {save::kScore, "lemonka_check", 1},
                           {save::kScore, "new_message", 0},
                           {save::kScore, "shop_tutorial_complete", 1},
                           {save::kScore, "sound", 2},
                           {save::kAchievements, "ach_2_was_sent", 1},
                           {save::kAchievements, "ach_17_was_sent", 1}};
  for (int s = 4; s <= 20; ++s) {
    want.push_back({save::kShop, save::skins_available_key(s), 0});
    want.push_back({save::kMakeup, save::makeup_key(s), 0});
  }
  for (const Key& k : want) EXPECT_EQ(game.stored(k.section, k.key), k.want) << k.section << "/" << k.key;
}

// A damaged file reads as defaults key by key: the damaged key alone falls back, the others keep their
// values, and the run-end writes leave the good keys as they were.
TEST(SaveFile, DamagedFilesReadAsDefaultsWithoutHurtingOtherKeys) {
  struct Case {
    const char* what;
    std::string text;
    double lt_bombs_after;  // the run adds 3 bombs
    int skin_is;
  };
  const std::string good = "[shop_section]\nhard_currency=33\n";
  static constexpr char kGarbage[] =
      "\xff\xfe\x00\x01\n[score_section]\n\x07\x08\xff\nsound=2\nlt_bombs=10\n\x00\x00\n";
  const Case cases[] = {
      {"plain", "[score_section]\nsound=2\nlt_bombs=10\n" + good, 13, 12},
      {"garbage bytes", std::string(kGarbage, sizeof kGarbage - 1) + good, 13, 12},
      {"missing section header", "sound=2\nlt_bombs=10\n" + good, 3, 12},
      {"a key twice", "[score_section]\nsound=2\nlt_bombs=10\nlt_bombs=500\n" + good, 13, 12},
      {"huge", "[score_section]\nsound=2\nlt_bombs=1e300\n[shop_section]\nhard_currency=33\ncurrent_skin=1e300\n", 3,
       12},
      {"negative", "[score_section]\nsound=2\nlt_bombs=-40\n[shop_section]\nhard_currency=33\ncurrent_skin=-4\n", 3,
       12},
      {"fractional", "[score_section]\nsound=2\nlt_bombs=2.5\n[shop_section]\nhard_currency=33\ncurrent_skin=7.5\n", 3,
       12},
      {"skin out of range",
       "[score_section]\nsound=2\nlt_bombs=10\n[shop_section]\nhard_currency=33\ncurrent_skin=999\n", 13, 12},
      {"truncated mid-line", "[score_section]\nsound=2\nlt_bombs=10\n[shop_section]\nhard_currency=33\ncurrent_sk", 13,
       12},
  };
  for (const Case& k : cases) {
    GameWorld game(k.text);
    load_menu_progress(game.world());
    EXPECT_EQ(game.globals().skin_is, k.skin_is) << k.what;
    game.start_run(1);
    EXPECT_EQ(game.globals().hard_currency, 33) << k.what;
    kontroleris& c = *game.world().first<kontroleris>();
    c.bobombs_collected = 3;
    run_end_accumulation(c);
    EXPECT_EQ(game.stored(save::kScore, "lt_bombs"), k.lt_bombs_after) << k.what;
    EXPECT_EQ(game.stored(save::kShop, "hard_currency"), 33) << k.what;
    if (std::string(k.what) != "missing section header") {
      EXPECT_EQ(game.stored(save::kScore, "sound"), 2) << k.what;
    }
  }
}

TEST(SaveFile, DamagedRunStartTurnCountIsNotCarriedIntoTheFile) {
  GameWorld game(past_tutorial("turn_count_overall=-500\n"));
  game.start_run(1);
  kontroleris& c = *game.world().first<kontroleris>();
  c.turn_count = 8;
  run_end_accumulation(c);
  EXPECT_EQ(game.stored(save::kScore, "turn_count_overall"), 8);
}

TEST(SaveFile, ASaveThatCannotBeWrittenIsToldOnceAndTriedAgainLater) {
  const std::string text = past_tutorial("highscore_adventure=10\nlt_score=99\n");
  GameWorld game(text);
  game.start_run(1);
  const std::string at_start = read_file(game.save_path());
  // The save folder goes away under the game: no temporary file can be made beside the save.
  const std::string kept = game.save_dir() + "_kept";
  std::filesystem::remove_all(kept);
  std::filesystem::rename(game.save_dir(), kept);
  add_score(*game.world().first<kontroleris>(), 20);
  add_score(*game.world().first<kontroleris>(), 1);
  game.step();
  int errors = 0;
  for (const auto& e : game.world().events().all()) errors += e.kind == "save_error" && e.name == game.save_path();
  EXPECT_EQ(errors, 2);
  const save_warning* notice = game.world().first<save_warning>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(game.globals().save_notice_folder, game.save_dir());
  // Play goes on, and the notice carries into the next room until its time is up.
  game.world().restart_room();
  game.step();
  EXPECT_TRUE(game.world().exists<save_warning>());
  game.step(save_warning::kShowFrames);
  EXPECT_FALSE(game.world().exists<save_warning>());
  // Once the folder is back, the next save goes through; the notice is not shown a second time.
  std::filesystem::rename(kept, game.save_dir());
  EXPECT_EQ(read_file(game.save_path()), at_start);
  add_score(*game.world().first<kontroleris>(), 30);
  EXPECT_EQ(game.stored(save::kScore, "highscore_adventure"), 30);
  EXPECT_EQ(game.stored(save::kScore, "lt_score"), 99);
  EXPECT_FALSE(game.world().exists<save_warning>());
}

TEST(SaveFile, AFifoInPlaceOfTheSaveNeitherBlocksNorIsReplaced) {
  GameWorld game;
  ASSERT_EQ(::mkfifo(game.save_path().c_str(), 0644), 0);
  game.start_run(1);  // loads progress as the menu does: a FIFO with no writer must not block
  add_score(*game.world().first<kontroleris>(), 5);
  EXPECT_TRUE(std::filesystem::is_fifo(game.save_path()));
  EXPECT_TRUE(game.world().exists<save_warning>());
}

TEST(SaveFile, AHalfWrittenTemporaryFileFromACrashIsIgnoredAndReplaced) {
  const std::string text = past_tutorial("highscore_adventure=10\n");
  GameWorld game(text);
  std::ofstream(game.save_path() + ".tmp") << "[score_section]\nhighscore_adv";
  game.start_run(1);
  EXPECT_EQ(game.globals().highscoras, 10);
  add_score(*game.world().first<kontroleris>(), 11);
  EXPECT_EQ(game.stored(save::kScore, "highscore_adventure"), 11);
  EXPECT_EQ(game.stored(save::kScore, "tutorial_completion"), 1);
}

TEST(SaveFile, ReadersRejectWhatTheyCannotUse) {
  GameWorld game("[score_section]\na=-1\nb=2.5\nc=1e300\nd=7\ne=nan\n[shop_section]\ns=7\n");
  const IniFile f(game.save_path());
  EXPECT_EQ(save::read_count(f, save::kScore, "a", 4), 4);
  EXPECT_EQ(save::read_count(f, save::kScore, "b", 4), 4);
  EXPECT_EQ(save::read_count(f, save::kScore, "c", 4), 4);
  EXPECT_EQ(save::read_count(f, save::kScore, "d", 4), 7);
  EXPECT_EQ(save::read_count(f, save::kScore, "e", 4), 4);
  EXPECT_EQ(save::read_count(f, save::kScore, "missing", 4), 4);
  EXPECT_EQ(save::read_choice(f, save::kScore, "d", {0, 1, 2}, 1), 1);
  EXPECT_EQ(save::read_choice(f, save::kShop, "s", {0, 7}, 1), 7);
  EXPECT_EQ(save::valid_skin(4), 4);
  EXPECT_EQ(save::valid_skin(20), 20);
  EXPECT_EQ(save::valid_skin(3), 12);
  EXPECT_EQ(save::valid_skin(21), 12);
  EXPECT_EQ(save::valid_skin(999), 12);
  EXPECT_EQ(save::valid_skin(6.5), 12);
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

using namespace testing;

// Another writer of the same file (a second copy of the game that could not be kept out): what it
// saved between this copy's reads and writes survives. Bests and victories only rise; rubies take this
// copy's own change on top of what the file holds, so none earned or spent elsewhere is lost or counted
// twice; a bought skin stays bought.
TEST(SaveFile, WritesKeepWhatAnotherWriterSavedMeanwhile) {
  GameWorld game(
      past_tutorial("highscore_adventure=100\n", "[shop_section]\nhard_currency=500\n[victorious]\nclassic_victories=3\n"));
  game.start_run(1);
  game.step_past_entry();
  kontroleris& c = *game.world().first<kontroleris>();
  auto land_rubies = [&game] {
    game.step(2);
    for (int i = 0; i < 200 && game.world().exists<flying_ruby>(); ++i) game.step();
  };

  game.store_elsewhere(save::kScore, save::kHighscoreAdventure, 5000);
  add_score(c, 150);  // above this copy's best of 100, below the other's
  EXPECT_EQ(game.stored(save::kScore, save::kHighscoreAdventure), 5000);
  land_rubies();  // the points' own ruby

  game.store_elsewhere(save::kVictorious, save::kClassicVictories, 4);  // won elsewhere
  record_top_rank_victory(c, 1);
  EXPECT_EQ(game.stored(save::kVictorious, save::kClassicVictories), 5);
  EXPECT_EQ(game.globals().victories_c, 6);

  game.store_elsewhere(save::kShop, save::kHardCurrency, 520);  // 19 earned elsewhere
  game.world().create<flying_ruby>(350, 900);
  land_rubies();
  EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), 521);
  EXPECT_EQ(game.globals().hard_currency, 521);

  game.store_elsewhere(save::kShop, save::kHardCurrency, 321);  // skin 15 bought elsewhere for 200
  game.store_elsewhere(save::kMakeup, "15", 1);
  unlock_skin(c, 14);  // 100 rubies
  EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), 221);
  EXPECT_EQ(game.globals().hard_currency, 221);
  EXPECT_EQ(game.stored(save::kMakeup, "15"), 1);
  EXPECT_EQ(game.stored(save::kMakeup, "14"), 1);

  // A value the game would never have written is replaced by this copy's own count.
  game.store_elsewhere(save::kShop, save::kHardCurrency, 99999);
  const double mine = game.globals().hard_currency;
  game.world().create<flying_ruby>(350, 900);
  land_rubies();
  EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), mine + 1);
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

using namespace testing;

// A save that something else filled up to near the read limit: the keys the game adds at run end must
// not push its own later sections past the limit (the next read would lose the rubies and skins).
// Strangers' keys make room instead, and every key of the game reads back.
TEST(SaveFile, AFullSaveKeepsTheGameSectionsWholeAfterAWrite) {
  std::string save = past_tutorial("", "[junk]\n");
  const std::string tail = "[shop_section]\nhard_currency=300\n[makeup_section]\n15=1\n";
  const std::string value(100, '7');
  for (int i = 0; save.size() + tail.size() < IniFile::kMaxBytes - 200; ++i)
    save += "j" + std::to_string(i) + "=" + value + "\n";
  save += "last=" + std::string(IniFile::kMaxBytes - 20 - save.size() - tail.size() - 6, '7') + "\n" + tail;
  GameWorld game(save);
  game.start_run(1);
  kontroleris& c = *game.world().first<kontroleris>();
  c.bobombs_collected = 3;
  c.turn_count = 9;
  game.globals().skoras = 40;
  run_end_accumulation(c);
  EXPECT_LE(std::filesystem::file_size(game.save_path()), IniFile::kMaxBytes);
  EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), 300);
  EXPECT_EQ(game.stored(save::kMakeup, "15"), 1);
  EXPECT_EQ(game.stored(save::kScore, save::kLtBobombs), 3);
  EXPECT_EQ(game.stored(save::kScore, save::kLtScore), 40);
  EXPECT_EQ(game.stored(save::kScore, save::kTutorialCompletion), 1);
}

}  // namespace
}  // namespace vk
