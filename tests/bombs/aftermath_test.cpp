// Growing and defuse animations, the warning markers' pulse and life, the particle types, and the
// dump of every object of the bomb family.
#include <gtest/gtest.h>

#include <cmath>

#include "../game_fixture.h"
#include "bombs/particle_bursts.h"

namespace vk {
namespace {

using testing::PlayBoard;

// The scales list holds one value per frame, so its length sets the expected lifetime: the two
// bomb kinds have 9 entries and must be gone on step 10, the empress has 15 and goes on step 16.
TEST(GrowingAnimation, ScalesThenGoes) {
  struct Case {
    const char* kind;
    std::vector<double> scales;
  };
  // The divisor changes after frame 4, from 14 to 16, so the scale goes from 4/14 = 0.286 to 5/16
  // = 0.3125. The other two kinds switch from eighths to tenths at the same frame, which is why
  // 0.5 appears twice: 4/8, then 5/10.
  std::vector<double> empress;
  for (int i = 1; i <= 4; ++i) empress.push_back(i / 14.0);
  for (int i = 5; i <= 15; ++i) empress.push_back(i / 16.0);
  const Case cases[] = {{"bombgr", {0.125, 0.25, 0.375, 0.5, 0.5, 0.6, 0.7, 0.8, 0.9}},
                        {"lemonkagr", {0.125, 0.25, 0.375, 0.5, 0.5, 0.6, 0.7, 0.8, 0.9}},
                        {"empress_gr", empress}};
  for (const Case& c : cases) {
    PlayBoard board = PlayBoard::bombs_alone();
    const InstanceId id = board.put(c.kind, 2, 2)->id();
    for (std::size_t i = 0; i < c.scales.size(); ++i) {
      board.step();
      // Looked up by id on each frame, because the object removes itself and a pointer kept across
      // steps could outlive it.
      auto* g = board.world().find<growing_animation>(id);
      ASSERT_NE(g, nullptr) << c.kind << " frame " << i + 1;
      EXPECT_NEAR(g->scale(), c.scales[i], 1e-12) << c.kind << " frame " << i + 1;
    }
    // One step past the last listed scale ends the animation. The check is by type, so it would
    // also catch a second growing_animation left behind.
    board.step();
    EXPECT_FALSE(board.world().exists<growing_animation>()) << c.kind;
  }
}

TEST(DefuseAnimation, FadesInTwoPartsOrOne) {
  struct Case {
    const char* kind;
    int frames;
    bool two_part;
  };
  for (const Case& c :
       {Case{"defused_bomb", 12, true}, Case{"defused_lemonka", 12, true}, Case{"defused_empress", 20, false}}) {
    PlayBoard board = PlayBoard::bombs_alone();
    const InstanceId id = board.put(c.kind, 2, 2)->id();
    // The countdown is already 1 before any step, so the checks come before board.step() and the
    // loop makes frames - 1 steps. With 12 frames, n runs from 1 to 11 and the object is gone
    // after the 11th step.
    for (int n = 1; n < c.frames; ++n) {
      auto* d = board.world().find<defuse_animation>(id);
      ASSERT_NE(d, nullptr) << c.kind << " at " << n;
      EXPECT_EQ(d->countdown, n);
      // In the two-part fade the first six values use a longer divisor, so alpha drops sharply
      // between the parts: n = 6 gives 1 - 6/17 = 0.647 and n = 7 gives 1 - 7/12 = 0.417. The
      // one-part fade is a straight line down to 1 - 19/20 = 0.05.
      const double expected = (c.two_part && n < 7) ? 1 - n / (c.frames + 5.0) : 1 - n / static_cast<double>(c.frames);
      EXPECT_NEAR(d->alpha(), expected, 1e-12) << c.kind << " at " << n;
      board.step();
    }
    EXPECT_EQ(board.world().find<defuse_animation>(id), nullptr) << c.kind << " lasts " << c.frames << " frames";
  }
}

TEST(WarningMarker, PulsesEverySixteenFrames) {
  PlayBoard board = PlayBoard::bombs_alone();
  auto& m = board.put<bomb_marker>(1, 1);
  // One pulse is eight frames down to 2 and eight back up to 10. The 17th entry shows the next
  // pulse starting to fall.
  const int alphas[] = {9, 8, 7, 6, 5, 4, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9};
  for (int f = 0; f < 17; ++f) {
    board.step();
    EXPECT_EQ(m.alpha_tenths, alphas[f]) << "frame " << f + 1;
    // The pulse is counted on frame 16 (f = 15), the frame in which alpha is back at 10, and not
    // on the frame after it.
    EXPECT_EQ(m.animation_count, f >= 15 ? 1 : 0) << "frame " << f + 1;
  }
  EXPECT_EQ(m.animation_mode, 1);
}

TEST(WarningMarker, LivesSeventyTwoFramesOnceTheTutorialIsOver) {
  struct Case {
    int tutorialstep;
    bool hero;
    bool expires;
  };
  // With a hero, the marker expires at step 7 but stays at steps 3 and 6. The last case repeats
  // step 6 without a hero and expects it to expire, so the tutorial holds the marker only through
  // a living hero.
  for (const Case& c : {Case{7, true, true}, Case{6, true, false}, Case{3, true, false}, Case{6, false, true}}) {
    PlayBoard board = PlayBoard::bombs_alone();
    // Set before the hero may be destroyed on the next line, since the field lives on the hero
    // itself.
    board.hero().tutorialstep = c.tutorialstep;
    if (!c.hero) board.hero().destroy();
    const InstanceId id = board.put<bomb_marker>(1, 1).id();
    auto marker = [&] { return board.world().find<bomb_marker>(id); };
    // Four pulses of 16 frames end on frame 64, so 63 steps stop just short of the fourth. That
    // frame arms timer_expire with 8, and 64 + 8 gives the 72 frames of the test's name.
    board.step(63);
    EXPECT_EQ(marker()->animation_count, 3);
    board.step();
    EXPECT_EQ(marker()->animation_count, 4);
    EXPECT_EQ(marker()->timer[bomb_marker::timer_expire], 8);
    board.step(7);
    EXPECT_NE(marker(), nullptr);
    board.step();
    EXPECT_EQ(marker() != nullptr, !c.expires) << "tutorialstep " << c.tutorialstep << (c.hero ? "" : " without hero");
    if (!c.expires) {
      // A long extra run shows that the marker really stays and was not just a few frames late to
      // expire.
      board.step(200);
      EXPECT_NE(marker(), nullptr);
    }
  }
}

TEST(WarningMarker, HollowOverABombOnlyWhileTheHeroExists) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(2, 2, 5);
  // No step runs between put and the check, so the sprite must be chosen at creation.
  EXPECT_EQ(board.put<bomb_marker>(2, 2).sprite_index, "dis_marker_empty");
  EXPECT_EQ(board.put<bomb_marker>(3, 2).sprite_index, "bomb_marker_sprite");
  board.hero().destroy();
  // Same cell and same bomb as the first marker, so the missing hero is the only difference that
  // can bring back the ordinary sprite.
  EXPECT_EQ(board.put<bomb_marker>(2, 2).sprite_index, "bomb_marker_sprite");
}

TEST(LeftTrace, PlaysOnceThenGoes) {
  PlayBoard board = PlayBoard::bombs_alone();
  const InstanceId id = board.world().create<left_trace>(200, 800).id();
  // Stops one frame short of the full length, so the two checks pin the end to exactly kFrames
  // steps.
  board.step(left_trace::kFrames - 1);
  EXPECT_NE(board.world().find<left_trace>(id), nullptr);
  board.step();
  EXPECT_EQ(board.world().find<left_trace>(id), nullptr);
}

// ---- Particle types --------------------------------------------------------------------------------

TEST(BurstParticles, SystemsAndTypesAsListed) {
  PlayBoard board = PlayBoard::bombs_alone();
  bomb_bursts_system_create(board.ctl());  // a second call replaces the first set
  // A reference, so the ids read below are those left by the second create call.
  const Globals& g = board.globals();
  Particles& p = board.world().particles();
  EXPECT_EQ(p.system_depth(g.bomb_bursts), -20);
  EXPECT_EQ(p.system_depth(g.ruby_bursts), -50);
  struct Burst {
    int id;
    Color color;
    double speed_min, speed_max, speed_incr;
    int life_min, life_max;
  };
  // Only colour, speed and life differ between these six types; the other properties are checked
  // against shared constants in the loop. Each kind has a pair whose first type has the wider
  // speed range, 30 to 35 against a fixed 30.
  const Burst bursts[] = {
      {g.pobomb_burst_1, {130, 137, 137}, 30, 35, -5, 9, 14}, {g.pobomb_burst_2, {56, 67, 67}, 30, 30, -4, 9, 14},
      {g.lemonka_burst_1, {62, 151, 29}, 30, 35, -5, 12, 15}, {g.lemonka_burst_2, {48, 106, 15}, 30, 30, -4, 12, 15},
      {g.empress_burst_1, {85, 10, 10}, 30, 35, -5, 19, 20},  {g.empress_burst_2, {255, 67, 67}, 30, 30, -4, 19, 20},
  };
  for (const Burst& b : bursts) {
    const ParticleType* t = p.type(b.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->sprite, "pt_square");
    EXPECT_EQ(t->size_min, 0.2);
    EXPECT_EQ(t->size_max, 0.2);
    EXPECT_EQ(t->size_incr, 0);
    EXPECT_EQ(t->color, b.color);
    EXPECT_EQ(t->alpha_start, 0.2);
    EXPECT_EQ(t->alpha_end, 1);
    EXPECT_EQ(t->speed_min, b.speed_min);
    EXPECT_EQ(t->speed_max, b.speed_max);
    EXPECT_EQ(t->speed_incr, b.speed_incr);
    EXPECT_EQ(t->dir_min, 0);
    EXPECT_EQ(t->dir_max, 359);
    EXPECT_EQ(t->gravity, 1);
    EXPECT_EQ(t->gravity_dir, 270);
    EXPECT_EQ(t->orient_max, 359);
    EXPECT_EQ(t->orient_incr, 5);
    EXPECT_TRUE(t->orient_relative);
    EXPECT_FALSE(t->additive);
    EXPECT_EQ(t->life_min, b.life_min);
    EXPECT_EQ(t->life_max, b.life_max);
  }
  const ParticleType* ruby = p.type(g.ruby_particle);
  ASSERT_NE(ruby, nullptr);
  EXPECT_EQ(ruby->sprite, "ruby_particle_sprite");
  EXPECT_EQ(ruby->speed_min, 40);
  EXPECT_EQ(ruby->speed_incr, -0.1);
  EXPECT_EQ(ruby->dir_min, 90);
  // Equal limits leave no spread: each ruby particle starts in direction 90. The sparkly burst
  // below spreads 15 degrees to either side of it, 75 to 105.
  EXPECT_EQ(ruby->dir_max, 90);
  EXPECT_EQ(ruby->gravity, 3);
  EXPECT_FALSE(ruby->orient_relative);
  EXPECT_EQ(ruby->life_max, 25);
  const ParticleType* sparkly = p.type(g.sparkly_burst);
  ASSERT_NE(sparkly, nullptr);
  // The extra parentheses are needed because the preprocessor would split the macro argument at
  // the commas inside the braces.
  EXPECT_EQ(sparkly->color, (Color{255, 0, 0}));
  EXPECT_EQ(sparkly->size_min, 0.1);
  EXPECT_EQ(sparkly->size_max, 0.2);
  EXPECT_EQ(sparkly->alpha_mid, 1);
  EXPECT_EQ(sparkly->alpha_end, 0);
  EXPECT_EQ(sparkly->dir_min, 75);
  EXPECT_EQ(sparkly->dir_max, 105);
  EXPECT_EQ(sparkly->gravity, 2);
  const ParticleType* sparkly1 = p.type(g.sparkly_burst1);
  ASSERT_NE(sparkly1, nullptr);
  EXPECT_EQ(sparkly1->speed_min, 7);
  EXPECT_EQ(sparkly1->speed_max, 9);
  EXPECT_EQ(sparkly1->gravity, 0.5);
  EXPECT_EQ(sparkly1->life_min, 15);
  EXPECT_EQ(sparkly1->life_max, 30);
}

TEST(BurstParticles, BlastParticlesLiveTheirListedLives) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Empress>(3, 3, 0);
  board.step(4);  // T+3: the blast
  const int bursts = board.globals().bomb_bursts;
  // Proves that the blast emitted something; without it the zero count below could pass on a
  // system that was never used.
  EXPECT_GT(board.world().particles().particle_count(bursts), 0u);
  board.step(20);
  EXPECT_EQ(board.world().particles().particle_count(bursts), 0u) << "the longest life is 20 frames";
}

// ---- Dump --------------------------------------------------------------------------------------

TEST(Dump, EveryObjectShowsItsFields) {
  PlayBoard board = PlayBoard::bombs_alone();
  board.bomb<Bobomb>(0, 0, 1);
  board.bomb<Lemonka>(3, 3, 5);
  board.bomb<Empress>(6, 6, 5);
  board.world().create<left_trace>(10, 10);
  for (const char* kind : {"defused_bomb", "defused_lemonka", "defused_empress"}) board.put(kind, 1, 6);
  board.step();
  // Added a step later and three columns away from the first Bobomb. Its block covers columns 2 to
  // 4, so the blast leaves the bombs at (0,0) and (3,3) with their countdowns of 1 and 5.
  board.bomb<Bobomb>(3, 0, 0);
  // The run totals six steps, fewer than the 10 frames of a growing bomb and the 12 of a defuse
  // animation, so those short-lived objects are still there to be dumped.
  board.step(5);  // blast pieces of the first two stages
  const std::string dump = board.world().dump_line();
  const std::pair<const char*, const char*> expected[] = {
      {"Bobomb",
       "\"countdown\": 1, \"active\": 1, \"active_marker\": 1, \"patikra\": 0, \"fatalizmas\": 0, \"children\": ["},
      {"Bobomb", "\"children_caller\": 5"},  // its corner block and the second marker on its own cell
      {"Lemonka", "\"countdown\": 5"},
      {"Empress", "\"countdown\": 5"},
      {"bomb_marker", "\"animation_mode\": "},
      {"bombgr", "\"countdown_limit\": 10"},
      {"lemonkagr", "\"countdown_limit\": 10"},
      {"empress_gr", "\"countdown_limit\": 16"},
      {"defused_bomb", "\"countdown_size\": 12"},
      {"defused_empress", "\"countdown_size\": 20"},
      {"wave1", "\"limonka_dependence\": 0, \"checking_mate\": 1"},
      {"wave2", "\"limonka_dependence\": 0"},
      {"epicentre1", "\"checking_mate\": 1"},
      {"epicentre2", "\"checking_mate\": 1"},
  };
  for (const auto& [object, fields] : expected) {
    // The closing quote is part of the tag, so a name matches only as a whole. The search takes
    // the first object of that name, so both Bobomb rows look at the same one.
    const std::string tag = std::string("\"object\": \"") + object + "\"";
    const std::size_t at = dump.find(tag);
    ASSERT_NE(at, std::string::npos) << object;
    const std::size_t end = dump.find("}}", at);
    EXPECT_NE(dump.substr(at, end - at).find(fields), std::string::npos) << object << ": " << dump.substr(at, end - at);
  }
}

}  // namespace
}  // namespace vk
