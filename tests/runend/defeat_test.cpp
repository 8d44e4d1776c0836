// The defeat: its frame table from the hero's death to the results screen, the skin-coloured burst and
// the out-of-time clock.
#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "base/covers.h"
#include "base/depths.h"

namespace vk {
namespace {

using namespace testing;

// Every test gets a new game whose hero has just been destroyed. That moment is frame 0, so the
// first step(n) in a test lands on frame n.
struct DefeatTest : ::testing::Test {
  GameWorld game{past_tutorial()};
  void SetUp() override {
    game.start_run(1);
    game.step_past_entry();
    kill_hero(game);
  }
  World& w() { return game.world(); }
};

TEST_F(DefeatTest, FrameTableFromTheDeathToTheResultsScreen) {
  // Frames counted from the hero's destruction (frame 0).
  struct Row {
    int frame;
    bool defeated, dimmer, results;
  };
  // The rows stand on both sides of each change: the dimmer comes between 22 and 23, the results
  // between 37 and 38, and the defeat leaves between 57 and 58, so it overlaps the results screen
  // for 20 frames.
  const Row rows[] = {{1, true, false, false}, {18, true, false, false}, {22, true, false, false},
                      {23, true, true, false}, {37, true, true, false},  {38, true, true, true},
                      {57, true, true, true},  {58, false, true, true},  {70, false, true, true}};
  int at = 0;
  for (const Row& r : rows) {
    // Steps only the difference from the row before, so the rows must stay in rising order.
    game.step(r.frame - at);
    at = r.frame;
    EXPECT_EQ(w().exists<defeated>(), r.defeated) << "frame " << r.frame;
    EXPECT_EQ(w().exists<shader_object>(), r.dimmer) << "frame " << r.frame;
    EXPECT_EQ(w().exists<Replay>(), r.results) << "frame " << r.frame;
    if (r.frame == 18) {
      EXPECT_EQ(w().first<defeated>()->active, 0);
    }
  }
}

TEST_F(DefeatTest, StandsAtTheCellCentreAndIsNeverSeen) {
  // The centre lies 350 px in from the left edge pradziax and from the top at 332, which gives y =
  // 682.
  const defeated* d = w().first<defeated>();
  EXPECT_EQ(d->x, w().first<kontroleris>()->pradziax + 350);
  EXPECT_EQ(d->y, 332 + 350);
  EXPECT_EQ(d->sprite_index, "al_vulk_general");
  game.step();
  RecordingCanvas canvas;
  // Drawn directly into a recorder: the object has a sprite, yet its own drawing puts none on the
  // canvas, and its alpha is below zero after one frame.
  w().first<defeated>()->on_draw(canvas);
  EXPECT_TRUE(canvas.sprites.empty());
  EXPECT_LT(w().first<defeated>()->image_alpha, 0);
}

TEST_F(DefeatTest, BurstIsAShortStreamInThreeSystemsAboveTheBoard) {
  Globals& g = game.globals();
  Particles& p = w().particles();
  // The handles must be valid before depths and counts are asked of them. Smaller depths lie in
  // front, so Sname2 covers the other two.
  ASSERT_TRUE(p.system_exists(g.Sname) && p.system_exists(g.Sname1) && p.system_exists(g.Sname2));
  EXPECT_EQ(p.system_depth(g.Sname), -50);
  EXPECT_EQ(p.system_depth(g.Sname1), -51);
  EXPECT_EQ(p.system_depth(g.Sname2), -52);
  // Frame 0: one frame's stream of each emitter; emitter 3 streams one frame longer.
  EXPECT_EQ(p.particle_count(g.Sname), 30u);
  EXPECT_EQ(p.particle_count(g.Sname1), 5u);
  EXPECT_EQ(p.particle_count(g.Sname2), 5u);
  game.step(1);
  EXPECT_EQ(p.particle_count(g.Sname), 30u);
  EXPECT_EQ(p.particle_count(g.Sname1), 5u);
  // The third emitter's second batch makes 5 + 5 = 10; the other two have stopped. Five frames
  // later the count is still 10, so nothing streams on.
  EXPECT_EQ(p.particle_count(g.Sname2), 10u);
  game.step(5);
  EXPECT_EQ(p.particle_count(g.Sname2), 10u);
  // Every particle lives exactly 34 frames.
  game.step(33 - 6);
  // The steps so far are 1 + 5 + 27 = 33, the last frame with the whole burst alive. One more
  // frame must empty all three systems.
  EXPECT_EQ(p.particle_count(g.Sname), 30u);
  game.step(1);
  EXPECT_EQ(p.particle_count(g.Sname), 0u);
  EXPECT_EQ(p.particle_count(g.Sname1), 0u);
  EXPECT_EQ(p.particle_count(g.Sname2), 0u);
}

TEST_F(DefeatTest, TheThreeTypesDifferOnlyInColour) {
  Particles& p = w().particles();
  const defeated& d = *w().first<defeated>();
  // These are copies, so the colour written to one in the loop below leaves the game's own types
  // alone.
  const ParticleType a = *p.type(d.particle1), b = *p.type(d.particle2), c = *p.type(d.particle3);
  EXPECT_EQ(a.sprite, "pt_square");
  EXPECT_EQ(a.size_min, 0.2);
  EXPECT_EQ(a.size_max, 0.3);
  EXPECT_EQ(a.speed_min, 20);
  EXPECT_EQ(a.speed_max, 25);
  EXPECT_EQ(a.speed_incr, -0.01);
  // The directions fan out 40 degrees to each side of 90, straight against the gravity at 270, so
  // the pieces are thrown up and then pulled back down.
  EXPECT_EQ(a.dir_min, 50);
  EXPECT_EQ(a.dir_max, 130);
  EXPECT_EQ(a.gravity, 2.5);
  EXPECT_EQ(a.gravity_dir, 270);
  EXPECT_EQ(a.alpha_start, 1);
  EXPECT_EQ(a.alpha_mid, 1);
  EXPECT_EQ(a.alpha_end, 0);
  // Equal limits leave no spread, which is why the burst can vanish in a single frame.
  EXPECT_EQ(a.life_min, 34);
  EXPECT_EQ(a.life_max, 34);
  EXPECT_FALSE(a.additive);
  for (ParticleType t : {b, c}) {
    t.color = a.color;
    EXPECT_EQ(t.size_min, a.size_min);
    EXPECT_EQ(t.speed_incr, a.speed_incr);
    EXPECT_EQ(t.dir_max, a.dir_max);
    EXPECT_EQ(t.orient_incr, a.orient_incr);
    EXPECT_EQ(t.life_max, a.life_max);
  }
  // The default skin 13 is what a new player wears (skin_is 12 is never worn, so it reads as 13).
  EXPECT_EQ(a.color, (Color{255, 255, 255}));
  EXPECT_EQ(b.color, (Color{239, 131, 68}));
  EXPECT_EQ(c.color, (Color{46, 50, 53}));
}

TEST_F(DefeatTest, DestructionTakesItsParticlesAlong) {
  Globals& g = game.globals();
  const defeated& d = *w().first<defeated>();
  // The ids are copied before the step because the object holding them is gone at frame 58 and the
  // globals are reset to 0 by then. Reading them afterwards would test nothing.
  const int types[] = {d.particle1, d.particle2, d.particle3};
  const int systems[] = {g.Sname, g.Sname1, g.Sname2};
  game.step(58);
  ASSERT_FALSE(w().exists<defeated>());
  for (int t : types) EXPECT_FALSE(w().particles().type_exists(t));
  for (int s : systems) EXPECT_FALSE(w().particles().system_exists(s));
  // Zeroed as well as destroyed, so no global keeps the number of a system that no longer exists.
  EXPECT_EQ(g.Sname, 0);
  EXPECT_EQ(g.Sname1, 0);
  EXPECT_EQ(g.Sname2, 0);
}

TEST(DefeatColours, BySkinWithAnythingUnwornReadingAsTheDefaultSkin) {
  struct Case {
    int skin;
    Color c1, c2, c3;
  };
  // The first six rows are skins with an entry of their own. The last four, 12, 999, -1 and 3,
  // must all give the colours of 13, so an odd number from a save still finds a burst.
  const Case cases[] = {
      {4, {255, 222, 0}, {134, 122, 44}, {255, 255, 0}},   {7, {64, 102, 187}, {255, 55, 55}, {64, 102, 187}},
      {11, {61, 64, 77}, {239, 99, 56}, {46, 50, 53}},     {13, {255, 255, 255}, {239, 131, 68}, {46, 50, 53}},
      {17, {237, 0, 0}, {46, 50, 53}, {46, 50, 53}},       {20, {246, 222, 88}, {150, 0, 10}, {198, 219, 255}},
      {12, {255, 255, 255}, {239, 131, 68}, {46, 50, 53}}, {999, {255, 255, 255}, {239, 131, 68}, {46, 50, 53}},
      {-1, {255, 255, 255}, {239, 131, 68}, {46, 50, 53}}, {3, {255, 255, 255}, {239, 131, 68}, {46, 50, 53}},
  };
  for (const Case& k : cases) {
    const auto c = defeat_colors(k.skin);
    EXPECT_EQ(c[0], k.c1) << "skin " << k.skin;
    EXPECT_EQ(c[1], k.c2) << "skin " << k.skin;
    EXPECT_EQ(c[2], k.c3) << "skin " << k.skin;
  }
}

TEST(DefeatColours, AWornSkinColoursTheBurst) {
  GameWorld game(past_tutorial());
  game.start_run(1);
  game.step_past_entry();
  // Set before the hero is destroyed, because the defeat takes its sprite and particle colours
  // from the skin worn at that moment.
  game.globals().skin_is = 15;
  kill_hero(game);
  const defeated& d = *game.world().first<defeated>();
  EXPECT_EQ(d.sprite_index, "icynogg_general");
  EXPECT_EQ(game.world().particles().type(d.particle1)->color, (Color{1, 255, 255}));
  EXPECT_EQ(game.world().particles().type(d.particle3)->color, (Color{0, 131, 140}));
}

TEST(GameOverClock, GrowsFrom1To4Point2In16FramesThenFadesOver8) {
  GameWorld game(past_tutorial());
  game.start_run(2);
  game_over_clock& clock = game.world().create<game_over_clock>(400, 700);
  EXPECT_EQ(clock.game_over_alpha, 0.77);
  EXPECT_EQ(clock.sprite_index, "clock_over_spr");
  game.step(16);
  // The timer gains 2 a frame, so 16 frames make 32. A scale of 4.2 then means an increase of 0.1
  // for each count: 1 + 32 * 0.1.
  EXPECT_EQ(clock.game_over_timer, 32);
  EXPECT_DOUBLE_EQ(1 + clock.game_over_timer * clock.game_over_increase, 4.2);
  EXPECT_EQ(clock.game_over_alpha, 0.77);
  game.step(1);
  // The fade takes 0.1 a frame, starting only after the growth. Seven steps leave 0.77 - 0.7 =
  // 0.07 and the clock still stands; the eighth would go below zero, and it is gone.
  EXPECT_DOUBLE_EQ(clock.game_over_alpha, 0.67);
  game.step(6);
  ASSERT_TRUE(game.world().exists<game_over_clock>());
  game.step(1);
  EXPECT_FALSE(game.world().exists<game_over_clock>());
}

}  // namespace
}  // namespace vk
