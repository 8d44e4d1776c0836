// Checks the shipped asset tables: every sprite frame builds into an SVG that SDL_image can rasterise
// and that shows something, and every sound recipe has voices and a length.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "assets/game_assets.h"
#include "platform/assets.h"

namespace vk {
namespace {

// Every sprite and sound test below reads this one registry; the template test at the end builds a
// registry of its own instead.
const AssetRegistry& assets() { return game_assets(); }

// The first assertion keeps an empty table from passing, since the loop would then check nothing.
// The traces add the sprite's name and the frame number to a failure's message.
TEST(AssetSprites, EveryFrameIsCompleteSvg) {
  ASSERT_FALSE(assets().sprites().empty());
  for (const auto& [name, info] : assets().sprites()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(info.name, name);
    // This is an ASSERT because the frame loop calls the builder. A sprite without one ends the
    // whole test here, and the sprites after it go unchecked.
    ASSERT_TRUE(info.svg) << "no frame builder";
    EXPECT_GE(info.frames, 1);
    EXPECT_GT(info.width, 0);
    EXPECT_GT(info.height, 0);
    // The search is for this exact text, so the same box written with commas or other spacing
    // fails too.
    const std::string view_box =
        "viewBox=\"0 0 " + std::to_string(info.width) + " " + std::to_string(info.height) + "\"";
    for (int frame = 0; frame < info.frames; ++frame) {
      SCOPED_TRACE(frame);
      const std::string svg = info.svg(frame);
      ASSERT_FALSE(svg.empty());
      EXPECT_NE(svg.find("<svg"), std::string::npos);
      EXPECT_NE(svg.find(view_box), std::string::npos) << "root must span the sprite's size";
      EXPECT_EQ(svg.find("{{"), std::string::npos) << "unreplaced placeholder";
      // Text is drawn as shapes, and the rasteriser ignores filters, masks, clips and style sheets.
      for (const char* unsupported : {"<text", "<filter", "<mask", "<clipPath", "<style", "<use", "class=", "rgba("})
        EXPECT_EQ(svg.find(unsupported), std::string::npos) << unsupported;
      // A NaN prints as "nan" or "-nan", and this finds both. It looks through the whole text, so
      // an id or a comment holding these letters would fail as well.
      EXPECT_EQ(svg.find("nan"), std::string::npos) << "a computed number went wrong";
    }
  }
}

// Both edges count as inside: for a picture 100 wide, origins 0 and 100 pass, while -1 and 101
// fail.
TEST(AssetSprites, OriginsLieInsideThePicture) {
  for (const auto& [name, info] : assets().sprites()) {
    SCOPED_TRACE(name);
    EXPECT_GE(info.origin_x, 0);
    EXPECT_LE(info.origin_x, info.width);
    EXPECT_GE(info.origin_y, 0);
    EXPECT_LE(info.origin_y, info.height);
  }
}

TEST(AssetSprites, CellPicturesMatchTheBoardConventions) {
  // Pictures that stand on a cell are drawn from its corner; pictures drawn centred on a cell are not.
  for (const char* name : {"bobomb_sprite", "lemonka_sprite", "empress_sprite", "alvulk_down", "dbomb", "dempress",
                           "alternative_grid", "alternative_grid_vd", "epi_plain", "bomb_marker_sprite",
                           "dis_marker_empty", "lemonka_special_marker", "alternative_trail"}) {
    SCOPED_TRACE(name);
    const SpriteInfo* s = assets().sprite(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 100);
    EXPECT_EQ(s->height, 100);
    EXPECT_EQ(s->origin_x, 0);
    EXPECT_EQ(s->origin_y, 0);
  }
  // Only the origin is fixed for this group, not the size. Dividing by 2.0 keeps the half: a
  // picture 75 wide needs its origin at 37.5, where whole-number division would ask for 37.
  for (const char* name : {"B_target", "L_target", "E_target", "growing_bomb", "exp_plain", "x_wall_sprite",
                           "al_vulk_general", "alvulk_rotating", "clock_over_spr"}) {
    SCOPED_TRACE(name);
    const SpriteInfo* s = assets().sprite(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->origin_x, s->width / 2.0);
    EXPECT_EQ(s->origin_y, s->height / 2.0);
  }
}

// Frames count from 0, so 11 frames are numbers 0 to 10 and 16 frames are 0 to 15.
TEST(AssetSprites, CountdownPicturesHaveAFramePerValue) {
  EXPECT_EQ(assets().sprite_frames("bobomb_sprite"), 11);
  EXPECT_EQ(assets().sprite_frames("lemonka_sprite"), 11);
  EXPECT_EQ(assets().sprite_frames("empress_sprite"), 16);
  // Successive countdown frames must differ, or the player could not read the countdown.
  const SpriteInfo* bomb = assets().sprite("bobomb_sprite");
  ASSERT_NE(bomb, nullptr);
  // Starts at 1 because each frame is compared with the one before it: 11 frames give 10
  // comparisons. Only neighbours are compared, so frames 0 and 2 could be equal and still pass.
  for (int frame = 1; frame < bomb->frames; ++frame) EXPECT_NE(bomb->svg(frame - 1), bomb->svg(frame)) << frame;
}

TEST(AssetSprites, EverySkinHasItsFourPictures) {
  // These names cannot be built from a skin's prefix: ironnogg_rotating stands in the funkynogg
  // group, alternative_trail in the noirnogg group, and freddynogg's trail is freddy_trail. A new
  // skin needs its names added here by hand.
  const char* names[] = {
      "trophynogg_main",     "trophynogg_rotating", "trophynogg_general",  "trophynogg_trail",   "funkynogg_main",
      "ironnogg_rotating",   "funkynogg_general",   "funkynogg_trail",     "troopernogg_main",   "troopernogg_rotating",
      "troopernogg_general", "troopernogg_trail",   "supernogg_main",      "supernogg_rotating", "supernogg_general",
      "supernogg_trail",     "noirnogg_main",       "noirnogg_rotating",   "noirnogg_general",   "alternative_trail",
      "orcnogg_main",        "orcnogg_rotating",    "orcnogg_general",     "orcnogg_trail",      "fierynogg_main",
      "fierynogg_rotating",  "fierynogg_general",   "fierynogg_trail",     "darknogg_main",      "darknogg_rotating",
      "darknogg_general",    "darknogg_trail",      "random_vulk",         "alvulk_down",        "alvulk_rotating",
      "al_vulk_general",     "helganogg_main",      "helganogg_rotating",  "helganogg_general",  "helganogg_trail",
      "icynogg_main",        "icynogg_rotating",    "icynogg_general",     "icynogg_trail",      "jester_main",
      "jester_rotating",     "jester_general",      "jester_trail",        "harleynogg_main",    "harleynogg_rotating",
      "harleynogg_general",  "harleynogg_trail",    "melnogg_main",        "melnogg_rotating",   "melnogg_general",
      "melnogg_trail",       "freddynogg_main",     "freddynogg_rotating", "freddynogg_general", "freddy_trail",
      "ironnogg_main",       "ironnogg_general",    "ironnogg_trail"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const SpriteInfo* s = assets().sprite(name);
    ASSERT_NE(s, nullptr);
    const std::string n = name;
    // The expected frame count follows from the name. alvulk_down is named outright because it has
    // no "_main" in it; names that match neither this test nor the trail one, such as random_vulk,
    // only have to exist.
    if (n.find("_main") != std::string::npos || n == "alvulk_down") {
      EXPECT_EQ(s->frames, 4) << "one frame per facing";
    }
    if (n.find("trail") != std::string::npos) {
      EXPECT_EQ(s->frames, 2) << "trail pieces alternate two frames";
    }
  }
}

// Rasterises with the same decoder the game uses and looks for visible pixels.
class AssetRaster : public ::testing::Test {
 protected:
  // With no subsystem asked for, SDL needs no display or sound device; decoding to surfaces
  // happens in memory. This runs once, before the first test of the fixture.
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  // The caller keeps ownership of the surface, as only the converted copy is freed here. A failed
  // conversion returns false, which the caller reports as a fully transparent picture.
  static bool has_visible_pixel(SDL_Surface* s) {
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so alpha can be
    // read at byte 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool visible = false;
    SDL_LockSurface(rgba);
    // The break below leaves only the inner loop; the test of visible in this condition ends the
    // outer one.
    for (int y = 0; y < rgba->h && !visible; ++y) {
      // Rows are pitch bytes apart, which may be more than 4 times the width when rows are padded.
      const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        // Alpha runs from 0 to 255, and a faint trace does not count: 8 is still invisible, 9 is
        // visible. For x = 2 the byte read is number 11 of the row.
        if (row[x * 4 + 3] > 8) {
          visible = true;
          break;
        }
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return visible;
  }
};

TEST_F(AssetRaster, EveryFrameDecodesAndShowsSomething) {
  for (const auto& [name, info] : assets().sprites()) {
    SCOPED_TRACE(name);
    for (int frame = 0; frame < info.frames; ++frame) {
      SCOPED_TRACE(frame);
      const std::string svg = info.svg(frame);
      // The stream reads straight from the string's memory without copying it, so svg must stay
      // alive and unchanged until the stream is closed.
      SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      ASSERT_NE(rw, nullptr);
      SDL_Surface* surface = IMG_LoadSVG_RW(rw);
      // IMG_LoadSVG_RW leaves the stream open. Closing it before the surface is checked frees it
      // on the failing path too.
      SDL_RWclose(rw);
      ASSERT_NE(surface, nullptr) << IMG_GetError();
      // The decoder takes the size from the SVG itself, so this compares the drawn picture with
      // the size the table promises.
      EXPECT_EQ(surface->w, info.width);
      EXPECT_EQ(surface->h, info.height);
      EXPECT_TRUE(has_visible_pixel(surface)) << "fully transparent";
      SDL_FreeSurface(surface);
    }
  }
}

TEST(AssetSounds, EveryRecipeIsPlayable) {
  ASSERT_FALSE(assets().sounds().empty());
  for (const auto& [name, sound] : assets().sounds()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sound.name, name);
    ASSERT_FALSE(sound.voices.empty());
    // The length must lie strictly between 0 and 20 seconds, and the music is held to this as
    // well.
    EXPECT_GT(sound.length_s(), 0);
    EXPECT_LT(sound.length_s(), 20) << "recipes are short; only the music loops";
    for (const SoundVoice& v : sound.voices) {
      EXPECT_GE(v.start_s, 0);
      EXPECT_GT(v.length_s, 0);
      EXPECT_GT(v.volume, 0);
      EXPECT_LE(v.volume, 1);
      EXPECT_GT(v.freq_from, 0);
      EXPECT_GT(v.freq_to, 0);
      EXPECT_GE(v.attack_s, 0);
      EXPECT_GE(v.release_s, 0);
      // The small allowance absorbs rounding: in doubles 0.1 + 0.2 comes out just above 0.3, so a
      // voice of 0.3 s filled exactly by its attack and release would otherwise fail.
      EXPECT_LE(v.attack_s + v.release_s, v.length_s + 1e-9) << "envelope longer than the voice";
    }
  }
}

TEST(AssetSounds, TheGameNamesAreAllThere) {
  for (const char* name : {"background_music_level",
                           "beep",
                           "blinking_sound",
                           "bumpy_bump",
                           "button_pressed",
                           "chorus",
                           "clownnogg_sound",
                           "coin_score",
                           "creepy_swipe",
                           "defused",
                           "digital_click",
                           "empress_sound",
                           "explosion",
                           "fast_whooshs1",
                           "fast_whooshs2",
                           "firework",
                           "growing_bar_sound",
                           "harley_laugh1",
                           "harley_laugh2",
                           "ice_breaking",
                           "interesting_whoosh",
                           "laser_lost",
                           "long_whoosh",
                           "menu_pop",
                           "menu_whoosh",
                           "new_notification",
                           "new_skin_ding",
                           "quick_menu_whoosh",
                           "royal_sparkle",
                           "ruby_ding",
                           "short_denial",
                           "soft_click",
                           "starting_reload",
                           "starting_whoosh",
                           "stunt",
                           "time_trial_alarm",
                           "victorious_slide",
                           "victorious_success",
                           "victorious_thud",
                           "victorious_whoosh"}) {
    // EXPECT lets the loop go on, so one run lists every missing name.
    EXPECT_NE(assets().sound(name), nullptr) << name;
  }
  const SoundInfo* music = assets().sound("background_music_level");
  ASSERT_NE(music, nullptr);
  // Together with the limit in EveryRecipeIsPlayable, the music has to last at least 8 and less
  // than 20 seconds.
  EXPECT_GE(music->length_s(), 8);
  EXPECT_GE(music->voices.size(), 16u) << "a tune, not a tone";
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// A hostile asset folder: a template that is a FIFO, one that never ends and one far too large each
// read as empty at once (no hang, no memory exhausted), named in the reason; a good one still reads.
TEST(AssetTemplates, AHostileTemplateIsRefusedWithItsNameAndNeverHangs) {
  const std::string dir = std::string(VULKNOGG_TEST_TMP) + "/hostile_assets";
  // A run that stopped at a failed ASSERT leaves its folder behind, and mkfifo fails on a name
  // that already exists, so the old folder goes first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/sprites");
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo((dir + "/sprites/fifo.svg").c_str(), 0644), 0);
  // The link leads to a device whose reads never reach an end, so the type has to be judged by the
  // link's target.
  std::filesystem::create_symlink("/dev/zero", dir + "/sprites/endless.svg");
  // resize_file works only on an existing file, so an empty one is made first.
  std::ofstream(dir + "/sprites/huge.svg").close();
  // This is 3 GiB, 768 times the 4 MiB limit. The wide type matters: 3 << 30 does not fit a 32-bit
  // int.
  std::filesystem::resize_file(dir + "/sprites/huge.svg", std::uintmax_t{3} << 30);  // sparse: no disk used
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(dir + "/sprites/good.svg") << "<svg/>";
  ::setenv("VULKNOGG_ASSETS", dir.c_str(), 1);
  // A fresh registry starts with no errors of other tests. It is built after the variable is set,
  // and the variable stays set until all four templates are read.
  AssetRegistry r;
  // The order of these reads is the order in which the errors are checked below.
  EXPECT_EQ(r.template_text("fifo.svg"), "");
  EXPECT_EQ(r.template_text("endless.svg"), "");
  EXPECT_EQ(r.template_text("huge.svg"), "");
  EXPECT_EQ(r.template_text("good.svg"), "<svg/>");
  ::unsetenv("VULKNOGG_ASSETS");
  // Exactly three errors also shows that the good template added none. It is an ASSERT because the
  // lines below index the list.
  ASSERT_EQ(r.template_errors().size(), 3u);
  EXPECT_NE(r.template_errors()[0].find(dir + "/sprites/fifo.svg\" cannot be used: it is not a regular file"),
            std::string::npos)
      << r.template_errors()[0];
  EXPECT_NE(r.template_errors()[1].find("endless.svg\" cannot be used: it is not a regular file"), std::string::npos);
  EXPECT_NE(r.template_errors()[2].find("huge.svg\" cannot be used: it is larger than 4 MiB"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vk
