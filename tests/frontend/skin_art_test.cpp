// The hero's pictures in every wearable skin: present under their names, at the size and origin the
// hero, its trail, the victory sweep and the shop draw them with, and each skin its own character.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/game_assets.h"
#include "platform/assets.h"

namespace vk {
namespace {

struct SkinPictures {
  int number;
  const char* main;
  const char* rotating;
  const char* general;
  const char* trail;
};

constexpr SkinPictures kSkins[] = {
    {4, "trophynogg_main", "trophynogg_rotating", "trophynogg_general", "trophynogg_trail"},
    {5, "funkynogg_main", "ironnogg_rotating", "funkynogg_general", "funkynogg_trail"},
    {6, "troopernogg_main", "troopernogg_rotating", "troopernogg_general", "troopernogg_trail"},
    {7, "supernogg_main", "supernogg_rotating", "supernogg_general", "supernogg_trail"},
    {8, "noirnogg_main", "noirnogg_rotating", "noirnogg_general", "alternative_trail"},
    {9, "orcnogg_main", "orcnogg_rotating", "orcnogg_general", "orcnogg_trail"},
    {10, "fierynogg_main", "fierynogg_rotating", "fierynogg_general", "fierynogg_trail"},
    {11, "darknogg_main", "darknogg_rotating", "darknogg_general", "darknogg_trail"},
    {13, "alvulk_down", "alvulk_rotating", "al_vulk_general", "alternative_trail"},
    {14, "helganogg_main", "helganogg_rotating", "helganogg_general", "helganogg_trail"},
    {15, "icynogg_main", "icynogg_rotating", "icynogg_general", "icynogg_trail"},
    {16, "jester_main", "jester_rotating", "jester_general", "jester_trail"},
    {17, "harleynogg_main", "harleynogg_rotating", "harleynogg_general", "harleynogg_trail"},
    {18, "melnogg_main", "melnogg_rotating", "melnogg_general", "melnogg_trail"},
    {19, "freddynogg_main", "freddynogg_rotating", "freddynogg_general", "freddy_trail"},
    {20, "ironnogg_main", "ironnogg_rotating", "ironnogg_general", "ironnogg_trail"},
};

const SpriteInfo* sprite(const char* name) { return game_assets().sprite(name); }

void expect_cell_sized(const SpriteInfo& s, double ox, double oy) {
  EXPECT_EQ(s.width, 100);
  EXPECT_EQ(s.height, 100);
  EXPECT_EQ(s.origin_x, ox);
  EXPECT_EQ(s.origin_y, oy);
}

TEST(SkinArt, EverySkinHasItsFourPicturesWhereTheirUsersDrawThem) {
  for (const SkinPictures& skin : kSkins) {
    SCOPED_TRACE(skin.number);
    const SpriteInfo* main = sprite(skin.main);
    const SpriteInfo* rotating = sprite(skin.rotating);
    const SpriteInfo* general = sprite(skin.general);
    const SpriteInfo* trail = sprite(skin.trail);
    ASSERT_TRUE(main && rotating && general && trail);
    // The hero stands on a cell from its corner, one frame per facing.
    expect_cell_sized(*main, 0, 0);
    EXPECT_EQ(main->frames, 4);
    // The spin, the sweep, the defeat and the shop turn and scale these about their centre.
    expect_cell_sized(*rotating, 50, 50);
    expect_cell_sized(*general, 50, 50);
    // Trail pieces are cell pictures; two frames alternate from piece to piece.
    expect_cell_sized(*trail, 0, 0);
    EXPECT_EQ(trail->frames, 2);
  }
  const SpriteInfo* random = sprite("random_vulk");
  ASSERT_NE(random, nullptr);
  expect_cell_sized(*random, 50, 50);
}

TEST(SkinArt, NoTwoSkinsLookAlike) {
  std::set<std::string> mains, generals, trails, rotatings;
  for (const SkinPictures& skin : kSkins) {
    SCOPED_TRACE(skin.number);
    const SpriteInfo* main = sprite(skin.main);
    const SpriteInfo* general = sprite(skin.general);
    ASSERT_TRUE(main && general);
    for (int frame = 0; frame < main->frames; ++frame)
      EXPECT_TRUE(mains.insert(main->svg(frame)).second) << "frame " << frame << " repeats another picture";
    EXPECT_TRUE(generals.insert(general->svg(0)).second);
    // Only the two shared pictures may repeat, and they repeat by name, not by copy.
    if (const SpriteInfo* r = sprite(skin.rotating); r && skin.number != 20) rotatings.insert(r->svg(0));
    if (const SpriteInfo* t = sprite(skin.trail); t && skin.number != 13)
      for (int frame = 0; frame < t->frames; ++frame) trails.insert(t->svg(frame));
  }
  EXPECT_EQ(rotatings.size(), 15u);
  EXPECT_EQ(trails.size(), 2u * 15);
  // The Random choice is a picture of its own, not one of the skins.
  EXPECT_EQ(generals.count(sprite("random_vulk")->svg(0)), 0u);
}

}  // namespace
}  // namespace vk
