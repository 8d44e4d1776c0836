// The run's particle kinds: start bursts in the worn skin's colours, the melting skin's sparks, the
// victory's stars by stage colour, and the clean-up when the play room ends.
#include "frontend/particle_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../game_fixture.h"
#include "base/game_object.h"
#include "board/kontroleris.h"

namespace vk {
namespace {

using testing::GameWorld;

// A player wearing a skin they own.
std::string save_wearing(int skin) {
  // random_skin has to be 0 for the saved current_skin to count. The makeup section uses the
  // skin's number as its key, and the value 1 marks the skin as owned.
  return testing::played_before("", 1) + "[shop_section]\nrandom_skin=0\n" + testing::ini_line("current_skin", skin) +
         "[makeup_section]\n" + testing::ini_line(std::to_string(skin), 1);
}

// The world is held by pointer so that it keeps its address when returned, and references taken
// into it stay good for as long as the caller keeps the pointer.
std::unique_ptr<GameWorld> run_wearing(int skin) {
  auto game = std::make_unique<GameWorld>(save_wearing(skin));
  game->start_run(1);
  return game;
}

// Needs a play room with its controller in it, because first gives null when there is none. Tests
// that stay in the menu use a Probe instead.
kontroleris& ctl(GameWorld& game) { return *game.world().first<kontroleris>(); }

// Every particle kind and system handle of the run, by name.
std::vector<std::pair<const char*, int>> handles(const Globals& g) {
  // The ids are copied, so a list taken before the clean-up still holds the old numbers after the
  // globals have been set to 0. meltrail is left out because it exists only with skin 18, and the
  // tests check it separately.
  return {{"bomb_bursts", g.bomb_bursts},
          {"ruby_bursts", g.ruby_bursts},
          {"pobomb_burst_1", g.pobomb_burst_1},
          {"pobomb_burst_2", g.pobomb_burst_2},
          {"lemonka_burst_1", g.lemonka_burst_1},
          {"lemonka_burst_2", g.lemonka_burst_2},
          {"empress_burst_1", g.empress_burst_1},
          {"empress_burst_2", g.empress_burst_2},
          {"ruby_particle", g.ruby_particle},
          {"sparkly_burst", g.sparkly_burst},
          {"sparkly_burst1", g.sparkly_burst1},
          {"start_burst1", g.start_burst1},
          {"start_burst2", g.start_burst2},
          {"star_particle_orange", g.star_particle_orange},
          {"star_particle_yellow", g.star_particle_yellow},
          {"star_particle_green", g.star_particle_green},
          {"star_particle_purple", g.star_particle_purple},
          {"star_particle_blue", g.star_particle_blue},
          {"star_particle_red", g.star_particle_red}};
}

// Any object, to run the scripts in the menu room, where no run controller exists.
class Probe : public GameObject {
  VK_OBJECT(Probe)
};

// An id of 0 means that nothing was made. The list mixes particle kinds and systems, so an id
// counts as existing when either lookup finds it.
bool exists(Particles& p, int id) { return id != 0 && (p.type_exists(id) || p.system_exists(id)); }

// Calls create_start_particle again and again within one run. Each call has to replace both burst
// kinds with ones in the colours of the skin now worn, and make the sparks for skin 18 only.
TEST(StartBursts, TakeTheWornSkinsColoursAndTheMeltingSkinItsSparks) {
  struct Case {
    int skin;
    Color first, second;
  };
  // Skins 6, 14, 17 and 19 throw two different colours. The others list the same colour twice,
  // since two kinds are made in either case.
  const Case cases[] = {
      {4, {255, 222, 0}, {255, 222, 0}},      {5, {239, 67, 204}, {239, 67, 204}},
      {6, {255, 255, 255}, {255, 29, 30}},    {7, {64, 102, 187}, {64, 102, 187}},
      {8, {255, 255, 255}, {255, 255, 255}},  {9, {58, 134, 44}, {58, 134, 44}},
      {10, {239, 130, 67}, {239, 130, 67}},   {11, {61, 64, 77}, {61, 64, 77}},
      {13, {255, 255, 255}, {255, 255, 255}}, {14, {255, 122, 148}, {247, 254, 57}},
      {15, {1, 255, 255}, {1, 255, 255}},     {16, {105, 54, 167}, {105, 54, 167}},
      {17, {0, 0, 0}, {237, 0, 0}},           {18, {101, 0, 7}, {101, 0, 7}},
      {19, {58, 134, 44}, {209, 0, 0}},       {20, {246, 222, 88}, {246, 222, 88}},
  };
  // One run; each skin is put on the way the shop does it, and its bursts are made anew.
  auto game = run_wearing(13);
  Globals& g = game->globals();
  Particles& p = game->world().particles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // The call overwrites both globals, so the old ids are kept to prove that their kinds were
    // destroyed. Without that, every change of skin would leave two kinds behind. New kinds must
    // not get the old numbers either, or the checks would find them there.
    const int old1 = g.start_burst1, old2 = g.start_burst2;
    if (p.type_exists(g.meltrail)) p.type_destroy(g.meltrail);  // the shop drops the sparks first
    // The handle must not go on naming a destroyed kind. At 0 it also makes the last check of the
    // loop depend only on what this call creates.
    g.meltrail = 0;
    g.skin_is = c.skin;
    create_start_particle(ctl(*game));
    EXPECT_FALSE(p.type_exists(old1));
    EXPECT_FALSE(p.type_exists(old2));
    ASSERT_TRUE(p.type_exists(g.start_burst1));
    ASSERT_TRUE(p.type_exists(g.start_burst2));
    EXPECT_EQ(p.type(g.start_burst1)->color, c.first);
    EXPECT_EQ(p.type(g.start_burst2)->color, c.second);
    EXPECT_EQ(p.type_exists(g.meltrail), c.skin == 18);
  }
}

TEST(StartBursts, KindsHaveTheirLooks) {
  auto game = run_wearing(18);
  Globals& g = game->globals();
  Particles& p = game->world().particles();
  // An assertion, because the kind is dereferenced further down.
  ASSERT_TRUE(p.type_exists(g.meltrail)) << "made at run start for skin 18";
  const ParticleType& burst = *p.type(g.start_burst1);
  EXPECT_EQ(burst.sprite, "pt_square");
  EXPECT_EQ(burst.size_min, 0.1);
  EXPECT_EQ(burst.size_max, 0.2);
  EXPECT_EQ(burst.speed_min, 17);
  EXPECT_EQ(burst.speed_max, 20);
  // Starting between 17 and 20 and losing 1 a frame, a particle has used up its speed after at
  // most 20 of its 30 frames.
  EXPECT_EQ(burst.speed_incr, -1);
  EXPECT_EQ(burst.dir_incr, -10);
  EXPECT_EQ(burst.gravity, 0);
  EXPECT_EQ(burst.alpha_start, 1);
  EXPECT_EQ(burst.alpha_end, 0);
  EXPECT_EQ(burst.life_max, 30);
  const ParticleType& spark = *p.type(g.meltrail);
  EXPECT_EQ(spark.sprite, "pt_spark");
  EXPECT_EQ(spark.color, (Color{255, 0, 0}));
  // Over a life of at most 10 frames this takes off no more than 1 in size.
  EXPECT_EQ(spark.size_incr, -0.1);
  EXPECT_EQ(spark.speed_min, 0.5);
  EXPECT_EQ(spark.orient_incr, 20);
  EXPECT_TRUE(spark.additive);
  EXPECT_EQ(spark.life_max, 10);
  const ParticleType& star = *p.type(g.star_particle_green);
  EXPECT_EQ(star.sprite, "pt_star");
  EXPECT_EQ(star.color, (Color{76, 217, 100}));
  EXPECT_EQ(star.speed_min, 23);
  EXPECT_EQ(star.dir_max, 180);
  EXPECT_EQ(star.gravity, 1);
  EXPECT_EQ(star.gravity_dir, 270);
  EXPECT_EQ(star.alpha_mid, 1) << "it fades over the second half only";
  EXPECT_EQ(star.alpha_end, 0);
}

TEST(StartBursts, TheHeroThrowsThemDuringItsEntrySpin) {
  auto game = run_wearing(10);
  const Globals& g = game->globals();
  // The number rises while the hero spins and falls as particles die, so the highest value is kept
  // and not the last one.
  std::size_t most = 0;
  for (int i = 0; i < 30; ++i) {
    game->step();
    most = std::max(most, game->world().particles().particle_count(g.ruby_bursts));
  }
  // Eight frames of 5 + 5 particles, each living 30 frames.
  EXPECT_EQ(most, 80u);
}

TEST(Stars, TwentyOneOfTheStageColour) {
  struct Case {
    int bar_color;
    // A pointer to a member lets the table name a global before any game exists. It is applied
    // later, to the globals of each case's own run.
    int Globals::*kind;  // null: no stars
  };
  // Six stage colours have a star kind of their own. 6 and 0 have none, and for them the call must
  // throw nothing.
  const Case cases[] = {{1, &Globals::star_particle_red},
                        {2, &Globals::star_particle_orange},
                        {3, &Globals::star_particle_yellow},
                        {4, &Globals::star_particle_green},
                        {5, &Globals::star_particle_blue},
                        {8, &Globals::star_particle_purple},
                        {6, nullptr},
                        {0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar_color);
    // Each case needs a new run, since the check at the end destroys one of its star kinds.
    auto game = run_wearing(13);
    Globals& g = game->globals();
    Particles& p = game->world().particles();
    kontroleris& k = ctl(*game);
    k.bar_color = c.bar_color;
    // The hero's start bursts go into this same system, so it is emptied first and only the stars
    // are counted.
    p.system_clear(g.ruby_bursts);
    produce_star_particle(k);
    if (!c.kind) {
      EXPECT_EQ(p.particle_count(g.ruby_bursts), 0u);
      continue;
    }
    EXPECT_EQ(p.particle_count(g.ruby_bursts), 21u);
    // The stars are all of the expected kind: they go with it.
    p.type_destroy(g.*c.kind);
    // Destroying a kind takes its living particles with it. If one star were of another kind, the
    // count would not drop from 21 to 0.
    EXPECT_EQ(p.particle_count(g.ruby_bursts), 0u);
  }
}

TEST(Cleanup, RemovesEveryKindAndSystemAndMayRunTwice) {
  // Skin 13 covers a run without the melting skin's sparks and skin 18 one with them.
  for (int skin : {13, 18}) {
    SCOPED_TRACE(skin);
    auto game = run_wearing(skin);
    Globals& g = game->globals();
    Particles& p = game->world().particles();
    for (const auto& [name, id] : handles(g)) EXPECT_TRUE(exists(p, id)) << name << " is made at run start";
    // Copied before the clean-up, which sets the globals to 0. Afterwards they could no longer say
    // which ids to look for.
    const std::vector<std::pair<const char*, int>> made = handles(g);
    const int meltrail = g.meltrail;
    destroy_particles(ctl(*game));
    for (const auto& [name, id] : made) EXPECT_FALSE(exists(p, id)) << name;
    EXPECT_FALSE(exists(p, meltrail));
    EXPECT_TRUE(p.system_ids().empty()) << "no system is left behind";
    // The second call finds every handle at 0 and has to skip them all.
    destroy_particles(ctl(*game));
    for (const auto& [name, id] : handles(g)) EXPECT_EQ(id, 0) << name;
  }
}

TEST(Cleanup, RunsWhenThePlayRoomEndsEvenAfterTheMeltingSkinWasTakenOff) {
  auto game = run_wearing(18);
  Globals& g = game->globals();
  const int meltrail = g.meltrail;
  ASSERT_NE(meltrail, 0);
  g.skin_is = 13;  // changed during the run without dropping the sparks
  // The test never calls destroy_particles itself: leaving the play room has to do it.
  game->world().goto_room("Main_Room");
  game->step();
  ASSERT_EQ(game->world().room_name(), "Main_Room");
  for (const auto& [name, id] : handles(g)) EXPECT_EQ(id, 0) << name;
  // The clean-up must go by the handle and not by the skin worn. If it asked skin_is, it would see
  // 13 here and leave the sparks' kind behind.
  EXPECT_EQ(g.meltrail, 0);
}

TEST(Cleanup, AfterAPartialSetUp) {
  GameWorld game(save_wearing(13));
  game.start_menu();
  // The scripts need some object to run on, and the menu room has no run controller to lend.
  auto& probe = game.world().create<Probe>(0, 0);
  // Only the star kinds are made, so the clean-up meets a mix of real ids and handles that are
  // still 0.
  create_star_particle(probe);
  destroy_particles(probe);
  EXPECT_EQ(game.globals().star_particle_red, 0);
  EXPECT_TRUE(game.world().particles().system_ids().empty());
  produce_star_particle(probe);  // outside a run: nothing to throw, nothing breaks
}

}  // namespace
}  // namespace vk
