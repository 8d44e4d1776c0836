// The promotion fan: the toggle's place, the fan's distances, slides and alphas, folding and opening
// again, the tap rules and the two links.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "assets/artwork.h"
#include "base/covers.h"
#include "base/settings.h"
#include "frontend/promotion.h"
#include "frontend/reset.h"

namespace vk {
namespace {

using testing::MenuRoom;
using testing::played_before;

// Drives the promotion toggle and its three fan buttons in a menu room with simulated taps and
// counted frames. Tests that tap first let the menu's own buttons come in, then tap the toggle,
// step the world and read positions, draw calls and events. Frame counts matter: a fan button
// gains 0.07 of progress per frame and the frame that ends the tap already counts, so a slide is
// over on its 15th frame. Opened links land in the world's event log as events of kind url, and
// this helper returns their names in log order.
std::vector<std::string> urls(MenuRoom& m) {
  std::vector<std::string> out;
  for (const auto& e : m.game.world().events().all())
    if (e.kind == "url") out.push_back(e.name);
  return out;
}

// The toggle has been tapped and the fan has come to rest (and the toggle has sprung back).
MenuRoom& fanned_out(MenuRoom& m) {
  m.step_until_buttons_in();
  m.tap(m.the<promoter_controller>());
  // The tap has already given the slide its first 0.07, so 14 more frames bring it past 1. The
  // 15th is spare.
  m.game.step(15);
  return m;
}

TEST(Promotion, ToggleStandsInTheTopRightCornerOfTheVisibleMenu) {
  struct Case {
    OsKind os;
    int w, h;
  };
  for (const Case& c :
       {Case{OsKind::desktop, 700, 1280}, Case{OsKind::android, 1080, 2340}, Case{OsKind::ios, 1080, 1920}}) {
    MenuRoom m(played_before(), c.os, c.w, c.h);
    const main_menu_controller& menu = m.controller();
    const promoter_controller& t = m.the<promoter_controller>();
    // The x is tied to the menu's own view, so the toggle stays 50 px inside the right edge
    // whatever width the display gives.
    EXPECT_DOUBLE_EQ(t.x, menu.view_left() + menu.VIEW_WIDTH - 50) << c.w;
    // A tall phone shows more than the menu's 1280 px, above it as below: the corner is the screen's.
    EXPECT_DOUBLE_EQ(t.y, m.game.world().view_y() + 50) << c.h;
    EXPECT_EQ(t.mode, 0);
    EXPECT_FALSE(m.exists<cross_promoter>());
  }
}

// The toggle and its fan run down the right edge of the screen; on the narrowest menus (700 px) that
// edge is close to the title's last letters, which no icon or icon shadow may cover.
TEST(Promotion, TheFanRunsDownClearOfTheTitle) {
  struct Case {
    OsKind os;
    int w, h;
  };
  for (const Case& c : {Case{OsKind::desktop, 700, 1280}, Case{OsKind::android, 1080, 2340},
                        Case{OsKind::ios, 1080, 1920}, Case{OsKind::ios, 768, 1024}}) {
    MenuRoom m(played_before(), c.os, c.w, c.h);
    fanned_out(m);
    const main_menu_controller& menu = m.controller();
    // The outline is drawn half outside the letters, so the title's box grows by half a stroke on
    // its sides before it is scaled to the screen.
    const double s = menu.artwork_scale(), half_stroke = art::kTitleStroke / 2;
    const double left = menu.artwork_left() + (art::title_left() - half_stroke) * s;
    const double right = menu.artwork_left() + (art::title_right() + half_stroke) * s;
    const double top = kArtworkTop + (art::kTitleTop - half_stroke) * s;
    // The title's shadow drops below the letters, so the bottom edge needs this extra term and the
    // other three do not.
    const double bottom = kArtworkTop + (art::kTitleTop + art::kTitleHeight + half_stroke + art::kTitleShadowDrop) * s;
    World& w = m.game.world();
    std::vector<const Instance*> icons{&m.the<promoter_controller>()};
    for (const fan_button* b : w.all<fan_button>()) icons.push_back(b);
    // The toggle plus three fan buttons. Without this check an empty fan would let the loop below
    // pass with almost nothing tested.
    ASSERT_EQ(icons.size(), 4u);
    for (const Instance* icon : icons) {
      // The icon is 88 px across; its shadow lies 5 px right and down.
      const bool across = icon->x - 44 < right && icon->x + 49 > left;
      const bool down = icon->y - 44 < bottom && icon->y + 49 > top;
      // Two boxes overlap when they meet on both axes, so an icon may share the title's columns or
      // its rows, but not both.
      EXPECT_FALSE(across && down) << icon->object_name() << " at " << icon->x << ", " << icon->y << " on " << c.w
                                   << "x" << c.h << " over the title " << left << "-" << right << ", " << top << "-"
                                   << bottom;
    }
  }
}

TEST(Promotion, FanOutDistancesSlidesAndAlphas) {
  MenuRoom m(played_before());
  m.step_until_buttons_in();
  const promoter_controller& t = m.the<promoter_controller>();
  m.tap(t);
  EXPECT_EQ(t.mode, 1);
  // The raw pointers refer to instances of the world and stay usable because the fan is left open
  // for the whole test.
  struct Case {
    fan_button* b;
    int frame;
    // distance is the button's own figure, while below is how far under the toggle it comes to
    // rest. They differ for patreon_obj, which has a distance of 500 but rests 480 px down.
    double distance, below, rest_alpha;
  };
  const Case cases[] = {{&m.the<cross_promoter>(), 2, 100, 100, 1},
                        {&m.the<resetter>(), 4, 225, 225, 1},
                        {&m.the<patreon_obj>(), 5, 500, 480, 0.96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b->object_name());
    EXPECT_EQ(c.b->x, t.x);
    EXPECT_EQ(c.b->start_y, t.y);
    EXPECT_EQ(c.b->frame, c.frame);
    EXPECT_EQ(c.b->distance, c.distance);
    EXPECT_EQ(c.b->target_y, t.y + c.below);
    EXPECT_NEAR(c.b->progress, 0.07, 1e-9) << "made in the tap's frame, it slid in that frame too";
  }
  // 14 slide frames so far, counting the tap's: 14 * 0.07 = 0.98, just short of arriving. The next
  // frame makes it 1.05.
  m.game.step(13);
  for (const Case& c : cases) EXPECT_FALSE(c.b->arrived()) << c.b->object_name();
  m.game.step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b->object_name());
    EXPECT_TRUE(c.b->arrived());
    EXPECT_EQ(c.b->y, t.y + c.below);
    testing::RecordingCanvas canvas;
    c.b->on_draw(canvas);
    ASSERT_EQ(canvas.sprites.size(), 2u);
    EXPECT_EQ(canvas.sprites[0].tag(), "spr_plus#" + std::to_string(c.frame));
    EXPECT_EQ(canvas.sprites[0].x, c.b->x + 5);  // the shadow first, down and right
    // The shadow is half an alpha weaker than its icon, so the button that rests at 0.96 has a
    // shadow of 0.46.
    EXPECT_NEAR(canvas.sprites[0].alpha, c.rest_alpha - 0.5, 1e-9);
    EXPECT_NEAR(canvas.sprites[1].alpha, c.rest_alpha, 1e-9);
  }
  testing::RecordingCanvas canvas;
  m.the<promoter_controller>().on_draw(canvas);
  ASSERT_EQ(canvas.sprites.size(), 2u);
  EXPECT_EQ(canvas.sprites[1].tag(), "spr_plus#1");
  EXPECT_EQ(canvas.sprites[0].alpha, 0.5);
  EXPECT_EQ(canvas.sprites[1].alpha, 1);
}

TEST(Promotion, FoldingTurnsTheFanBackFromWhereItIs) {
  for (int wait : {15, 7}) {  // at rest, or still sliding out
    MenuRoom m(played_before());
    m.step_until_buttons_in();
    promoter_controller& t = m.the<promoter_controller>();
    m.tap(t);
    // The press below steps one more frame before the release folds the fan, so with the tap's own
    // frame the slide has run 15 or 7 frames by then.
    m.game.step(wait - 2);
    std::vector<double> ys;
    for (fan_button* b : m.game.world().all<fan_button>()) ys.push_back(b->y);
    m.game.press(t.x, t.y);
    m.game.step();
    m.game.release(t.x, t.y);
    m.game.step();
    EXPECT_EQ(t.mode, 0) << wait;
    // The list is in the same order as when ys was filled, which is what lets index i pair a
    // button with its earlier height.
    const auto fan = m.game.world().all<fan_button>();
    ASSERT_EQ(fan.size(), 3u);
    for (std::size_t i = 0; i < fan.size(); ++i) {
      EXPECT_EQ(fan[i]->retracting, 1) << wait;
      EXPECT_EQ(fan[i]->target_y, t.y) << wait;
      // The buttons slid on for a frame after ys was taken, so the fold may start lower than that
      // but not higher. A fold that restarted from the toggle would fail here.
      EXPECT_GT(fan[i]->start_y, ys[i] - 1e-9) << wait << ": from where it was when the tap came";
    }
    // The release frame was the first of the fold, so this makes 14 and 0.98 of the way. The
    // buttons go on the 15th.
    m.game.step(13);
    EXPECT_EQ(m.game.world().count<fan_button>(), 3) << wait;
    m.game.step();
    EXPECT_EQ(m.game.world().count<fan_button>(), 0) << wait;
  }
}

TEST(Promotion, OpeningAgainWhileFoldingRemovesOnlyTheLeftoverOtherGameButton) {
  MenuRoom m(played_before());
  fanned_out(m);
  promoter_controller& t = m.the<promoter_controller>();
  m.tap(t);  // fold
  // Six frames also let the toggle spring back to full size, without which the next tap would be
  // ignored.
  m.game.step(6);
  m.tap(t);  // open again while the old ones retract
  World& w = m.game.world();
  EXPECT_EQ(w.count<cross_promoter>(), 1);
  EXPECT_EQ(w.count<resetter>(), 2);
  EXPECT_EQ(w.count<patreon_obj>(), 2);
  // New instances come last in the list, so back() is the button of the second fan and not the one
  // still retracting.
  EXPECT_EQ(w.all<resetter>().back()->distance, 225);
  EXPECT_EQ(w.all<patreon_obj>().back()->distance, 500);
  m.game.step(10);
  EXPECT_EQ(w.count<resetter>(), 1) << "the leftovers finish retracting and go";
  EXPECT_EQ(w.count<patreon_obj>(), 1);
  EXPECT_EQ(w.all<resetter>().back()->retracting, 0);
}

TEST(Promotion, TapsThatAreIgnored) {
  {
    SCOPED_TRACE("a second quick tap on the toggle, while it springs back");
    MenuRoom m(played_before());
    m.step_until_buttons_in();
    promoter_controller& t = m.the<promoter_controller>();
    m.tap(t);
    // One frame after the tap the toggle is still below full size, so the second tap falls within
    // its spring back.
    m.game.step();
    m.tap(t);
    EXPECT_EQ(t.mode, 1);
    EXPECT_EQ(m.game.world().count<cross_promoter>(), 1);
    m.game.step(10);
    m.tap(t);
    EXPECT_EQ(t.mode, 0) << "once it has sprung back it answers again";
  }
  {
    SCOPED_TRACE("a tap on a fan button that is still sliding out");
    MenuRoom m(played_before());
    m.step_until_buttons_in();
    m.tap(m.the<promoter_controller>());
    m.game.step(3);
    // p is a reference to the moving button, so the press and the release are both aimed at where
    // it stands at that moment. A missed aim is thus not the reason that no link opens.
    const cross_promoter& p = m.the<cross_promoter>();
    m.game.press(p.x, p.y);
    m.game.step();
    m.game.release(p.x, p.y);
    m.game.step();
    EXPECT_TRUE(urls(m).empty());
  }
  {
    SCOPED_TRACE("taps while a popup is open");
    MenuRoom m(played_before());
    fanned_out(m);
    // The dimmer alone is enough to count as an open popup for these buttons.
    m.game.world().create<shader_object>(0, 0);
    // Taken after the fan has opened, so that sounds from the opening do not enter the comparison.
    const int clicks = m.sound_count("button_pressed");
    promoter_controller& t = m.the<promoter_controller>();
    m.game.press(t.x, t.y);
    m.game.step();
    EXPECT_EQ(t.scale, 1) << "a press does not even shrink it";
    m.game.release(t.x, t.y);
    m.game.step();
    EXPECT_EQ(t.mode, 1);
    for (const fan_button* b : m.game.world().all<fan_button>()) m.tap(*b);
    EXPECT_TRUE(urls(m).empty());
    EXPECT_FALSE(m.exists<restart_popup>());
    EXPECT_EQ(m.sound_count("button_pressed"), clicks);
  }
}

TEST(Promotion, PressShrinksAndTheReleaseSpringsBack) {
  MenuRoom m(played_before());
  m.step_until_buttons_in();
  promoter_controller& t = m.the<promoter_controller>();
  m.game.press(t.x, t.y);
  m.game.step();
  EXPECT_EQ(t.scale, 0.7);
  m.game.release(0, 1200);  // off the toggle: nothing opens, but it springs back
  m.game.step();
  EXPECT_EQ(t.mode, 0);
  // The spring back starts in the release frame: 0.7 becomes 0.75, and five more steps of 0.05
  // reach 1.
  EXPECT_NEAR(t.scale, 0.75, 1e-9);
  m.game.step(5);
  // Compared exactly, so a rounding remainder from the repeated steps would fail.
  EXPECT_EQ(t.scale, 1);
  EXPECT_EQ(t.spring_back, 0);
}

TEST(Promotion, TheLinksOpenTheirAddresses) {
  MenuRoom m(played_before());
  fanned_out(m);
  const int clicks = m.sound_count("button_pressed");
  m.tap(m.the<cross_promoter>());
  m.game.step(8);
  m.tap(m.the<patreon_obj>());
  // Comparing whole lists checks the order as well, and that neither tap opened a second page.
  EXPECT_EQ(urls(m), (std::vector<std::string>{settings::kOtherGameStorePage, settings::kSupportPage}));
  EXPECT_EQ(m.sound_count("button_pressed"), clicks + 2);
  EXPECT_FALSE(m.exists<shader_object>()) << "a link opens no popup";
}

}  // namespace
}  // namespace vk
