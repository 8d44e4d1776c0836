// The skin catalogue: what a run start makes available, the random draw, unlocking, the picture scripts
// and the move sound, and numbers the tables do not hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../game_fixture.h"
#include "assets/game_assets.h"
#include "base/ranks.h"
#include "base/savedata.h"
#include "board/kontroleris.h"
#include "frontend/skins.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::ini_line;
using testing::played_before;

// Collects the skin numbers in 4 to 20 whose in-memory entry is exactly 1, so any other value
// counts as not available. Returning a set lets a test compare the whole catalogue at once, which
// catches a skin too many as well as one missing.
std::set<int> available(const Globals& g) {
  std::set<int> out;
  for (int i = 4; i <= 20; ++i)
    if (g.skin_data[static_cast<std::size_t>(i)] == 1) out.insert(i);
  return out;
}

// The result of the lookup is dereferenced unchecked, so a controller must already exist; the
// tests here call start_run first.
kontroleris& controller(GameWorld& game) { return *game.world().first<kontroleris>(); }

// Each rank and mode gets its own world, so nothing unlocked by one score can carry over to the
// next.
TEST(SkinReading, EachRankInEitherModeUnlocksSkinTwelveMinusIt) {
  for (const char* key : {save::kHighscoreAdventure, save::kHighscoreTimeTrial}) {
    // Compares the text of the key, not the pointer.
    const bool classic = std::string(key) == save::kHighscoreAdventure;
    for (int r = 0; r <= 8; ++r) {
      // The score is the lowest one that still earns the rank, so the test stands on the boundary:
      // a comparison that left the bound itself out would give a different rank.
      const double best =
          classic ? kRankLower[static_cast<std::size_t>(r)] : kRankLowerTime[static_cast<std::size_t>(r)];
      GameWorld game(played_before(ini_line(key, best)));
      game.start_run(1);
      // An assertion, because the expected set below is built from r and would mean nothing if the
      // controller had worked out another rank.
      ASSERT_EQ(classic ? controller(game).k : controller(game).k_other, r) << key << " " << best;
      std::set<int> want = {12, 13};
      // Rank 0 starts at 12 and adds nothing, rank 3 adds 9, 10 and 11, and rank 8 adds all of 4
      // to 11. Skins 12 and 13 are there at every rank.
      for (int skin = 12 - r; skin <= 11; ++skin) want.insert(skin);
      EXPECT_EQ(available(game.globals()), want) << key << " rank " << r;
      // Earned rank skins live in memory only.
      for (int skin = 4; skin <= 11; ++skin) EXPECT_EQ(game.stored(save::kMakeup, std::to_string(skin)), -1);
    }
  }
}

TEST(SkinReading, NamesAndPricesFollowTheCatalogue) {
  GameWorld game(played_before());
  game.start_run(1);
  const Globals& g = game.globals();
  // For 4 and 11 the price equals 12 minus the skin number, which is the rank that unlocks it.
  // From 14 up the price is an amount of hard currency: unlocking 14 takes 100 from the balance.
  const std::pair<int, double> prices[] = {{4, 8}, {11, 1}, {12, 0}, {13, 0}, {14, 100}, {17, 500}, {20, 3000}};
  for (const auto& [skin, price] : prices) EXPECT_EQ(g.skin_price[static_cast<std::size_t>(skin)], price) << skin;
  EXPECT_EQ(g.skin_name[10], "Fire Nogg");
  EXPECT_EQ(g.skin_name[12], "Random");
  EXPECT_EQ(g.skin_name[18], "Priestess");
  EXPECT_STREQ(skin_unlock_text(10), "Fiery Nogg - Fire walks with it.");
  EXPECT_EQ(skin_unlock_text(14), nullptr);
  EXPECT_EQ(skin_unlock_text(13), nullptr);
}

TEST(SkinReading, OwnershipComesFromTheMakeupSectionOnlyAndDamagedValuesReadAsNotOwned) {
  // Only 14 and 19 hold exactly 1. The other lines hold another number, a fraction, a negative, a
  // word, a key of stray bytes or no value at all, and 19 stands after the stray bytes to show
  // that reading goes on past them. The 1 for skin 20 is in the shop section, so it does not
  // count.
  const std::string makeup = "[makeup_section]\n14=1\n15=7\n16=0.5\n17=-1\n18=abc\n\xff\xfe=1\n19=1\n20\n";
  GameWorld game(played_before() + "[shop_section]\nskins_available20=1\n" + makeup);
  game.start_run(1);
  EXPECT_EQ(available(game.globals()), (std::set<int>{12, 13, 14, 19}));
}

TEST(SkinReading, TheCartCallsAttentionForAnAffordableSkinOrADueRankMessage) {
  struct Case {
    const char* what;
    std::string save;
    int new_skin;
  };
  // The cheapest skin for sale costs 100 and the next 200, so 150 with skin 14 already owned can
  // buy nothing. A waiting message needs a rank above 0 to count.
  const Case cases[] = {
      {"nothing to buy", played_before(), 0},
      {"one ruby short", played_before() + "[shop_section]\nhard_currency=99\n", 0},
      {"exactly the cheapest", played_before() + "[shop_section]\nhard_currency=100\n", 1},
      {"the affordable one already owned",
       played_before() + "[shop_section]\nhard_currency=150\n[makeup_section]\n14=1\n", 0},
      {"rank message due", testing::past_tutorial("shop_tutorial_complete=1\nnew_message=1\nhighscore_adventure=100\n"),
       1},
      {"message due at rank 0", testing::past_tutorial("shop_tutorial_complete=1\nnew_message=1\n"), 0},
  };
  for (const Case& c : cases) {
    GameWorld game(c.save);
    game.start_run(1);
    EXPECT_EQ(controller(game).new_skin, c.new_skin) << c.what;
  }
}

// Skin 13 is the only real skin here, so the draw has nothing to change to and stays on it.
// Random, 12, counts as available but is not worn.
TEST(RandomSkin, ANewPlayerAlwaysWearsTheUsualNogg) {
  GameWorld game;
  for (int run = 0; run < 4; ++run) {
    game.start_run(1);
    EXPECT_EQ(game.globals().skin_is, 13) << run;
    EXPECT_EQ(available(game.globals()), (std::set<int>{12, 13}));
  }
}

// A draw leaves out the skin worn last, so with only 13 and 17 to choose from one candidate
// remains and the order is fixed whatever the random numbers are.
TEST(RandomSkin, WithTwoRealSkinsRunsAlternate) {
  GameWorld game(played_before() + "[makeup_section]\n17=1\n");
  game.start_run(1);
  int last = game.globals().skin_is;
  for (int run = 0; run < 6; ++run) {
    game.start_run(1);
    const int now = game.globals().skin_is;
    EXPECT_TRUE(now == 13 || now == 17) << now;
    EXPECT_NE(now, last) << run;
    EXPECT_EQ(game.stored(save::kShop, save::kCurrentSkin), now) << "the draw is written";
    last = now;
  }
}

TEST(RandomSkin, NeverWearsAnUnownedSkinNorRandomItself) {
  // Many seeds, ranks and purchases: every draw is an owned real skin other than the one worn before.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // The seed varies the save too. Seed 5 gives a time trial score of 100, skin 9 as the saved
    // one and skin 20 owned; seed 8 gives a score of 0, Random itself as the saved skin and 20 not
    // owned.
    const std::string save = played_before(ini_line("highscore_time_trial", 100.0 * static_cast<double>(seed % 4))) +
                             "[shop_section]\ncurrent_skin=" + std::to_string(4 + seed % 17) +
                             "\n[makeup_section]\n15=1\n20=" + std::to_string(seed % 2) + "\n";
    GameWorld game(save, OsKind::desktop, 700, 1280, seed);
    for (int run = 0; run < 5; ++run) {
      // Read before the run starts, since start_run replaces it. On the first pass no run has
      // drawn a skin yet, so that value is not compared.
      const int before = game.globals().skin_is;
      game.start_run(1);
      const Globals& g = game.globals();
      // Needs its own check: 12 is marked available like an owned skin, so the ownership check
      // below would let it through.
      EXPECT_NE(g.skin_is, 12) << seed;
      EXPECT_EQ(g.skin_data[static_cast<std::size_t>(g.skin_is)], 1) << seed << " wore " << g.skin_is;
      if (run > 0) {
        EXPECT_NE(g.skin_is, before) << seed;
      }
    }
  }
}

TEST(WornSkin, ASavedSkinThatCannotBeWornFallsBackToTheUsualNogg) {
  struct Case {
    const char* current_skin;
    int worn;
  };
  // Random off: the saved skin is kept only when the player owns it.
  const Case cases[] = {{"999", 13}, {"-3", 13}, {"12", 13}, {"7.5", 13}, {"17", 13}, {"14", 14}, {"11", 11}};
  // 999 and -3 lie outside the catalogue, 7.5 is no skin number and 17 is not owned. 12 is refused
  // although it is marked available. 14 is kept because it was bought, 11 because the score earns
  // it.
  for (const Case& c : cases) {
    GameWorld game(played_before("highscore_adventure=100\n") +
                   "[shop_section]\nrandom_skin=0\ncurrent_skin=" + c.current_skin + "\n[makeup_section]\n14=1\n");
    game.start_run(1);
    EXPECT_EQ(game.globals().skin_is, c.worn) << c.current_skin;
    game.step(40);  // the hero enters, blinks, and draws in it
  }
}

TEST(PictureScripts, EachRoleTakesItsColumnAndNumbersWithoutOneLeaveThePicture) {
  GameWorld game(played_before());
  game.start_run(1);
  kontroleris& obj = controller(game);
  // One row gives a skin and the picture each role should end up with; "before" means the script
  // must leave the object's picture alone.
  struct Case {
    int skin;
    const char *main, *rotating, *general, *trail;
  };
  const Case cases[] = {
      {5, "funkynogg_main", "ironnogg_rotating", "funkynogg_general", "funkynogg_trail"},
      {8, "noirnogg_main", "noirnogg_rotating", "noirnogg_general", "alternative_trail"},
      {13, "alvulk_down", "alvulk_rotating", "al_vulk_general", "alternative_trail"},
      {19, "freddynogg_main", "freddynogg_rotating", "freddynogg_general", "freddy_trail"},
      {20, "ironnogg_main", "ironnogg_rotating", "ironnogg_general", "ironnogg_trail"},
      {12, "before", "before", "random_vulk", "before"},
      {3, "before", "before", "before", "before"},
      {21, "before", "before", "before", "before"},
      {999, "before", "before", "before", "before"},
      {-5, "before", "before", "before", "before"},
  };
  // Pairs each script with the member of Case that holds its expected picture, so one loop checks
  // every role against every row.
  const std::pair<void (*)(GameObject&), const char * Case::*> roles[] = {{change_hero_sprite, &Case::main},
                                                                          {change_rotating_sprite, &Case::rotating},
                                                                          {change_other_sprite, &Case::general},
                                                                          {change_trail_sprite, &Case::trail}};
  for (const Case& c : cases) {
    game.globals().skin_is = c.skin;
    for (const auto& [script, column] : roles) {
      // The same object serves all the calls, so its picture is reset each time; otherwise a
      // script that changed nothing would show the picture left by the one before.
      obj.sprite_index = "before";
      script(obj);
      EXPECT_EQ(obj.sprite_index, c.*column) << c.skin;
    }
  }
}

TEST(Catalogue, EveryPictureItNamesIsRegistered) {
  for (int n = 4; n <= 20; ++n) {
    const SkinEntry* e = skin_entry(n);
    ASSERT_NE(e, nullptr);
    // Catches an entry that is out of step with the number it is looked up by.
    EXPECT_EQ(e->number, n);
    for (const char* pic : {e->main, e->rotating, e->general, e->trail})
      if (pic) {
        // A role may have no picture, as with Random, which has only the general one; such null
        // entries are skipped.
        EXPECT_NE(game_assets().sprite(pic), nullptr) << n << " " << pic;
      }
  }
  // The numbers just outside both ends of the catalogue give null, so a caller has to check before
  // using the entry.
  EXPECT_EQ(skin_entry(3), nullptr);
  EXPECT_EQ(skin_entry(21), nullptr);
}

TEST(Catalogue, StartBurstColoursAndTheirFallback) {
  struct Case {
    int skin;
    Color a, b;
  };
  // A skin with a single colour gives it twice, as 4 does. White twice is the fallback, both for
  // 12, which is in the catalogue, and for 999, which is not.
  const Case cases[] = {{4, {255, 222, 0}, {255, 222, 0}},      {6, {255, 255, 255}, {255, 29, 30}},
                        {17, {0, 0, 0}, {237, 0, 0}},           {19, {58, 134, 44}, {209, 0, 0}},
                        {12, {255, 255, 255}, {255, 255, 255}}, {999, {255, 255, 255}, {255, 255, 255}}};
  for (const Case& c : cases) {
    const auto colours = skin_burst_colours(c.skin);
    EXPECT_EQ(colours[0], c.a) << c.skin;
    EXPECT_EQ(colours[1], c.b) << c.skin;
  }
}

TEST(Unlocking, ChargesThePriceOnceWritesAtOnceAndAnOwnedSkinCostsNothing) {
  GameWorld game(played_before() + "[shop_section]\nhard_currency=450\n");
  game.start_run(1);
  kontroleris& c = controller(game);
  unlock_skin(c, 15);
  // Skin 15 costs 200, so 450 becomes 250. The stored values are read with no game step in
  // between, which shows that the purchase is saved within the call.
  EXPECT_EQ(game.globals().hard_currency, 250);
  EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), 250);
  EXPECT_EQ(game.stored(save::kMakeup, "15"), 1);
  EXPECT_EQ(game.sound_count("victorious_success"), 1);
  // Neither the owned skins nor the numbers outside 4 to 20 may change the balance or play the
  // sound again, so both checks below expect the earlier figures.
  for (int owned : {15, 13, 12}) unlock_skin(c, owned);
  for (int outside : {3, 21, -1, 999}) unlock_skin(c, outside);
  EXPECT_EQ(game.globals().hard_currency, 250);
  EXPECT_EQ(game.sound_count("victorious_success"), 1);
  // Wearing an owned skin charges nothing; wearing one not owned unlocks it.
  change_skin_index(c, 15);
  EXPECT_EQ(game.globals().skin_is, 15);
  EXPECT_EQ(game.globals().hard_currency, 250);
  change_skin_index(c, 14);
  // Skin 14 costs 100, taken from the 250 left after the first purchase.
  EXPECT_EQ(game.globals().hard_currency, 150);
  EXPECT_EQ(game.stored(save::kMakeup, "14"), 1);
}

TEST(MoveSound, FreddyCreepsAndTheOthersWhooshAtRandom) {
  GameWorld game(played_before());
  game.start_run(1);
  kontroleris& c = controller(game);
  game.globals().skin_is = 19;
  for (int i = 0; i < 5; ++i) play_character_whoosh(c);
  EXPECT_EQ(game.sound_count("creepy_swipe"), 5);
  // 999 is in no catalogue entry and must still get the ordinary sounds. Counts add up over the
  // whole test, so the five creepy ones from before have to stay at five.
  for (int skin : {13, 15, 999}) {
    game.globals().skin_is = skin;
    for (int i = 0; i < 20; ++i) play_character_whoosh(c);
  }
  EXPECT_EQ(game.sound_count("creepy_swipe"), 5);
  EXPECT_GT(game.sound_count("fast_whooshs1"), 0);
  EXPECT_GT(game.sound_count("fast_whooshs2"), 0);
  // Three skins with 20 calls each make 60, so the sum shows that a call plays exactly one of the
  // two sounds, while the two checks above show that both get picked.
  EXPECT_EQ(game.sound_count("fast_whooshs1") + game.sound_count("fast_whooshs2"), 60);
}

}  // namespace
}  // namespace vk
