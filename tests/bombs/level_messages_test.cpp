// The level-start message: which runs open with a feature message, the skin an unlock message presents,
// the slide in and out, the hand-over to the results screen and the saved flag that links the two.
#include "bombs/level_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "frontend/particle_effects.h"
#include "frontend/shop.h"
#include "runend/results.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::RecordingCanvas;

// The index is the rank the tests expect from that best score: a Classic best of 400 is rank 3.
// Time Trial has its own scale, where rank 3 needs 300.
constexpr double kClassicBest[] = {0, 100, 200, 400, 700, 1000, 1500, 2000, 3000};
constexpr double kTimeTrialBest[] = {0, 100, 200, 300, 400, 500, 600, 800, 1000};

std::string save_with(const std::string& lines) {
  // Marks the shop hint and the first Lemonka as already seen, so neither gets mixed up with the
  // message under test. The skin is fixed at 13, which is not one of the rank skins 4 to 11.
  return testing::past_tutorial("shop_tutorial_complete=1\nlemonka_check=1\n" + lines,
                                "[shop_section]\nrandom_skin=0\ncurrent_skin=13\n");
}

std::string bests(int k_classic, int k_time) {
  return testing::ini_line("highscore_adventure", kClassicBest[k_classic]) +
         testing::ini_line("highscore_time_trial", kTimeTrialBest[k_time]);
}

// Starts a run and steps past the hero's entry, when a feature message would have appeared.
std::unique_ptr<GameWorld> run_past_entry(const std::string& save, int mode) {
  auto game = std::make_unique<GameWorld>(save);
  game->start_run(mode);
  game->step_until_hero_free();
  return game;
}

// Null when no message is up, which is how the tests notice that it has gone.
level_message_beginning* message(GameWorld& game) { return game.world().first<level_message_beginning>(); }

// Steps until the message waits for a tap (or a bound passes); true when it does.
bool arrive(GameWorld& game) {
  // The bound makes a message that never settles fail the test instead of hanging it. As the tests
  // read active, 0 is sliding in, 1 is waiting for a tap and 2 is leaving.
  for (int i = 0; i < 200; ++i) {
    if (message(game) && message(game)->active == 1) return true;
    game.step();
  }
  return false;
}

// Taps the message away and steps until it is gone.
void dismiss(GameWorld& game) {
  game.tap(350, 900);
  // Gives up after 200 steps without reporting it, so callers that depend on the message being
  // gone check that themselves.
  for (int i = 0; i < 200 && message(game); ++i) game.step();
}

// Opens an unlock message the way the victory's closing piece does, after the sweep.
level_message_beginning& open_unlock(GameWorld& game) {
  kontroleris& c = *game.world().first<kontroleris>();
  // The victory flag and the closing piece have to be in place before the message is created.
  // Callers read skin_message right after this function returns, with no step between, so the
  // choice between unlock and feature message is made at creation.
  c.victory_is_reached = 1;
  game.world().create<victorious_end>(-150, 600);
  auto& m = game.world().create<level_message_beginning>(0, 0);
  // Runs out in the next step, so the skin's entrance begins one frame after the message opens.
  m.timer[level_message_beginning::timer_skin_entrance] = 1;
  return m;
}

double saved_new_message(const GameWorld& game) {
  // Opens the file anew on each call, so the result is what was really saved and not the value
  // held in the running game. It is -1 if the key was never written.
  IniFile f(game.save_path());
  return f.read_real(save::kScore, save::kNewMessage, -1);
}

std::string drawn_text(const RecordingCanvas& canvas, const std::string& font) {
  std::string s;
  // Joins the pieces of one font in drawing order with single spaces, so a wrapped text can be
  // compared with the unwrapped sentence. That works only if each line break replaces exactly one
  // space.
  for (const auto& t : canvas.texts)
    if (t.font == font) s += (s.empty() ? "" : " ") + t.s;
  return s;
}

TEST(FeatureMessage, OpensAClassicRunByRank) {
  struct Case {
    int k;
    const char* heading;
    int poster;
    const char* big_number;  // null: none
  };
  // Ranks 1 to 5 show posters 0 to 4, that is k - 1. Ranks 6 to 8 share poster 5 and count down
  // with 8 - k, so rank 6 shows 2 and rank 8 shows 0.
  const Case cases[] = {
      {1, "New Feature !", 0, nullptr}, {2, "New Feature !", 1, nullptr}, {3, "New Feature !", 2, nullptr},
      {4, "New Feature !", 3, nullptr}, {5, "New Feature !", 4, nullptr}, {6, "Almost there !", 5, "2"},
      {7, "Almost there !", 5, "1"},    {8, "Almost there !", 5, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    auto game = run_past_entry(save_with("new_message=1\n" + bests(c.k, 0)), 1);
    level_message_beginning* m = message(*game);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ko, c.k);
    // Feature messages are numbered from 100 up, which keeps them apart from unlock messages,
    // where the same field holds the skin's own number.
    EXPECT_EQ(m->skin_message, 100 + c.k);
    EXPECT_FALSE(m->unlock_message());
    EXPECT_TRUE(game->world().exists<shader_object>()) << "the board is dimmed";
    ASSERT_TRUE(arrive(*game));
    RecordingCanvas canvas;
    m->on_draw(canvas);
    EXPECT_TRUE(canvas.has_text(c.heading));
    EXPECT_TRUE(canvas.has_sprite("poster_sprite#" + std::to_string(c.poster)));
    EXPECT_TRUE(canvas.has_sprite("message_box_sprite#0"));
    // Without a big number both sides are false, and the && keeps the null pointer from reaching
    // has_text.
    EXPECT_EQ(c.big_number != nullptr, c.big_number && canvas.has_text(c.big_number));
  }
}

TEST(FeatureMessage, AbsentWhereNoRankWasGainedOrOutsideClassic) {
  struct Case {
    const char* what;
    int mode, k_classic, k_time, new_message;
  };
  // Each row breaks one condition. The first has a Time Trial rank of 3 but no Classic rank, so
  // the Classic best alone must decide. The second has the rank but not the flag. The last two
  // have both, but run in another mode.
  const Case cases[] = {
      {"Classic at the bottom rank", 1, 0, 3, 1},
      {"Classic with the flag cleared", 1, 4, 0, 0},
      {"Time Trial", 2, 4, 4, 1},
      {"combat", 3, 4, 4, 1},
  };
  for (const Case& c : cases) {
    auto game = run_past_entry(
        save_with(testing::ini_line("new_message", c.new_message) + bests(c.k_classic, c.k_time)), c.mode);
    // Allows 30 more frames, so a message that merely came late would be caught too.
    game->step(30);
    EXPECT_EQ(message(*game), nullptr) << c.what;
  }
}

TEST(FeatureMessage, SlidesInWaitsForATapAndLeavesTheRunGoing) {
  auto game = run_past_entry(save_with("new_message=1\n" + bests(3, 0)), 1);
  level_message_beginning* m = message(*game);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->box_start, level_message_beginning::kBoxFrom);
  EXPECT_EQ(m->box_end, level_message_beginning::kBoxTo);
  game->step(5);
  // A swipe before the box and panels have arrived neither moves the hero nor sends the message away.
  const double hero_x = game->world().first<Hero_object>()->x;
  // A swipe of 40 to the right, begun while the message is still sliding in. The hero must stay
  // where it is, and active must remain 0.
  game->press(350, 1100);
  game->step();
  game->move(390, 1100);
  game->step();
  game->release(390, 1100);
  game->step(6);
  EXPECT_EQ(game->world().first<Hero_object>()->x, hero_x);
  EXPECT_EQ(m->active, 0);
  ASSERT_TRUE(arrive(*game));
  EXPECT_EQ(m->y, level_message_beginning::kBoxTo);
  EXPECT_EQ(m->hip_size, 32);
  // With the numbers put in, the left panel comes to rest at 350 - 340 = 10 and the right one at
  // 350 - 325 + 225 = 250.
  EXPECT_EQ(m->left_x, 700 / 2 - 340);
  EXPECT_EQ(m->right_x, 700 / 2 - 325 + 300 * 0.75);
  // The chime belongs to a presented skin, so a feature message has to arrive without it.
  EXPECT_EQ(game->sound_count("new_skin_ding"), 0);
  game->tap(350, 900);
  EXPECT_EQ(m->active, 2);
  EXPECT_TRUE(game->played("button_pressed"));
  // This taps a second time while the message is already on its way out, and it must still leave
  // as usual.
  dismiss(*game);
  EXPECT_EQ(message(*game), nullptr);
  EXPECT_FALSE(game->world().exists<shader_object>()) << "the dimmer goes with it";
  // After a feature message the run goes on. Only an unlock message hands over to the results
  // screen.
  EXPECT_FALSE(game->world().exists<Replay>());
  EXPECT_EQ(game->world().first<kontroleris>()->new_message, 0);
  EXPECT_EQ(saved_new_message(*game), 0) << "the feature is shown once";
}

TEST(FeatureMessage, EnterSendsItAwayAsATapDoesAndTheArrowsThenMoveTheHero) {
  auto game = run_past_entry(save_with("new_message=1\n" + bests(3, 0)), 1);
  ASSERT_TRUE(arrive(*game));
  // The message has to hold the focus, since Enter acts on whatever is focused.
  EXPECT_EQ(game->focused_name(), "level_message_beginning");
  game->press_key(Key::enter);
  EXPECT_EQ(message(*game)->active, 2) << "on its way out";
  for (int i = 0; i < 200 && message(*game); ++i) game->step();
  ASSERT_EQ(message(*game), nullptr);
  EXPECT_EQ(game->focused_name(), "shop_button") << "the cart waits for Enter before the first move";
  // Read after the message has gone and before the key press, so the change measured below is due
  // to the arrow alone.
  const double hero_x = game->world().first<Hero_object>()->x;
  game->press_key(Key::right);
  game->step(20);
  EXPECT_GT(game->world().first<Hero_object>()->x, hero_x) << "the arrows still move the hero";
  for (int i = 0; i < 200 && game->world().exists<shop_button>(); ++i) game->step();
  EXPECT_EQ(game->focused_name(), "") << "once the cart has gone, in play nothing is ringed";
}

TEST(FeatureMessage, StartsTheShopHintOnlyForAPlayerWhoNeverOpenedTheShop) {
  for (int shop_done : {0, 1}) {
    // Builds the save directly because save_with fixes shop_tutorial_complete at 1, while this
    // test needs both values.
    auto game = run_past_entry(testing::past_tutorial(testing::ini_line("shop_tutorial_complete", shop_done) +
                                                      "new_message=1\nlemonka_check=1\n" + bests(2, 0)),
                               1);
    shop_button* b = game->world().first<shop_button>();
    // The cart may not be there at this point, so one is made if needed to have a timer to look
    // at.
    if (!b) b = &game->world().create<shop_button>(70, 70);
    // Disarmed beforehand, so a running timer afterwards can only have been started while the
    // message was up or as it left.
    b->timer[0] = -1;
    ASSERT_TRUE(arrive(*game));
    dismiss(*game);
    // Armed with 20 frames in the frame the message goes; the button may have counted one since.
    if (shop_done)
      EXPECT_EQ(b->timer[0], -1);
    else
      EXPECT_NEAR(b->timer[0], 20, 1);
  }
}

TEST(UnlockMessage, PresentsTheRankSkinOfTheRankGained) {
  struct Case {
    int k, skin;
    const char* text;
    const char* picture;
  };
  // The skin is 11 - k: rank 0 unlocks skin 11 and rank 6 unlocks skin 5. The picture names do not
  // follow the names in the texts, so each pair is written out in full.
  const Case cases[] = {
      {0, 11, "Dark Nogg - Usual Nogg's Archnemesis and Rival.", "darknogg_general"},
      {1, 10, "Fiery Nogg - Fire walks with it.", "fierynogg_general"},
      {2, 9, "Orc Nogg - Rarrrrh!", "orcnogg_general"},
      {3, 8, "Ghost Nogg - Spooky and almost transparent.", "noirnogg_general"},
      {4, 7, "Blue Nogg - Peacefully blue version of the bot.", "supernogg_general"},
      {5, 6, "Pocket Nogg - Gotta defuse 'em all!", "troopernogg_general"},
      {6, 5, "Borshch nogg - Cold and Lithuanian. Skanaus!", "funkynogg_general"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    // The cleared flag keeps a feature message from opening first. arrive looks at the first
    // message it finds, so the unlock message has to be the only one.
    auto game = run_past_entry(save_with("new_message=0\n" + bests(c.k, 0)), 1);
    level_message_beginning& m = open_unlock(*game);
    EXPECT_EQ(m.skin_message, c.skin);
    EXPECT_TRUE(m.unlock_message());
    EXPECT_EQ(game->world().first<kontroleris>()->new_rank, 1) << "the results screen announces the rank";
    EXPECT_FALSE(game->world().exists<victorious_end>()) << "the closing piece is removed";
    ASSERT_TRUE(arrive(*game));
    RecordingCanvas canvas;
    m.on_draw(canvas);
    EXPECT_TRUE(canvas.has_text("Skin Unlocked !"));
    EXPECT_TRUE(canvas.has_sprite("poster_sprite#5"));
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(canvas.sprites_named(c.picture).size(), 1u);
    // The full size of 1.12 is drawn at one and a half times, a scale of 1.68.
    EXPECT_DOUBLE_EQ(canvas.sprites_named(c.picture)[0].xscale, 1.12 * 1.5) << "fully grown";
    EXPECT_EQ(drawn_text(canvas, "little_font"), c.text) << "wrapped, word for word";
  }
}

TEST(UnlockMessage, NamesOnlyRankSkins) {
  // Runs past both ends of the range, so skins below 4 and above 11, -1 included, must give an
  // empty text and picture instead of failing.
  for (int skin = -1; skin <= 21; ++skin) {
    SCOPED_TRACE(skin);
    const bool rank_skin = skin >= 4 && skin <= 11;
    EXPECT_EQ(unlock_message_text(skin).empty(), !rank_skin);
    EXPECT_EQ(unlock_message_picture(skin).empty(), !rank_skin);
  }
}

TEST(UnlockMessage, WrapsItsTextToThePanel) {
  auto game = run_past_entry(save_with("new_message=0\n" + bests(0, 0)), 1);
  level_message_beginning& m = open_unlock(*game);
  RecordingCanvas canvas;  // 20 px per character
  // At 20 px per character, a width of 240 holds 12 characters. The 47 characters of the Dark Nogg
  // text need at least four such lines, and its longest word, with 11, still fits on one.
  skin_message_read(m, canvas, 0, 500, 240);
  ASSERT_GE(canvas.texts.size(), 4u);
  for (const auto& t : canvas.texts) EXPECT_LE(t.s.size() * 20, 240u) << t.s;
  EXPECT_DOUBLE_EQ(canvas.texts[1].y - canvas.texts[0].y, 35);
  EXPECT_DOUBLE_EQ((canvas.texts.front().y + canvas.texts.back().y) / 2, 500) << "centred on the line";
}

TEST(UnlockMessage, SpinsInWithTheSkinsBurstsAndChimesOnce) {
  auto game = run_past_entry(save_with("new_message=0\n" + bests(2, 0)), 1);
  const Globals& gl = game->globals();
  // Copied now because gl refers to the live globals, where opening the message replaces
  // start_burst1.
  const int old_burst = gl.start_burst1;
  level_message_beginning& m = open_unlock(*game);
  Particles& p = game->world().particles();
  EXPECT_FALSE(p.type_exists(old_burst)) << "the start bursts are made anew";
  ASSERT_TRUE(p.type_exists(gl.start_burst1));
  // Rank 2 unlocks skin 11 - 2 = 9, so both bursts must take the colours of skin 9, not those of
  // the skin being worn.
  EXPECT_EQ(p.type(gl.start_burst1)->color, start_burst_color(9, 0));
  EXPECT_EQ(p.type(gl.start_burst2)->color, start_burst_color(9, 1));
  game->step();
  EXPECT_TRUE(game->played("long_whoosh"));
  // The size after the first frame of growth; it ends at 1.12.
  EXPECT_DOUBLE_EQ(m.skin_growing, 0.05);
  ASSERT_TRUE(arrive(*game));
  EXPECT_DOUBLE_EQ(m.skin_growing, 1.12);
  EXPECT_EQ(game->sound_count("new_skin_ding"), 1);
  EXPECT_EQ(m.sound_played, 1);
  game->step(10);
  // Whole turns may have added up, so the angle is taken modulo 360 instead of being expected to
  // be 0. The ten extra frames also show that the chime does not repeat.
  EXPECT_EQ(std::fmod(m.skin_rotating, 360), 0) << "it comes to rest upright";
  EXPECT_EQ(game->sound_count("new_skin_ding"), 1);
}

TEST(UnlockMessage, HandsOverToTheResultsScreenAfterTheTap) {
  struct Case {
    const char* what;
    int mode;
    double new_message;
  };
  const Case cases[] = {{"Classic asks for the next feature message", 1, 1}, {"Time Trial clears it", 2, 0}};
  for (const Case& c : cases) {
    // A Classic rank of 0 keeps the Classic run from opening with a feature message despite the
    // flag. Starting from 1 lets the Time Trial row show that the flag is really cleared.
    auto game = run_past_entry(save_with("new_message=1\n" + bests(0, 2)), c.mode);
    ASSERT_EQ(message(*game), nullptr);
    open_unlock(*game);
    ASSERT_TRUE(arrive(*game)) << c.what;
    game->step(20);
    EXPECT_FALSE(game->world().exists<Replay>()) << c.what << ": the message waits for the player";
    game->tap(350, 900);
    // Checks before every step, so the results screen may appear no earlier than in the frame the
    // message goes.
    for (int i = 0; i < 200 && message(*game); ++i) {
      EXPECT_FALSE(game->world().exists<Replay>()) << c.what;
      game->step();
    }
    EXPECT_EQ(message(*game), nullptr) << c.what;
    EXPECT_TRUE(game->world().exists<Replay>()) << c.what;
    EXPECT_TRUE(game->world().exists<shader_object>()) << c.what << ": the dimmer stays for the results";
    EXPECT_EQ(game->world().first<kontroleris>()->new_message, c.new_message) << c.what;
    EXPECT_EQ(saved_new_message(*game), c.new_message) << c.what;
    const Globals& gl = game->globals();
    // The ruby and bomb burst systems must be gone by the time the results screen is up.
    EXPECT_FALSE(game->world().particles().system_exists(gl.ruby_bursts)) << c.what;
    EXPECT_FALSE(game->world().particles().system_exists(gl.bomb_bursts)) << c.what;
  }
}

TEST(UnlockMessage, AClassicUnlockOpensTheNextClassicRunWithItsFeature) {
  // A Classic victory from rank index 2 unlocks the Orc; the next Classic run, at rank index 3, warns
  // of the Empress.
  auto won = run_past_entry(save_with("new_message=0\n" + bests(2, 0)), 1);
  EXPECT_EQ(open_unlock(*won).skin_message, 9);
  ASSERT_TRUE(arrive(*won));
  dismiss(*won);
  // The flag is read from the first game's file and written into the second game's save, so the
  // link is tested through what was stored and not through shared memory.
  const double flag = saved_new_message(*won);
  EXPECT_EQ(flag, 1);
  auto next = run_past_entry(save_with(testing::ini_line("new_message", flag) + bests(3, 0)), 1);
  ASSERT_NE(message(*next), nullptr);
  // 100 + 3, the feature message of the new rank, whereas the win itself presented skin 9 for the
  // rank before it.
  EXPECT_EQ(message(*next)->skin_message, 103);
}

}  // namespace
}  // namespace vk
