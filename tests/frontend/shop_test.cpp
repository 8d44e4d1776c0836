// The shop: the cart before the first move, the panel and its picture, arrows and action button, buying
// with rubies, choosing a skin or Random, and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/covers.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "board/tutorial.h"
#include "frontend/shop.h"
#include "frontend/skins.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::played_before;

// A player at Classic rank 1 (so the cart shows), with rubies and shop lines of their own.
std::string shopper(double rubies, const std::string& shop_lines = "", const std::string& more = "") {
  // shop_lines land inside the shop section and need a newline at the end of each. more comes
  // last, so it can open sections of its own, such as the makeup section.
  return played_before("highscore_adventure=100\n") +
         "[shop_section]\nhard_currency=" + IniFile::format_number(rubies) + "\n" + shop_lines + more;
}

// Gives the first instance of a type that the caller knows to exist; a missing one is reported by
// its object name. Where two may live at once, as with the pictures during a change, a test takes
// the last of all() to get the newer one. The reference is good until the world removes the
// instance.
template <class T>
T& the(GameWorld& game) {
  T* t = game.world().first<T>();
  EXPECT_NE(t, nullptr) << T::kObjectName;
  return *t;
}

// The position is read at the call, so a moving target is tapped where it stands now.
void tap_on(GameWorld& game, const Instance& target) { game.tap(target.x, target.y); }

// Opens the shop with the cart and waits for the action button.
void open_shop(GameWorld& game) {
  game.step(2);
  tap_on(game, the<shop_button>(game));
  // The action button appears once the panel has come to rest, which makes it the sign that the
  // shop is ready. The limit of 40 frames turns a shop that fails to open into a failed check and
  // not an endless loop.
  for (int i = 0; i < 40 && !game.world().exists<buy_button>(); ++i) game.step();
  ASSERT_TRUE(game.world().exists<buy_button>());
}

// Steps the arrows until the shop shows skin n, letting each picture come to rest.
void show(GameWorld& game, int n) {
  // From one end of the shop to the other, 4 to 20, is 16 steps, so 20 rounds reach any skin and
  // still end if an arrow is stuck.
  for (int guard = 0; guard < 20 && the<shop_menu>(game).current_skin != n; ++guard) {
    if (the<shop_menu>(game).current_skin < n)
      tap_on(game, the<right_skin>(game));
    else
      tap_on(game, the<left_skin>(game));
    // The arrows ignore taps while pictures move, and the leaving picture needs 12 frames. Without
    // this wait the next tap would be lost.
    game.step(12);
  }
  ASSERT_EQ(the<shop_menu>(game).current_skin, n);
}

void tap_button(GameWorld& game) { tap_on(game, the<buy_button>(game)); }

bool shop_open(GameWorld& game) { return game.world().exists<shop_menu>(); }

TEST(Cart, StandsBeforeTheFirstMoveExceptForAClassicBeginnerAndRidesWithThePanel) {
  struct Case {
    int mode;
    const char* best;
    bool cart;
  };
  // Mode 1 is Classic, where the cart needs a best score that earns a rank. Mode 2 is Time Trial,
  // where a beginner gets it too.
  const Case cases[] = {{1, "", false}, {1, "highscore_adventure=100\n", true}, {2, "", true}};
  for (const Case& c : cases) {
    GameWorld game(played_before(c.best));
    game.start_run(c.mode);
    game.step();
    ASSERT_EQ(game.world().exists<shop_button>(), c.cart) << c.mode << c.best;
    if (!c.cart) continue;
    // Setting the panel's offset by hand shows that the cart follows it: it rests at 1080, so an
    // offset of 60 puts it at 1140.
    the<Tutoriall_controller>(game).slide_height = 60;
    game.step();
    EXPECT_EQ(the<shop_button>(game).x, the<kontroleris>(game).VIEW_WIDTH - 50);
    EXPECT_EQ(the<shop_button>(game).y, 1140);
    // The cart does not outlive the start panel and is gone one frame after it.
    the<Tutoriall_controller>(game).destroy();
    game.step();
    EXPECT_FALSE(game.world().exists<shop_button>());
  }
}

TEST(Cart, OpensTheShopOnceWritesTheHintDoneAndRemovesTheHint) {
  GameWorld game(testing::past_tutorial("highscore_adventure=100\nnew_message=0\n") +
                 "[shop_section]\nhard_currency=100\n");
  game.start_run(1);
  game.world().create<makeshift_tutorial>(70, 70);
  // new_skin starts at 1 here, with new_message=0 and 100 rubies in the save, and opening the shop
  // is what clears it.
  EXPECT_EQ(the<kontroleris>(game).new_skin, 1);
  open_shop(game);
  EXPECT_FALSE(game.world().exists<makeshift_tutorial>());
  EXPECT_TRUE(game.world().exists<shader_object>());
  EXPECT_EQ(game.stored(save::kScore, save::kShopTutorialComplete), 1);
  EXPECT_EQ(the<kontroleris>(game).new_skin, 0);
  EXPECT_EQ(game.sound_count("button_pressed"), 1);
  // Under the dimmer the cart opens nothing more.
  tap_on(game, the<shop_button>(game));
  EXPECT_EQ(game.world().count<shop_menu>(), 1);
}

// Once the hero has made the run's first move the cart stays only while the start panel leaves; a tap on
// it then opens nothing, nor does one during that move. (Lower down, a tap on its place is the pause
// button's.)
TEST(Cart, AnswersOnlyBeforeTheFirstMove) {
  GameWorld game(shopper(0));
  game.start_run(1);
  game.step(45);  // the panel has come to rest and the hero takes swipes
  ASSERT_EQ(the<Tutoriall_controller>(game).slide_height, 0);
  ASSERT_EQ(the<Hero_object>(game).blocked, 0);
  // A press and a 40 px move to the right, with no release, is enough of a swipe to make the first
  // move.
  game.press(350, 1100);
  game.step();
  game.move(390, 1100);
  game.step();
  int taps = 0;
  // The cart starts at 1080 and is followed down to 1130. The count of 100 ends the loop if the
  // cart stops riding away.
  while (game.world().exists<shop_button>() && game.world().first<shop_button>()->y < 1130 && taps < 100) {
    // Fetched anew in each round, because the tap steps the world and the cart may be gone
    // afterwards.
    const shop_button& cart = *game.world().first<shop_button>();
    game.tap(cart.x, cart.y);
    ++taps;
    EXPECT_FALSE(shop_open(game)) << "tap " << taps;
  }
  // The checks in the loop mean nothing if it hardly ran, so a minimum number of taps is required.
  EXPECT_GT(taps, 5) << "the cart rode away with the panel for a while";
  EXPECT_FALSE(game.world().exists<shader_object>());
  EXPECT_EQ(game.sound_count("button_pressed"), 0);
}

TEST(Cart, TheHandShrinksHoldsAndStartsAgain) {
  GameWorld game(shopper(0));
  game.start_run(1);
  game.step();
  shop_button& cart = the<shop_button>(game);
  // Shortens the wait for the hint to 20 frames by setting its timer directly.
  cart.timer[shop_button::timer_hand_hint] = 20;
  game.step(20);
  ASSERT_EQ(cart.hand_on, 1);
  // Frame by frame after the start: size, then alpha.
  const double sizes[] = {1.05, 1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5};
  for (double want : sizes) {
    EXPECT_NEAR(cart.hand_size, want, 1e-9);
    game.step();
  }
  EXPECT_NEAR(cart.hand_alpha(), 1, 1e-9);
  // It reached 0.5 a frame ago and holds it for 20 frames in all.
  game.step(18);
  // This is the 20th frame at 0.5: one seen in the loop, one stepped after it and the 18 just now.
  // The next frame starts the hand over.
  EXPECT_NEAR(cart.hand_size, 0.5, 1e-9);
  game.step();
  EXPECT_NEAR(cart.hand_size, 1.5, 1e-9);
  // It starts over at its largest size but invisible, so the jump from 0.5 to 1.5 is not seen.
  EXPECT_EQ(cart.hand_alpha(), 0);
}

// The hand hint points at the cart from where the screen shows it whole, at every size it is seen.
TEST(Cart, TheHandHintStaysWholeOnTheScreen) {
  for (const auto& display : {std::pair{700, 1280}, std::pair{1080, 2340}}) {
    GameWorld game(shopper(0), display.first == 700 ? OsKind::desktop : OsKind::android, display.first, display.second);
    game.start_run(1);
    game.step(45);
    shop_button& cart = the<shop_button>(game);
    // With the timer at 1 the hint begins on the next frame rather than after its usual wait.
    cart.timer[shop_button::timer_hand_hint] = 1;
    const double view_w = the<kontroleris>(game).VIEW_WIDTH;
    int seen = 0;
    // 60 frames cover the first shrink of 12 and the hold of 20, and then the second run from size
    // 1.5, where the hand is widest.
    for (int frame = 0; frame < 60; ++frame) {
      game.step();
      testing::RecordingCanvas canvas;
      cart.on_draw(canvas);
      for (const auto& hand : canvas.sprites_named("hand_tutorial")) {
        // An invisible hand may reach past the edge. Only what the player sees has to be whole.
        if (hand.alpha <= 0) continue;
        ++seen;
        const double half = 50 * hand.xscale;  // the picture is 100 px square, drawn about its centre
        EXPECT_GE(hand.x - half, 0) << "size " << hand.xscale;
        EXPECT_LE(hand.x + half, view_w) << "size " << hand.xscale << " on " << display.first;
        EXPECT_LE(std::abs(hand.x - cart.x), 45) << "over the cart";
        EXPECT_LE(std::abs(hand.y - cart.y), 45) << "over the cart";
      }
    }
    // Guards against passing because no hand was drawn.
    EXPECT_GT(seen, 0);
  }
}

TEST(Shop, OpensOnRandomWhenRandomIsOnAndOnTheWornSkinOtherwise) {
  struct Case {
    std::string shop_lines;
    int shown;
  };
  // A save without shop lines has Random on, so it opens on 12 like the second case. There Random
  // wins over the stored skin 14.
  const Case cases[] = {{"", 12},
                        {"random_skin=1\ncurrent_skin=14\n", 12},
                        {"random_skin=0\ncurrent_skin=14\n", 14},
                        {"random_skin=0\ncurrent_skin=11\n", 11}};
  for (const Case& c : cases) {
    // Skin 14 is marked as owned for the third case. Skin 11 needs no entry, since Classic rank 1
    // earns it.
    GameWorld game(shopper(0, c.shop_lines, "[makeup_section]\n14=1\n"));
    game.start_run(1);
    open_shop(game);
    EXPECT_EQ(the<shop_menu>(game).current_skin, c.shown) << c.shop_lines;
    EXPECT_EQ(the<presenter>(game).current_skin, c.shown);
    EXPECT_EQ(the<shop_menu>(game).y, shop_menu::kSlideTo);
  }
}

TEST(Shop, ASkinIsBoughtWithExactlyItsPriceAndRefusedOneRubyShort) {
  struct Case {
    double rubies;
    bool bought;
  };
  for (const Case& c : {Case{100, true}, Case{99, false}}) {
    // Random is off and 13 is worn, so a purchase that also put the skin on would show in skin_is.
    GameWorld game(shopper(c.rubies, "random_skin=0\ncurrent_skin=13\n"));
    game.start_run(1);
    open_shop(game);
    show(game, 14);
    // Taken after the browsing, so that the comparison covers the tap on the button alone.
    const std::string before = game.file_text();
    tap_button(game);
    const Globals& g = game.globals();
    EXPECT_TRUE(shop_open(game)) << "buying or not, the shop stays open";
    EXPECT_EQ(g.skin_is, 13) << "buying does not put it on";
    if (c.bought) {
      EXPECT_EQ(g.hard_currency, 0);
      EXPECT_EQ(g.skin_data[14], 1);
      EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), 0);
      EXPECT_EQ(game.stored(save::kMakeup, "14"), 1);
      EXPECT_EQ(game.sound_count("victorious_success"), 1);
      EXPECT_EQ(the<presenter>(game).sprite_index, "helganogg_general");
      EXPECT_NEAR(the<presenter>(game).scale, 1.24, 1e-9) << "popped to 1.25, one frame shrunk";
      // The button has turned from buying to choosing, so it takes a second tap to wear the skin.
      EXPECT_EQ(buy_state(the<buy_button>(game), 14, 1), BuyState::choose);
    } else {
      EXPECT_EQ(g.hard_currency, 99);
      EXPECT_EQ(g.skin_data[14], 0);
      EXPECT_EQ(game.file_text(), before) << "a refusal writes nothing";
      EXPECT_EQ(game.sound_count("bumpy_bump"), 1);
      EXPECT_EQ(game.sound_count("victorious_success"), 0);
      EXPECT_EQ(the<presenter>(game).sprite_index, "locked_skin");
    }
  }
}

TEST(Shop, TheRubyCountBlinksSixTimesInFortyEightFrames) {
  GameWorld game(shopper(99, "random_skin=0\ncurrent_skin=13\n"));
  game.start_run(1);
  open_shop(game);
  show(game, 14);
  tap_button(game);
  // The refusal came with the release, one frame ago; the counter steps every 4 frames from 1 to 12.
  shop_menu& shop = the<shop_menu>(game);
  for (int frame = 1; frame <= 49; ++frame) {
    // Integer division holds each value for four frames: frames 1 to 3 give 1, frame 4 gives 2,
    // frame 47 gives 12, and frame 48 ends the blink with 0.
    const int want = frame < 48 ? 1 + frame / 4 : 0;
    game.step();
    ASSERT_EQ(shop.blink, want) << "frame " << frame;
    testing::RecordingCanvas canvas;
    shop.on_draw(canvas);
    bool count_drawn = false;
    // The panel draws other texts too, so the whole list is searched for the ruby count.
    for (const auto& t : canvas.texts) count_drawn = count_drawn || t.s == "99";
    // The count is hidden on odd values, 1, 3, 5, 7, 9 and 11, which makes the six blinks. At 0 it
    // is drawn as usual.
    EXPECT_EQ(count_drawn, want % 2 == 0) << "frame " << frame;
  }
}

TEST(Shop, WithReducedMotionTheRubyCountFadesOnceInsteadOfBlinking) {
  GameWorld game(shopper(99, "random_skin=0\ncurrent_skin=13\n"));
  game.world().set_reduce_motion(true);
  game.start_run(1);
  open_shop(game);
  show(game, 14);
  tap_button(game);
  shop_menu& shop = the<shop_menu>(game);
  std::vector<double> alphas;
  for (int frame = 1; frame <= 49; ++frame) {
    game.step();
    testing::RecordingCanvas canvas;
    shop.on_draw(canvas);
    const auto* count = canvas.find_text("99");
    ASSERT_NE(count, nullptr) << "drawn in every frame, frame " << frame;
    alphas.push_back(count->alpha);
  }
  // The palest frame splits the run in two: alpha may not rise before it or fall after it. Equal
  // neighbours are accepted on both sides, so the fade may pause but not flicker.
  const auto palest = std::min_element(alphas.begin(), alphas.end());
  EXPECT_LT(*palest, 0.4);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), palest + 1, std::greater<double>())) << "fading out";
  EXPECT_TRUE(std::is_sorted(palest, alphas.end())) << "and back";
  // By frame 49 the count is fully opaque again, compared exactly.
  EXPECT_EQ(alphas.back(), 1);
  EXPECT_EQ(shop.blink, 0) << "the counter itself runs as ever";
}

TEST(Shop, ARankSkinNotYetEarnedBumpsWithoutBlinking) {
  // 5000 rubies rule out a lack of money, so the refusal can only come from the missing rank.
  GameWorld game(shopper(5000, "random_skin=0\ncurrent_skin=13\n"));
  game.start_run(1);
  open_shop(game);
  show(game, 9);
  EXPECT_EQ(buy_state(the<buy_button>(game), 9, 1), BuyState::needs_rank);
  tap_button(game);
  EXPECT_EQ(game.sound_count("bumpy_bump"), 1);
  // The blink points at too few rubies, which is not the trouble here, so the counter must stay at
  // 0.
  EXPECT_EQ(the<shop_menu>(game).blink, 0);
  EXPECT_EQ(game.globals().hard_currency, 5000);
  EXPECT_EQ(game.globals().skin_data[9], 0);
  // The rank it has earned is there to wear.
  show(game, 11);
  EXPECT_EQ(buy_state(the<buy_button>(game), 11, 1), BuyState::choose);
}

TEST(Shop, TappingALockedSkinWithRandomOnTurnsRandomOffThoughNothingIsBought) {
  GameWorld game(shopper(0));
  // No shop lines are given, so Random is on when the shop opens.
  game.start_run(1);
  open_shop(game);
  show(game, 16);
  tap_button(game);
  // The tap counts as a choice against Random even though there are no rubies to buy with, and the
  // change is saved at once.
  EXPECT_EQ(game.globals().random_skin, 0);
  EXPECT_EQ(game.stored(save::kShop, save::kRandomSkin), 0);
  EXPECT_EQ(game.globals().skin_data[16], 0);
  EXPECT_TRUE(shop_open(game));
}

TEST(Shop, ABoughtSkinIsWornOnTheSecondTapAndSurvivesARestartAndADamagedMakeupSection) {
  // Entries that must all read as not owned: a value other than 1, a line of stray bytes, a
  // negative number, a key with no value, and a number beyond what a double can hold. The purchase
  // of skin 14 then has to be written into this same section.
  const std::string damaged = "[makeup_section]\n15=2\n\xff\xfe junk\n16=-1\n17\n18=1e400\n";
  GameWorld game(shopper(100, "", damaged));
  game.start_run(1);
  game.step(30);  // the hero has entered
  open_shop(game);
  show(game, 14);
  tap_button(game);
  game.step(3);
  // The first tap bought the skin and left the shop open. This one chooses it, which closes the
  // shop.
  tap_button(game);
  EXPECT_FALSE(shop_open(game));
  // Everything that came with the shop has to go with it. A leftover dimmer would go on blocking
  // the cart.
  for (bool left : {game.world().exists<buy_button>(), game.world().exists<presenter>(),
                    game.world().exists<skin_arrow>(), game.world().exists<shader_object>()})
    EXPECT_FALSE(left);
  const Globals& g = game.globals();
  EXPECT_EQ(g.skin_is, 14);
  EXPECT_EQ(g.random_skin, 0);
  EXPECT_EQ(game.stored(save::kMakeup, "14"), 1);
  EXPECT_EQ(game.stored(save::kShop, save::kHardCurrency), 0);
  EXPECT_EQ(game.stored(save::kShop, save::kCurrentSkin), 14);
  EXPECT_EQ(game.stored(save::kShop, save::kRandomSkin), 0);
  EXPECT_EQ(game.stored(save::kScore, save::kNewMessage), 0);
  // The hero comes on again in its new skin.
  const Hero_object& hero = the<Hero_object>(game);
  EXPECT_EQ(hero.likimas, 1);
  // The hero is blocked again while it makes its entrance and takes swipes 10 frames later, when
  // its sprite has changed from the general picture to the main one.
  EXPECT_EQ(hero.blocked, 1);
  EXPECT_EQ(hero.x, the<kontroleris>(game).pradziax + 350);
  EXPECT_EQ(hero.sprite_index, "helganogg_general");
  // One whoosh from the start of the run and one from the second entrance.
  EXPECT_EQ(game.sound_count("starting_whoosh"), 2);
  game.step(10);
  EXPECT_EQ(the<Hero_object>(game).sprite_index, "helganogg_main");
  EXPECT_EQ(the<Hero_object>(game).blocked, 0);

  // The next launch reads the same file.
  GameWorld next(game.file_text());
  next.start_run(1);
  EXPECT_EQ(next.globals().skin_is, 14);
  EXPECT_EQ(next.globals().hard_currency, 0);
  EXPECT_EQ(next.globals().skin_data[14], 1);
  for (int junk : {15, 16, 17, 18}) EXPECT_EQ(next.globals().skin_data[static_cast<std::size_t>(junk)], 0) << junk;
  next.step(30);
  EXPECT_EQ(the<Hero_object>(next).sprite_index, "helganogg_main");
}

TEST(Shop, ChoosingRandomWearsAnotherOwnedSkinOrKeepsTheOnlyOne) {
  struct Case {
    std::string makeup;
    int worn;
  };
  // Rank 1 earns Dark Nogg (11) too.
  const Case cases[] = {{"", -1}, {"[makeup_section]\n14=1\n", -1}};
  for (const Case& c : cases) {
    GameWorld game(shopper(0, "random_skin=0\ncurrent_skin=13\n", c.makeup));
    game.start_run(1);
    open_shop(game);
    show(game, 12);
    tap_button(game);
    const Globals& g = game.globals();
    EXPECT_FALSE(shop_open(game));
    EXPECT_EQ(g.random_skin, 1);
    // The first case owns just 13 and 11, so Random has to land on 11. The second also has 14 to
    // pick from.
    EXPECT_NE(g.skin_is, 13) << "another owned skin than the one worn";
    // 12 is the shop's Random entry and not a skin to wear, so it may not end up in skin_is.
    EXPECT_NE(g.skin_is, 12);
    EXPECT_EQ(g.skin_data[static_cast<std::size_t>(g.skin_is)], 1);
    EXPECT_EQ(game.stored(save::kShop, save::kCurrentSkin), g.skin_is);
  }
  // A Time Trial beginner owns nothing but the Usual Nogg.
  GameWorld beginner(played_before() + "[shop_section]\nrandom_skin=0\ncurrent_skin=13\n");
  // Mode 2, because a Classic beginner would have no cart to open the shop with.
  beginner.start_run(2);
  open_shop(beginner);
  show(beginner, 12);
  tap_button(beginner);
  EXPECT_EQ(beginner.globals().skin_is, 13);
  EXPECT_FALSE(shop_open(beginner));
}

TEST(Shop, ArrowsStopAtTheEndsAndIgnoreTapsWhileThePicturesMove) {
  GameWorld game(shopper(0, "random_skin=0\ncurrent_skin=13\n"));
  game.start_run(1);
  open_shop(game);
  // The order matters: the loop ends at skin 20, and the check after it goes one step left from
  // there to 19.
  for (int end : {4, 20}) {
    show(game, end);
    // The two arrows have different types, so both sides are cast to their base to let the
    // conditional yield one reference.
    skin_arrow& blocked =
        end == 4 ? static_cast<skin_arrow&>(the<left_skin>(game)) : static_cast<skin_arrow&>(the<right_skin>(game));
    testing::RecordingCanvas canvas;
    blocked.on_draw(canvas);
    // At the end of the row the arrow draws nothing, but the object is still there to be tapped.
    EXPECT_TRUE(canvas.sprites.empty()) << end;
    const int whooshes = game.sound_count("menu_whoosh");
    tap_on(game, blocked);
    game.step(12);
    EXPECT_EQ(the<shop_menu>(game).current_skin, end);
    EXPECT_EQ(game.sound_count("menu_whoosh"), whooshes);
  }
  // Mid-way, a second tap while the pictures move does nothing.
  tap_on(game, the<left_skin>(game));
  EXPECT_EQ(the<shop_menu>(game).current_skin, 19);
  // A dimmed arrow shows that the pictures are moving. The same state is why the next tap is
  // refused.
  EXPECT_EQ(the<left_skin>(game).alpha, skin_arrow::kMovingAlpha);
  tap_on(game, the<left_skin>(game));
  EXPECT_EQ(the<shop_menu>(game).current_skin, 19);
}

TEST(Shop, AnEnteringPictureTakesNineFramesAndALeavingOneTwelve) {
  GameWorld game(shopper(0, "random_skin=0\ncurrent_skin=13\n"));
  game.start_run(1);
  open_shop(game);
  left_skin& arrow = the<left_skin>(game);
  // The tap is done in two halves so that the frame of the release, in which the new picture is
  // made, can be counted by itself.
  game.press(arrow.x, arrow.y);
  game.step();
  game.release(arrow.x, arrow.y);
  presenter* old = &the<presenter>(game);
  game.step();  // the release frame: both pictures make their first move
  // The new picture is the last in the list, while the old one is still alive beside it.
  presenter* incoming = game.world().all<presenter>().back();
  ASSERT_NE(incoming, old);
  // Both counts start at 1 for the release frame, in which both pictures have already moved.
  int enter_frames = 1, leave_frames = 1;
  while (incoming->mode != presenter::mode_rest && enter_frames < 30) {
    game.step();
    ++enter_frames;
  }
  while (game.world().count<presenter>() == 2 && leave_frames < 30) {
    game.step();
    ++leave_frames;
  }
  EXPECT_EQ(enter_frames, 9);
  EXPECT_EQ(incoming->angle, 0);
  EXPECT_EQ(incoming->x, the<shop_menu>(game).centre_x());
  EXPECT_EQ(the<right_skin>(game).alpha, 1);
  // The second loop went on from where the first one stopped, so its frames are added to the nine.
  // Its starting 1 is taken off, as the release frame is counted already: 9 + 3 = 12.
  EXPECT_EQ(enter_frames + (leave_frames - 1), 12);
}

TEST(Shop, BackClosesItAndTheBoardTakesSwipesAgain) {
  GameWorld game(shopper(0));
  game.start_run(1);
  // The hero has entered by now, so a block seen after this comes from the shop and not from the
  // entrance.
  game.step(30);
  const int worn = game.globals().skin_is;
  open_shop(game);
  EXPECT_EQ(the<Hero_object>(game).blocked, 1);
  game.key(Key::back);
  game.step();
  EXPECT_FALSE(shop_open(game));
  EXPECT_FALSE(game.world().exists<pbutton>());
  EXPECT_FALSE(game.world().exists<presenter>());
  EXPECT_FALSE(game.world().exists<skin_arrow>());
  EXPECT_FALSE(game.world().exists<shader_object>());
  EXPECT_EQ(the<Hero_object>(game).blocked, 0);
  // Closing with Back chooses nothing, so the worn skin stays as it was.
  EXPECT_EQ(game.globals().skin_is, worn);
  // The cart opens it again.
  open_shop(game);
}

}  // namespace
}  // namespace vk
