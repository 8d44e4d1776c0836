// Banners and their queue, score pop-ups and the stunt notifier, frame by frame.
#include "bombs/notifications.h"

#include <gtest/gtest.h>

#include <map>

#include "../game_fixture.h"
#include "../recording_canvas.h"
#include "base/savedata.h"
#include "board/hero.h"
#include "board/kontroleris.h"
#include "bombs/ruby.h"
#include "runend/victory.h"

namespace vk {
namespace {

using testing::GameWorld;
using testing::PlayBoard;
using testing::played_before;
using testing::RecordingCanvas;

// A run past its entry; t counts the frames run since the last mark().
class Play {
 public:
  // Mode 1 is Classic, 2 Time Trial and 3 combat, as the case tables below name them. The thirty
  // frames get the run past its entry, so the frame numbers in the tests count from the end of
  // this constructor, or from the creation of the object under test.
  explicit Play(int mode = 1, const std::string& save = played_before()) : game(save) {
    game.start_run(mode);
    game.step(30);
  }
  World& world() { return game.world(); }
  kontroleris& ctl() { return *world().first<kontroleris>(); }
  std::vector<notificationer*> banners() { return world().all<notificationer>(); }
  notificationer* banner() { return world().first<notificationer>(); }
  // Calls on_draw directly, without running a frame, so drawing can be checked at an exact moment.
  // The returned reference is to the one shared canvas, and the next draw() clears it: copy
  // anything that has to outlive that call.
  RecordingCanvas& draw(Instance& i) {
    canvas.clear();
    i.on_draw(canvas);
    return canvas;
  }
  // The banner texts drawn this frame.
  std::vector<std::string> banner_texts() {
    // Since on_draw puts a banner's text down twice, one showing banner gives two equal entries
    // here, and a hidden one or one with an empty text gives none.
    std::vector<std::string> out;
    for (notificationer* b : banners())
      for (const auto& t : draw(*b).texts) out.push_back(t.s);
    return out;
  }

  GameWorld game;
  RecordingCanvas canvas;
};

// ---- Banner ----------------------------------------------------------------------------------------

TEST(Notification, TextsByNumber) {
  Play play;
  // The level text is stage plus one, so stage 4 must read "LEVEL 5" for number 24.
  play.ctl().stage = 4;
  const std::map<int, std::string> texts = {
      {1, "1 BOMB PER TURN"},
      {2, "2 BOMBS PER TURN"},
      {3, "MAX 1 LIMONKA"},
      {4, "MAX 2 LIMONKAS"},
      {10, "MAX 8 LIMONKAS"},
      {11, "MAX 9 LIMONKAS"},
      {12, ""},
      {20, ""},
      {21, "LIMONKAS SCORE DOUBLE!"},
      {22, "THE EMPRESS REIGNS!"},
      {23, "TIME'S NEARLY UP!"},
      {24, "LEVEL 5"},
      {25, ""},
      {0, ""},
      {-3, ""},
  };
  // Numbers 3 to 11 give a limit of the number minus two, so 10 reads "MAX 8 LIMONKAS", and 3
  // alone takes the singular. Numbers in the gaps, zero and negatives must give an empty string
  // rather than fail, because callers can queue them: stage 11 raises number 12.
  for (const auto& [number, text] : texts) EXPECT_EQ(notification_text(play.world(), number), text) << number;
}

// The life of a banner with one number: at frame 30 it looks at its queue, finds nothing further
// and arms the leave timer with 50. That runs out at frame 80, which sets finished, and the slide
// out takes 20 frames more, so the banner is gone at frame 100.
TEST(Notification, OneTextSlidesInStaysEightyFramesAndSlidesOut) {
  Play play;
  call_notification(play.world(), 3);
  notificationer& b = *play.banner();
  const double h = b.bar_height;
  EXPECT_EQ(h, play.game.canvas().text_height("notification_font", "M") + 4);
  // The slide follows a quarter sine wave from -h to 0. At progress 0.2 the sine is about 0.309,
  // so the bar starts at about -0.69 of its height, already partly in view.
  EXPECT_NEAR(b.y, -h + std::sin(0.2 * M_PI / 2) * h, 1e-9) << "starts at progress 0.2";
  struct Row {
    int t;
    bool exists;
    int finished;
    int leave_timer;  // frames left on the leave timer, -1 off
  };
  const Row table[] = {{15, true, 0, -1}, {16, true, 0, -1}, {29, true, 0, -1}, {30, true, 0, 50},
                       {79, true, 0, 1},  {80, true, 1, -1}, {99, true, 1, -1}, {100, false, 1, -1}};
  int t = 0;
  for (const Row& row : table) {
    // Rows hold absolute frame numbers and step() takes a count, so the difference is run. The
    // rows must therefore stay in rising order.
    play.game.step(row.t - t);
    t = row.t;
    ASSERT_EQ(play.world().exists<notificationer>(), row.exists) << "t " << t;
    // b refers to the banner itself, so it must not be read once the banner has left the world.
    // The finished and leave_timer values in the last row are there to fill the row and are not
    // compared.
    if (!row.exists) break;
    EXPECT_EQ(b.finished, row.finished) << "t " << t;
    EXPECT_EQ(b.timer[notificationer::timer_leave], row.leave_timer) << "t " << t;
    if (t >= 16 && t < 80) {
      EXPECT_EQ(b.y, 0) << "t " << t;
    }
    if (t == 99) {
      EXPECT_LT(b.y, 0) << "on its way up";
    }
  }
}

// With three numbers the queue is looked at on frames 30, 70 and 110. The first two looks start a
// flip; the third finds the end of the queue and arms the 50-frame leave, which gives the exit at
// 160. A change to the flip interval moves all the later rows.
TEST(Notification, QueuedTextsFlipEveryFortyFrames) {
  Play play;
  for (int n : {24, 3, 4}) call_notification(play.world(), n);
  ASSERT_EQ(play.banners().size(), 1u);
  notificationer& b = *play.banner();
  // The queue ends in a zero, which marks where the numbers stop. New numbers go in before it, and
  // k is the index of the number being shown.
  EXPECT_EQ(b.notification, (std::vector<int>{24, 3, 4, 0}));
  struct Row {
    int t, k;
    // kenshin is how flat the text is, 0 for full height and 1 for fully flat. kenshin_check is
    // the phase: 1 while flattening, 2 while opening up, 0 at rest. On the way back 1 - 4 * 0.24
    // leaves 0.04 at frame 38, and the next step stops at 0 instead of going below it.
    double kenshin;
    int kenshin_check, finished;
  };
  // The squash flattens by 0.2 a frame, the next number comes in flat and unsquashes by 0.24.
  const Row table[] = {
      {29, 0, 0, 0, 0},    {30, 0, 0.2, 1, 0}, {33, 0, 0.8, 1, 0}, {34, 1, 1, 2, 0},   {35, 1, 0.76, 2, 0},
      {38, 1, 0.04, 2, 0}, {39, 1, 0, 0, 0},   {69, 1, 0, 0, 0},   {70, 1, 0.2, 1, 0}, {74, 2, 1, 2, 0},
      {79, 2, 0, 0, 0},    {159, 2, 0, 0, 0},  {160, 2, 0, 0, 1},
  };
  int t = 0;
  for (const Row& row : table) {
    play.game.step(row.t - t);
    t = row.t;
    EXPECT_EQ(b.k, row.k) << "t " << t;
    EXPECT_NEAR(b.kenshin, row.kenshin, 1e-9) << "t " << t;
    EXPECT_EQ(b.kenshin_check, row.kenshin_check) << "t " << t;
    EXPECT_EQ(b.finished, row.finished) << "t " << t;
    if (t == 30) {
      EXPECT_EQ(play.game.sound_count("soft_click"), 1);
    }
  }
  // The click belongs to the start of a flip, not to a text, so three texts make two clicks.
  EXPECT_EQ(play.game.sound_count("soft_click"), 2);
  play.game.step(20);
  EXPECT_FALSE(play.world().exists<notificationer>());
}

TEST(Notification, TextIsWhiteBoldAndSquashedByKenshin) {
  Play play;
  call_notification(play.world(), 22);
  // Frame 20 lies between the end of the slide in and the first look at the queue on frame 30. The
  // bar is therefore at y 0 and nothing else is changing the text's height.
  play.game.step(20);
  notificationer& b = *play.banner();
  // The height drawn is 1 minus kenshin, so 0.4 gives a yscale of 0.6. The width is not part of
  // this check.
  b.kenshin = 0.4;
  const RecordingCanvas& c = play.draw(b);
  ASSERT_EQ(c.texts.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(c.texts[i].s, "THE EMPRESS REIGNS!");
    // The bold look comes from drawing the same text at x 12 and again at 13.
    EXPECT_EQ(c.texts[i].x, 12.0 + static_cast<double>(i));
    EXPECT_EQ(c.texts[i].halign, HAlign::left);
    EXPECT_EQ(c.texts[i].color, kWhite);
    EXPECT_DOUBLE_EQ(c.texts[i].yscale, 0.6);
  }
  ASSERT_EQ(c.sprites.size(), 1u);
  EXPECT_EQ(c.sprites[0].name, "notification_bar");
  EXPECT_EQ(c.sprites[0].y, 0);
  EXPECT_EQ(c.sprites[0].xscale, play.ctl().VIEW_WIDTH) << "as wide as the view";
  EXPECT_EQ(c.sprites[0].yscale, b.bar_height);
}

TEST(Notification, ColoursFollowTheStageScheme) {
  struct Case {
    int bar_color;
    Color banner, popup;
  };
  // Banner and pop-up share a colour in schemes 1, 2, 4 and 5, but differ in 3 and 8. The two
  // columns have to stay separate for that reason.
  const Case cases[] = {{1, {254, 118, 118}, {254, 118, 118}}, {2, {239, 131, 68}, {239, 131, 68}},
                        {3, {234, 187, 0}, {255, 204, 0}},     {4, {76, 217, 100}, {76, 217, 100}},
                        {5, {52, 170, 220}, {52, 170, 220}},   {8, {197, 122, 186}, {201, 192, 249}}};
  for (const Case& c : cases) {
    Play play;
    // The scheme is set before the banner and the pop-up are made, so the expected colours hold
    // whether they are picked at creation or at drawing.
    play.ctl().bar_color = c.bar_color;
    call_notification(play.world(), 1);
    const auto& bar = play.draw(*play.banner()).sprites.at(0);
    EXPECT_EQ(bar.color, c.banner) << c.bar_color;
    EXPECT_DOUBLE_EQ(bar.alpha, 0.7) << c.bar_color;
    tekstas& popup = play.world().create<tekstas>(0, 0);
    popup.skorelis = 5;
    EXPECT_EQ(popup.colour, c.popup) << c.bar_color;
    EXPECT_EQ(play.draw(popup).texts.at(0).color, c.popup) << c.bar_color;
  }
}

TEST(Notification, ANumberRaisedWhileLeavingOpensASecondBanner) {
  Play play;
  call_notification(play.world(), 2);
  // The banner began to leave on frame 80 and will be gone on frame 100. Frame 85 is inside that
  // window, where it still exists but can no longer take numbers.
  play.game.step(85);
  ASSERT_EQ(play.banner()->finished, 1);
  call_notification(play.world(), 23);
  // A snapshot of pointers in order of creation. After the fifteen steps below, the first entry
  // points to a banner that has been removed, so from then on just the second may be used.
  const auto banners = play.banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0]->notification, (std::vector<int>{2, 0})) << "the leaving one takes nothing more";
  EXPECT_EQ(banners[1]->notification, (std::vector<int>{23, 0}));
  // The fresh banner is still open, so this number joins its queue and does not open a third one.
  call_notification(play.world(), 4);
  EXPECT_EQ(banners[1]->notification, (std::vector<int>{23, 4, 0}));
  play.game.step(15);
  ASSERT_EQ(play.banners().size(), 1u) << "the old one finished its exit";
  EXPECT_EQ(play.banner(), banners[1]);
}

TEST(Notification, ALateNumberIsStillShownBeforeTheBannerLeaves) {
  Play play;
  call_notification(play.world(), 21);
  // The look on frame 30 found nothing and armed the leave for frame 80. The next number arrives
  // in between, so the banner has to look at its queue again when the timer runs out.
  play.game.step(50);  // the queue was looked at, the leave is armed
  call_notification(play.world(), 22);
  notificationer& b = *play.banner();
  play.game.step(30);  // t 80: flips instead of leaving
  EXPECT_EQ(b.finished, 0);
  // A flip that starts on frame 80 swaps the number on frame 84, the fifth frame of the squash, so
  // by frame 85 k has moved on.
  play.game.step(5);
  EXPECT_EQ(b.k, 1);
  EXPECT_EQ(play.banner_texts(), (std::vector<std::string>{"THE EMPRESS REIGNS!", "THE EMPRESS REIGNS!"}));
  // The late flip restarts the whole rhythm: flip on 80, next look on 120, leave 50 frames later
  // on 170. Frame 169 is the last one before the exit begins.
  play.game.step(84);  // t 169
  EXPECT_EQ(b.finished, 0);
  play.game.step();
  EXPECT_EQ(b.finished, 1);
}

TEST(Notification, LevelShowsTheStageAtDrawingTime) {
  Play play(2, played_before("highscore_time_trial=800\n"));  // rises at every hundred points, goal 1000
  add_score(play.ctl(), 100);
  play.game.step();
  ASSERT_EQ(play.ctl().stage, 1);
  // A rise queues two numbers, 24 for the level and then the new stage plus one. Stage 1 thus
  // gives 24 and 2, and stage 2 adds 24 and 3 to the same banner. Number 24 carries no level of
  // its own; its text is read from the stage at each drawing.
  EXPECT_EQ(play.banner()->notification, (std::vector<int>{24, 2, 0}));
  EXPECT_EQ(play.banner_texts().at(0), "LEVEL 2");
  add_score(play.ctl(), 100);
  play.game.step();
  ASSERT_EQ(play.ctl().stage, 2);
  ASSERT_EQ(play.banners().size(), 1u);
  EXPECT_EQ(play.banner()->notification, (std::vector<int>{24, 2, 24, 3, 0}));
  EXPECT_EQ(play.banner_texts().at(0), "LEVEL 3") << "the first LEVEL text already names the newer level";
  // The first flip starts 30 frames into the banner's life and the second 40 later, and a flip
  // needs five frames to bring in the next number. After this step k has reached the second 24 and
  // has not yet moved past it.
  play.game.step(30 + 40 + 5);  // the second LEVEL
  EXPECT_EQ(play.banner()->k, 2);
  EXPECT_EQ(play.banner_texts().at(0), "LEVEL 3");
}

TEST(Notification, CombatPastStageTenShowsTheLevelThenAnEmptyBanner) {
  Play play(3);
  // Starting at stage 10 makes the rise queue number 12, one past the last number that has a limit
  // text. The banner must go through it like any other number and draw its bar with no text.
  play.ctl().stage = 10;
  add_score(play.ctl(), 1100);
  play.game.step();
  ASSERT_EQ(play.ctl().stage, 11);
  notificationer& b = *play.banner();
  EXPECT_EQ(b.notification, (std::vector<int>{24, 12, 0}));
  EXPECT_EQ(play.banner_texts().at(0), "LEVEL 12");
  play.game.step(35);
  EXPECT_EQ(b.k, 1);
  const RecordingCanvas& c = play.draw(b);
  EXPECT_TRUE(c.texts.empty());
  EXPECT_EQ(c.sprites.size(), 1u) << "the bar still shows";
}

TEST(Notification, ARankNotificationHidesBannersAndHoldsTheirExit) {
  Play play;
  call_notification(play.world(), 1);
  call_notification(play.world(), 2);
  notificationer& b = *play.banner();
  rank_notification& rank = play.world().create<rank_notification>(0, 0);
  // The box is what makes the two collide. Without this call the banner would be removed on the
  // next frame, as the test after this one shows, and there would be nothing left to observe.
  rank.clear_box();  // it sits elsewhere: only the hiding and the hold are at work
  EXPECT_EQ(b.hidden, 1);
  EXPECT_TRUE(play.draw(b).sprites.empty());
  EXPECT_TRUE(play.draw(b).texts.empty());
  play.game.step(40);
  EXPECT_EQ(b.k, 1) << "the flip goes on";
  EXPECT_EQ(play.game.sound_count("soft_click"), 0) << "without its click";
  // With two numbers the banner would normally start to leave on frame 120: flip on 30, look on
  // 70, then the 50 of the leave timer. Running to frame 240 shows that the exit is held back, not
  // merely late.
  play.game.step(200);
  EXPECT_TRUE(b.alive());
  EXPECT_EQ(b.finished, 0) << "no leaving while the rank notification is up";
  rank.destroy();
  // These frames have to be enough for the held banner to start leaving, yet too few for it to
  // finish, because b is still drawn below.
  play.game.step(30);
  EXPECT_EQ(b.finished, 1);
  EXPECT_TRUE(play.draw(b).sprites.empty()) << "hidden for the rest of its life";
  call_notification(play.world(), 3);
  // The old banner is already leaving, so the number opens a new one. Its hidden flag starts at 0,
  // as the rank notification was gone before it was made.
  ASSERT_EQ(play.banners().size(), 2u);
  EXPECT_EQ(play.banners()[1]->hidden, 0) << "a banner opened later shows";
}

TEST(Notification, ABannerTouchingTheRankNotificationIsRemoved) {
  Play play;
  call_notification(play.world(), 1);
  // The rank notification keeps its box here and overlaps the banner at the top of the view, so
  // one frame is enough to remove the banner.
  play.world().create<rank_notification>(0, 0);
  play.game.step();
  EXPECT_FALSE(play.world().exists<notificationer>());
}

// ---- Score pop-up ----------------------------------------------------------------------------------

TEST(ScorePopup, StartsAtTheHeroAndDriftsAgainstItsLastMove) {
  struct Case {
    const char* what;
    int facing;
    double dx, dy;              // hero's offset from the board's corner
    double start_dx, start_dy;  // the pop-up's start, from the board's corner
    double dir_x, dir_y;
  };
  // Facing is 0 down, 1 left, 2 up and 3 right, and the drift is the opposite direction. A hero
  // who is partly off the side he comes in from is moved by the board's 700 pixels to the side he
  // left: facing down, -40 becomes 660; facing left, 640 becomes -60. An offset of exactly 0 is a
  // normal cell and is not moved.
  const Case cases[] = {
      {"down", 0, 300, 300, 300, 300, 0, -1},
      {"left", 1, 300, 300, 300, 300, 1, 0},
      {"up", 2, 300, 300, 300, 300, 0, 1},
      {"right", 3, 300, 300, 300, 300, -1, 0},
      {"down, wrapping in from the top", 0, 200, -40, 200, 660, 0, -1},
      {"left, wrapping in from the right", 1, 640, 100, -60, 100, 1, 0},
      {"up, wrapping in from the bottom", 2, 100, 650, 100, -50, 0, 1},
      {"right, wrapping in from the left", 3, -60, 400, 640, 400, -1, 0},
      {"right, on the first column", 3, 0, 400, 0, 400, -1, 0},
  };
  for (const Case& c : cases) {
    Play play;
    Hero_object& hero = *play.world().first<Hero_object>();
    const double left = play.ctl().pradziax, top = play.ctl().pradziay;
    hero.x = left + c.dx;
    hero.y = top + c.dy;
    hero.image_index = c.facing;
    // The coordinates passed to create() are far from the hero on purpose: the pop-up must take
    // its start from him and ignore them.
    tekstas& p = play.world().create<tekstas>(play.ctl().VIEW_WIDTH - 150, 0);
    EXPECT_EQ(p.start_x, left + c.start_dx) << c.what;
    EXPECT_EQ(p.start_y, top + c.start_dy) << c.what;
    EXPECT_EQ(p.direction_x, c.dir_x) << c.what;
    EXPECT_EQ(p.direction_y, c.dir_y) << c.what;
  }
}

TEST(ScorePopup, FollowsTheVictorySweeperAndDriftsUp) {
  Play play;
  // The hero from the run is not removed by this test, so the pop-up has to prefer the sweeper's
  // position when there is one.
  play.world().create<Hero_victorious>(400, 532);
  tekstas& p = play.world().create<tekstas>(0, 0);
  EXPECT_EQ(p.start_x, 400);
  EXPECT_EQ(p.start_y, 532);
  EXPECT_EQ(p.direction_x, 0);
  EXPECT_EQ(p.direction_y, -1);
}

TEST(ScorePopup, DriftsTwoPixelsAFrameAndFadesFromFrameThirteen) {
  Play play;
  Hero_object& hero = *play.world().first<Hero_object>();
  // Facing down fixes the drift as upwards, which the y check at the end relies on.
  hero.image_index = 0;
  tekstas& p = play.world().create<tekstas>(0, 0);
  p.skorelis = 14;
  // The opacity stays at 0.75 through frame 12 and then loses 0.05 a frame: 0.75 - 14 * 0.05
  // leaves 0.05 on frame 26. The next step reaches zero and removes the pop-up.
  const std::map<int, double> alpha = {{1, 0.75}, {12, 0.75}, {13, 0.7}, {14, 0.65}, {25, 0.1}, {26, 0.05}};
  for (int t = 1; t <= 26; ++t) {
    play.game.step();
    ASSERT_TRUE(p.alive()) << "t " << t;
    // moving_speed is the distance covered so far, not a rate: 2 after the first frame and 52
    // after the twenty-sixth.
    EXPECT_EQ(p.moving_speed, 2 * t);
    const auto row = alpha.find(t);
    if (row != alpha.end()) {
      EXPECT_NEAR(p.disappearing, row->second, 1e-12) << "t " << t;
    }
  }
  const RecordingCanvas& c = play.draw(p);
  ASSERT_EQ(c.texts.size(), 2u);
  EXPECT_EQ(c.texts[0].s, "+14");
  EXPECT_EQ(c.texts[0].halign, HAlign::center);
  // A cell is 100 pixels wide, so adding 50 puts the centred text in its middle.
  EXPECT_EQ(c.texts[0].x, p.start_x + 50);
  EXPECT_EQ(c.texts[0].y, p.start_y + 50 - 52) << "centred in the cell, 26 frames of drift up";
  EXPECT_EQ(c.texts[1].x - c.texts[0].x, 0.5);
  EXPECT_NEAR(c.texts[0].alpha, 0.05, 1e-12);
  play.game.step();
  EXPECT_FALSE(play.world().exists<tekstas>()) << "removed at frame 27";
}

TEST(ScorePopup, ADefuseDuringARightwardWrapShowsOverTheLastColumnDriftingLeft) {
  PlayBoard b;
  b.put_hero(6, 3);
  b.bomb<Bobomb>(0, 3, 6);
  // The hero steps right from the last column and comes in at the first, where the bomb is. He
  // meets it while still partly off the left edge, so the pop-up starts 700 pixels further right,
  // over the column he came from.
  b.swipe_and_hold(40, 0);
  b.lift();
  // The frame of the defuse is not fixed, so the loop stops as soon as the pop-up appears. The
  // limit of four keeps a missing one from looping on, and the assertion below then reports it.
  for (int i = 0; i < 4 && !b.world().exists<tekstas>(); ++i) b.step();
  ASSERT_TRUE(b.world().exists<tekstas>());
  const tekstas& p = *b.world().first<tekstas>();
  EXPECT_GE(p.start_x, b.cell(6, 3).x) << "over the last column";
  EXPECT_LT(p.start_x, b.cell(6, 3).x + 100);
  EXPECT_EQ(p.start_y, b.cell(6, 3).y);
  EXPECT_EQ(p.direction_x, -1);
  EXPECT_EQ(p.skorelis, 6);
}

// ---- Stunt notifier --------------------------------------------------------------------------------

std::string stunt_text(Play& play, stunt_notifier& s) {
  // The label and the number are separate texts because the number is scaled on its own. Joined in
  // drawing order they give, for instance, "BONUS: " and "+30" as one string.
  std::string out;
  for (const auto& t : play.draw(s).texts) out += t.s;
  return out;
}

TEST(StuntNotifier, FramesOfItsLife) {
  for (const int special : {0, 1}) {
    Play play(1, played_before("highscore_adventure=1000\n"));  // GENERAL: stunts pay
    play.ctl().stunts = 2;
    stunt_notifier& s = play.world().create<stunt_notifier>(play.ctl().pradziax + 20, 1400);
    s.special_placement = special;
    ASSERT_EQ(s.stunts_enabled, 1);
    const double before = play.game.globals().skoras;
    struct Row {
      int t;
      int clicks;
      double added, number_scale;
    };
    // The click comes on frame 15 and the payment on frame 30: two stunts at ten points each make
    // 20. From there the number grows by 0.2 a frame to 2 on frame 34, holds through 37, and
    // shrinks by 0.2 a frame to 1 on frame 42.
    const Row table[] = {{14, 0, 0, 1},  {15, 1, 0, 1},    {29, 1, 0, 1},  {30, 1, 20, 1.2}, {34, 1, 20, 2},
                         {37, 1, 20, 2}, {38, 1, 20, 1.8}, {42, 1, 20, 1}, {69, 1, 20, 1}};
    int t = 0;
    for (const Row& row : table) {
      play.game.step(row.t - t);
      t = row.t;
      EXPECT_EQ(play.game.sound_count("digital_click"), row.clicks) << "t " << t;
      EXPECT_EQ(play.game.globals().skoras - before, row.added) << "t " << t;
      EXPECT_NEAR(s.number_scale, row.number_scale, 1e-9) << "t " << t;
      // Set to 1.3; the controller's step of the same frame has lowered it once.
      if (t == 30) {
        EXPECT_NEAR(play.ctl().score_scale, 1.25, 1e-9) << "t " << t;
      }
    }
    // Taken on frame 69, while the notifier rests, so that the larger x on frame 84 proves a move
    // to the right.
    const double rest_offset = play.draw(s).texts.at(0).x;
    play.game.step(15);  // t 84: on its way out
    EXPECT_GT(play.draw(s).texts.at(0).x, rest_offset);
    // The special placement lengthens the life by 15 frames at its end; the rows above hold for
    // both placements.
    const int life = special ? 115 : 100;
    play.game.step(life - 1 - 84);
    EXPECT_TRUE(s.alive()) << special;
    play.game.step();
    EXPECT_FALSE(play.world().exists<stunt_notifier>()) << special;
  }
}

// The number swells to twice its size after the label, never back over it.
TEST(StuntNotifier, TheSwollenNumberKeepsClearOfItsLabel) {
  for (const double best : {700.0, 1500.0}) {  // "STUNTS: 12", "BONUS: +100"
    Play play(1, played_before(testing::ini_line("highscore_adventure", best)));
    play.ctl().stunts = 12;
    stunt_notifier& s = play.world().create<stunt_notifier>(0, 1400);
    // Frame 34 is the first with the number at twice its size, which is when it comes closest to
    // the label.
    play.game.step(34);
    ASSERT_NEAR(s.number_scale, 2, 1e-9);
    RecordingCanvas& c = play.draw(s);
    ASSERT_EQ(c.texts.size(), 2u);
    const auto& label = c.texts[0];
    const auto& number = c.texts[1];
    ASSERT_EQ(label.halign, HAlign::left);
    const double label_right = label.x + c.text_width(label.font, label.s);
    // The canvas measures text unscaled, so the width has to be multiplied by xscale. The left
    // edge then depends on the alignment, and all three are handled so that the test checks the
    // gap and not the way the number is anchored.
    const double number_w = c.text_width(number.font, number.s) * number.xscale;
    const double number_left = number.halign == HAlign::left     ? number.x
                               : number.halign == HAlign::center ? number.x - number_w / 2
                                                                 : number.x - number_w;
    EXPECT_GE(number_left, label_right - 1e-9) << label.s << number.s;
    EXPECT_LE(number_left + number_w, play.ctl().VIEW_WIDTH - 20) << "inside the box";
  }
}

TEST(StuntNotifier, SlidesInFromTheRightAndShowsTheBoxOnlyInItsNormalPlace) {
  Play play;
  stunt_notifier& s = play.world().create<stunt_notifier>(0, 1400);
  auto box = play.draw(s).sprites_named("stunt_box");
  ASSERT_EQ(box.size(), 1u);
  // It starts 1000 pixels to the right of its resting x of 20, and by frame 34 the slide in is
  // over.
  EXPECT_EQ(box[0].x, 20 + 1000);
  play.game.step(34);
  box = play.draw(s).sprites_named("stunt_box");
  EXPECT_NEAR(box.at(0).x, 20, 1e-9) << "in place";
  EXPECT_EQ(box.at(0).xscale, play.ctl().VIEW_WIDTH - 40) << "across the view";
  // The flag is changed on a living notifier and drawn without a step in between, so the placement
  // must be read at drawing time.
  s.special_placement = 1;
  EXPECT_TRUE(play.draw(s).sprites_named("stunt_box").empty());
  EXPECT_GT(play.draw(s).texts.at(0).y, stunt_notifier::kRestY) << "lower";
}

TEST(StuntNotifier, BonusFromRankGeneralAndTheTextItShows) {
  struct Case {
    const char* what;
    int mode;
    const char* best_key;
    double best, start;
    int stunts;
    bool hero_dies;
    double added;
    std::string text;
    bool new_best_written;
  };
  // The bonus is ten points a stunt, at most 100, so 12 stunts pay 100 and not 120. A new best is
  // stored when the paid score passes the old one: 990 + 30 gives 1020 against 1000. Combat is
  // ranked by the Time Trial best but must not change it.
  const Case cases[] = {
      {"Classic below GENERAL", 1, "highscore_adventure", 700, 690, 3, false, 0, "STUNTS: 3", false},
      {"Classic GENERAL", 1, "highscore_adventure", 1000, 0, 3, false, 30, "BONUS: +30", false},
      {"bonus capped at 100", 1, "highscore_adventure", 1500, 0, 12, false, 100, "BONUS: +100", false},
      {"Classic GENERAL, a new best", 1, "highscore_adventure", 1000, 990, 3, false, 30, "BONUS: +30", true},
      {"Time Trial GENERAL, a new best", 2, "highscore_time_trial", 500, 490, 4, false, 40, "BONUS: +40", true},
      {"combat pays but keeps the best", 3, "highscore_time_trial", 500, 490, 4, false, 40, "BONUS: +40", false},
      {"the hero died", 1, "highscore_adventure", 1000, 990, 3, true, 0, "MEDIOCRE!", false},
  };
  for (const Case& c : cases) {
    Play play(c.mode, played_before(testing::ini_line(c.best_key, c.best)));
    play.game.globals().skoras = c.start;
    play.ctl().stunts = c.stunts;
    stunt_notifier& s = play.world().create<stunt_notifier>(0, 1400);
    // The hero goes after the notifier is made and before the payment on frame 30, so his absence
    // has to be noticed during the notifier's life, not at its creation.
    if (c.hero_dies) play.world().destroy_all<Hero_object>();
    play.game.step(30);
    EXPECT_EQ(play.game.globals().skoras, c.start + c.added) << c.what;
    EXPECT_EQ(stunt_text(play, s), c.text) << c.what;
    const double stored = play.game.stored("score_section", c.best_key);
    EXPECT_EQ(stored, c.new_best_written ? c.start + c.added : c.best) << c.what;
    if (c.mode == 3) {
      // In combat the best held in memory has to stay as it was too, not just the stored one: 490
      // + 40 is above 500 and would otherwise replace it.
      EXPECT_EQ(play.game.globals().highscoras, c.best) << c.what;
    }
  }
}

}  // namespace
}  // namespace vk
