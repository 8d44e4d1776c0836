// The keyboard focus of the engine: the topmost layer wins, hidden and unready buttons are never
// reached, the arrows pick the nearest button ahead, and Enter is one tap on the focused button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game_fixture.h"
#include "platform/focus.h"
#include "platform/world.h"

namespace vk {
namespace {

// A button that logs the handlers it hears and answers the focus queries from plain fields, so a
// test can change an answer between two calls of focused().
class Btn : public Instance, public Focusable {
  VK_OBJECT(Btn)

 public:
  int layer = 0, rank = 0;
  bool ready = true, hidden_ok = false, escape_back = true;
  std::vector<std::string> log;
  // The box reaches 40 to each side of the position, so buttons at x 600 and 690 end at 640 and
  // start at 650 and do not overlap.
  void on_create() override { set_box(-40, -40, 40, 40); }
  void on_press() override { log.push_back("press"); }
  void on_release() override { log.push_back("release"); }
  void on_release_anywhere() override { log.push_back("anywhere"); }
  // The key's number goes into the log because Escape may arrive as Back, and the tests must tell
  // the two apart.
  void on_key(Key k) override { log.push_back("key" + std::to_string(static_cast<int>(k))); }
  int focus_layer() const override { return layer; }
  int focus_rank() const override { return rank; }
  bool focus_ready() const override { return ready; }
  bool focus_when_hidden() const override { return hidden_ok; }
  bool focus_escape_is_back() const override { return escape_back; }
};

struct Focus : ::testing::Test, testing::EngineWorld {
  void make(OsKind os) {
    kinds.add<Btn>();
    WorldConfig config;
    config.os = os;
    build(config);
    start_empty_room();
  }
  void SetUp() override { make(OsKind::desktop); }
  Btn& btn(double x, double y, int layer = 0, int rank = 0) {
    Btn& b = world->create<Btn>(x, y);
    b.layer = layer;
    b.rank = rank;
    return b;
  }
  // Runs one whole frame, so the key has been handled on return, while the release of an Enter tap
  // still waits for the next frame.
  void key(Key k) {
    world->queue_input({InputEvent::Type::key, 0, 0, k});
    world->frame(&canvas);
  }
  const Instance* focused() { return world->focus().focused(*world); }
};

// No frame runs in this test: each change of a field must show in the very next query. The button
// of rank 2 beats the one of rank 0 only while it is ready and either visible or hidden_ok.
TEST_F(Focus, StartsOnTheHighestRankOfTheTopLayerAndNeverOnHiddenOrUnreadyButtons) {
  Btn& a = btn(100, 100);
  Btn& b = btn(300, 100, 0, 2);
  EXPECT_EQ(focused(), &b);
  b.ready = false;
  EXPECT_EQ(focused(), &a) << "a disabled button gives the focus up";
  b.ready = true;
  b.visible = false;
  EXPECT_EQ(focused(), &a) << "a hidden button gives the focus up";
  b.hidden_ok = true;
  EXPECT_EQ(focused(), &b);
  Btn& pop = btn(500, 500, 1);
  EXPECT_EQ(focused(), &pop) << "a popup's buttons cover the screen's";
  pop.visible = false;
  EXPECT_EQ(focused(), &b) << "a hidden popup button opens no layer";
  pop.visible = true;
  pop.destroy();
  EXPECT_EQ(focused(), &b);
  a.destroy();
  b.destroy();
  EXPECT_EQ(focused(), nullptr);
}

TEST_F(Focus, ArrowsTakeTheNearestButtonAheadAndRememberItPerLayer) {
  Btn& mid = btn(350, 600, 0, 1);
  Btn& right = btn(600, 620);
  Btn& far_right = btn(690, 600);
  Btn& below = btn(340, 900);
  Btn& below_right = btn(560, 900);
  key(Key::right);  // shows the ring only
  EXPECT_EQ(focused(), &mid);
  key(Key::right);
  EXPECT_EQ(focused(), &right);
  key(Key::d);
  EXPECT_EQ(focused(), &far_right);
  key(Key::right);
  EXPECT_EQ(focused(), &far_right) << "nothing ahead: the focus stays";
  // From (690, 600) the button at (560, 900) is 130 to the side and the one at (340, 900) is 350,
  // both 300 down, so the nearer one wins.
  key(Key::down);
  EXPECT_EQ(focused(), &below_right);
  key(Key::left);
  EXPECT_EQ(focused(), &below);
  Btn& pop = btn(350, 300, 1);
  EXPECT_EQ(focused(), &pop);
  // mid has the higher rank, so getting below back shows that the layer's last focus is remembered
  // and not chosen anew.
  pop.destroy();
  EXPECT_EQ(focused(), &below) << "closing the popup gives the screen's focus back";
  (void)mid;
}

TEST_F(Focus, EnterIsOneTapOnTheFocusedButtonAndEscapeIsBackButWhereTheScreenKeepsIt) {
  Btn& a = btn(100, 100);
  Btn& b = btn(100, 300, 0, 1);
  key(Key::enter);
  EXPECT_EQ(b.log, (std::vector<std::string>{"press", "key" + std::to_string(static_cast<int>(Key::enter))}));
  EXPECT_TRUE(world->input().pressed);
  // No input is queued here: the tap's release comes by itself, one frame after its press.
  world->frame(&canvas);
  EXPECT_EQ(b.log.size(), 4u);
  EXPECT_EQ(b.log[2], "release");
  EXPECT_EQ(b.log[3], "anywhere");
  EXPECT_EQ(a.log.back(), "anywhere") << "a tap's release reaches every instance";
  EXPECT_EQ(a.log.size(), 2u) << "the other button was never pressed";
  const std::string escape = "key" + std::to_string(static_cast<int>(Key::escape));
  const std::string back = "key" + std::to_string(static_cast<int>(Key::back));
  key(Key::escape);
  EXPECT_EQ(b.log.back(), back) << "on a screen Escape is Back";
  a.escape_back = b.escape_back = false;
  key(Key::escape);
  EXPECT_EQ(b.log.back(), escape) << "a screen that keeps Escape hears it";
  Btn& pop = btn(500, 500, 1);
  key(Key::escape);
  EXPECT_EQ(b.log.back(), back) << "over its popup Escape is Back";
  pop.destroy();
  a.escape_back = b.escape_back = true;
  a.visible = b.visible = false;
  key(Key::escape);
  EXPECT_EQ(b.log.back(), back) << "with no button present, as in play, Escape is Back";
}

TEST_F(Focus, ThePhoneHasNoFocusNoRingAndNoFocusInItsDump) {
  // SetUp has already built a desktop world, so that world is dropped and the registry emptied
  // before make adds Btn and builds again.
  world.reset();
  kinds = KindRegistry{};
  make(OsKind::ios);
  Btn& a = btn(100, 100);
  EXPECT_EQ(focused(), nullptr);
  key(Key::enter);
  // The one entry is the key itself: without a focus, Enter presses nothing.
  EXPECT_TRUE(a.log.size() == 1 && a.log[0] != "press");
  EXPECT_EQ(world->dump_line().find("focus"), std::string::npos);
}

}  // namespace
}  // namespace vk
