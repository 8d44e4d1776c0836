// The SDL backend without a display: sound synthesis, SVG sizing, and the canvas drawing on a software
// renderer, checked by reading back the PNG files it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/pending_files.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/warmer.h"
#include "platform/synth.h"
#include "tests/png_check.h"

namespace vk {
namespace {

// ---- synthesis ----------------------------------------------------------------------------------

SoundVoice voice(SoundVoice::Wave wave, double start, double length, double f0, double f1, double volume) {
  SoundVoice v;
  v.wave = wave;
  v.start_s = start;
  v.length_s = length;
  v.freq_from = f0;
  v.freq_to = f1;
  v.volume = volume;
  return v;
}

SoundInfo sound(std::vector<SoundVoice> voices) {
  SoundInfo s;
  s.name = "test";
  s.voices = std::move(voices);
  return s;
}

int zero_crossings(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < pcm.size(); ++i)
    if ((pcm[i - 1] < 0) != (pcm[i] < 0)) ++n;
  return n;
}

TEST(SdlSynth, LengthFollowsTheLatestVoiceEnd) {
  using W = SoundVoice::Wave;
  struct Case {
    const char* what;
    std::vector<SoundVoice> voices;
    int rate;
  };
  const std::vector<Case> cases = {
      {"one voice", {voice(W::sine, 0, 0.1, 440, 440, 0.5)}, 44100},
      {"a late voice", {voice(W::square, 0.25, 0.5, 300, 600, 0.5)}, 44100},
      {"the longest is not the last",
       {voice(W::saw, 0, 1.0, 100, 100, 0.3), voice(W::noise, 0.2, 0.1, 900, 90, 0.3)},
       22050},
      {"an odd length", {voice(W::triangle, 0.0101, 0.0333, 700, 70, 0.5)}, 48000},
      {"no voices", {}, 44100},
  };
  for (const Case& c : cases) {
    const SoundInfo s = sound(c.voices);
    EXPECT_EQ(static_cast<long>(synthesise(s, c.rate).size()), std::lround(s.length_s() * c.rate)) << c.what;
  }
}

TEST(SdlSynth, SilentRecipesAreExactlyZero) {
  using W = SoundVoice::Wave;
  for (W w : {W::sine, W::square, W::triangle, W::saw, W::noise}) {
    const auto pcm = synthesise(sound({voice(w, 0.05, 0.2, 440, 880, 0.0)}), 44100);
    ASSERT_FALSE(pcm.empty());
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](std::int16_t v) { return v == 0; }));
  }
  // Before a late voice starts there is silence too.
  const auto late = synthesise(sound({voice(W::square, 0.1, 0.1, 440, 440, 1.0)}), 44100);
  EXPECT_TRUE(std::all_of(late.begin(), late.begin() + 4410, [](std::int16_t v) { return v == 0; }));
  EXPECT_NE(*std::max_element(late.begin(), late.end()), 0);
}

TEST(SdlSynth, LoudMixesBendInsteadOfWrapping) {
  using W = SoundVoice::Wave;
  std::vector<SoundVoice> loud;
  for (int i = 0; i < 6; ++i) loud.push_back(voice(W::square, 0, 0.3, 220, 220, 1.0));
  const auto pcm = synthesise(sound(loud), 44100);
  int lo = 0, hi = 0;
  for (std::int16_t v : pcm) lo = std::min<int>(lo, v), hi = std::max<int>(hi, v);
  EXPECT_GE(lo, -32767);
  EXPECT_LE(hi, 32767);
  EXPECT_GT(hi, 30000);  // close to full scale, not scaled down to a whisper
  // A square wave keeps its sign through the clipper: no sample of the high half comes out negative.
  const std::size_t mid_high = static_cast<std::size_t>(44100 / 220 / 4) + 4410;  // a quarter cycle in, mid-voice
  EXPECT_GT(pcm[mid_high], 20000);
}

TEST(SdlSynth, EnvelopeStartsAndEndsAtZero) {
  auto v = voice(SoundVoice::Wave::square, 0, 0.2, 440, 440, 0.8);
  v.attack_s = 0.02;
  v.release_s = 0.05;
  const auto pcm = synthesise(sound({v}), 44100);
  ASSERT_GT(pcm.size(), 100u);
  EXPECT_EQ(pcm.front(), 0);
  EXPECT_EQ(pcm.back(), 0);
  // Halfway through the attack the square is at about half its volume.
  EXPECT_NEAR(std::abs(pcm[441]), 0.5 * 0.8 * 32767, 600);
}

TEST(SdlSynth, SweepsAreExponential) {
  // 200 Hz to 800 Hz over one second: at the midpoint an exponential sweep is at 400 Hz (a linear one
  // would be at 500 Hz), so a tenth of a second around it holds about 40 cycles, 80 zero crossings.
  const auto pcm = synthesise(sound({voice(SoundVoice::Wave::sine, 0, 1.0, 200, 800, 0.5)}), 44100);
  EXPECT_NEAR(zero_crossings(pcm, 19845, 24255), 80, 3);
  const auto steady = synthesise(sound({voice(SoundVoice::Wave::sine, 0, 1.0, 441, 441, 0.5)}), 44100);
  EXPECT_NEAR(zero_crossings(steady, 0, steady.size()), 882, 3);
}

TEST(SdlSynth, NoiseIsRepeatableAndHeard) {
  const SoundInfo s = sound({voice(SoundVoice::Wave::noise, 0, 0.2, 4000, 200, 0.6)});
  const auto a = synthesise(s, 44100), b = synthesise(s, 44100);
  EXPECT_EQ(a, b);
  EXPECT_GT(zero_crossings(a, 0, a.size()), 100);
}

// ---- SVG sizing ---------------------------------------------------------------------------------

TEST(SdlSvg, ResizesTheRootElementOnly) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"keeps its view box", R"(<svg xmlns="x" width="10" height="20" viewBox="0 0 10 20"><rect width="4"/></svg>)",
       R"(<svg xmlns="x" viewBox="0 0 10 20" width="30" height="60"><rect width="4"/></svg>)"},
      {"gains a view box", R"(<svg width='10' height='20'><g/></svg>)",
       R"(<svg width="30" height="60" viewBox="0 0 10 20"><g/></svg>)"},
      {"after a declaration and a comment",
       "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg\n  width=\"5\">x</svg>",
       "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg width=\"30\" height=\"60\" viewBox=\"0 0 10 "
       "20\">x</svg>"},
      {"a quoted '>' and a lookalike name", R"(<svg data-x="a>b" stroke-width="3" height = "2"/>)",
       R"(<svg data-x="a>b" stroke-width="3" width="30" height="60" viewBox="0 0 10 20"/>)"},
      {"not an svg", "<html><svg width=\"1\"/></html>", "<html><svg width=\"1\"/></html>"},
      {"unterminated", "<svg width=\"1", "<svg width=\"1"},
  };
  for (const Case& c : cases) EXPECT_EQ(svg_at_size(c.in, 30, 60, 10, 20), c.out) << c.what;
}

// ---- the canvas, headless -----------------------------------------------------------------------

std::string square_svg(int w, int h, const char* fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// A decoded PNG, read back through SDL_image.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    pending_files::wait(path);
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (s_) SDL_FreeSurface(s_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return s_ != nullptr; }
  int w() const { return s_ ? s_->w : 0; }
  int h() const { return s_ ? s_->h : 0; }
  Rgba at(int x, int y) const {
    if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {-1, -1, -1, -1};
    const auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

::testing::AssertionResult colour_is(const Rgba& got, int r, int g, int b, int a = 255, int tolerance = 8) {
  if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance &&
      std::abs(got.a - a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel is (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                       << "), expected (" << r << "," << g << "," << b << "," << a << ")";
}

// A 160 x 256 output showing a 70 x 128 screen: scale 2, with 10-pixel bars left and right.
// Each case runs on both painters: our own in memory, and SDL's renderer (its software one here).
class SdlCanvasTest : public ::testing::TestWithParam<bool> {
 protected:
  static constexpr int kOutW = 160, kOutH = 256, kScreenW = 70, kScreenH = 128;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sdl_init_libraries(false, error)) << error;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::string(VULKNOGG_TEST_TMP) + "/sdl_" + info->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);

    assets_.add_sprite({"red_box", 1, 10, 10, 0, 0, [](int) { return square_svg(10, 10, "#ff0000"); }});
    assets_.add_sprite({"bar", 1, 20, 4, 0, 2, [](int) { return square_svg(20, 4, "#0000ff"); }});
    assets_.add_sprite(
        {"two_frames", 2, 10, 10, 0, 0, [](int f) { return square_svg(10, 10, f == 0 ? "#ff0000" : "#00ff00"); }});
    assets_.add_font({"test_font", "DejaVu Sans:bold", 20});
    if (GetParam()) {
      canvas_ = SdlCanvas::in_memory(kOutW, kOutH, assets_);
    } else {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
      ASSERT_NE(renderer_, nullptr) << SDL_GetError();
      canvas_ = std::make_unique<SdlCanvas>(renderer_, assets_);
      canvas_->set_output(kOutW, kOutH);
    }
  }
  void TearDown() override {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    sdl_quit_libraries();
  }
  std::string path(const std::string& file) const { return dir_ + "/" + file; }

  // Draws `draw` into a fresh transparent surface and returns the saved picture's path.
  template <class F>
  std::string surface_picture(int w, int h, F draw) {
    const int id = canvas_->surface_create(w, h);
    EXPECT_NE(id, 0);
    canvas_->surface_set_target(id);
    draw();
    canvas_->surface_reset_target();
    const std::string file = path("surface" + std::to_string(id) + ".png");
    EXPECT_TRUE(canvas_->surface_save_png(id, 0, 0, w, h, file));
    canvas_->surface_free(id);
    return file;
  }

  Camera full_screen_camera() const {
    Camera cam;
    cam.visible = true;
    cam.view_w = cam.port_w = kScreenW;
    cam.view_h = cam.port_h = kScreenH;
    return cam;
  }

  AssetRegistry assets_;
  std::string dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

INSTANTIATE_TEST_SUITE_P(Painters, SdlCanvasTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "InMemory" : "SdlRenderer"; });

TEST_P(SdlCanvasTest, RectInASurfaceIsSavedWithItsColour) {
  const int id = canvas_->surface_create(40, 30);
  ASSERT_NE(id, 0);
  EXPECT_TRUE(canvas_->surface_exists(id));
  canvas_->surface_set_target(id);
  canvas_->rect(10, 5, 30, 25, Color{52, 170, 220}, 1);
  canvas_->rect(0, 0, 8, 8, Color{255, 255, 255}, 0.5);
  canvas_->surface_reset_target();

  ASSERT_TRUE(canvas_->surface_save_png(id, 0, 0, 40, 30, path("whole.png")));
  Picture whole(path("whole.png"));
  ASSERT_TRUE(whole.ok());
  EXPECT_EQ(whole.w(), 40);
  EXPECT_EQ(whole.h(), 30);
  EXPECT_TRUE(colour_is(whole.at(20, 15), 52, 170, 220));
  EXPECT_TRUE(colour_is(whole.at(35, 15), 0, 0, 0, 0));  // untouched: transparent
  EXPECT_EQ(whole.at(4, 4).a, 128);                      // half-transparent white keeps its alpha

  // A region reaching past the edge is clipped to the surface.
  ASSERT_TRUE(canvas_->surface_save_png(id, 20, 10, 100, 100, path("corner.png")));
  Picture corner(path("corner.png"));
  EXPECT_EQ(corner.w(), 20);
  EXPECT_EQ(corner.h(), 20);
  EXPECT_TRUE(colour_is(corner.at(5, 5), 52, 170, 220));

  EXPECT_FALSE(canvas_->surface_save_png(id, 40, 0, 5, 5, path("outside.png")));
  EXPECT_FALSE(canvas_->surface_save_png(id, 0, 0, 0, 5, path("empty.png")));
  EXPECT_FALSE(canvas_->surface_save_png(id, 0, 0, 5, 5, dir_ + "/no/such/folder/x.png"));
  EXPECT_FALSE(canvas_->surface_save_png(id + 1, 0, 0, 5, 5, path("unknown.png")));
  canvas_->surface_free(id);
  EXPECT_FALSE(canvas_->surface_exists(id));
  EXPECT_FALSE(canvas_->surface_save_png(id, 0, 0, 5, 5, path("freed.png")));
  EXPECT_NE(canvas_->surface_create(4, 4), id);  // ids are not reused
  EXPECT_EQ(canvas_->surface_create(0, 4), 0);
}

TEST_P(SdlCanvasTest, SpritesArePlacedByOriginMirroredAndTurnedCounterClockwise) {
  Picture p(surface_picture(60, 60, [&] {
    canvas_->sprite("red_box", 0, 5, 5);          // covers 5..15
    canvas_->sprite("red_box", 0, 40, 5, -1, 1);  // mirrored about its origin: 30..40
    canvas_->sprite("bar", 0, 30, 50, 1, 1, 90);  // origin (0, 2): now points up from (30, 50)
    canvas_->rect(0, 38, 26, 60, kWhite, 1);
    canvas_->sprite("red_box", 0, 5, 40, 2, 2, 0, Color{128, 255, 255}, 0.5);  // tinted, half alpha: 5..25
  }));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colour_is(p.at(10, 10), 255, 0, 0));
  EXPECT_TRUE(colour_is(p.at(17, 10), 0, 0, 0, 0));
  EXPECT_TRUE(colour_is(p.at(35, 10), 255, 0, 0));
  EXPECT_TRUE(colour_is(p.at(45, 10), 0, 0, 0, 0));
  EXPECT_TRUE(colour_is(p.at(30, 40), 0, 0, 255));      // above the origin
  EXPECT_TRUE(colour_is(p.at(30, 55), 0, 0, 0, 0));     // not below it
  EXPECT_TRUE(colour_is(p.at(40, 49), 0, 0, 0, 0));     // not to the right either
  EXPECT_TRUE(colour_is(p.at(20, 55), 191, 128, 128));  // red dimmed to 128 by the tint, half over white
}

TEST_P(SdlCanvasTest, FramesWrapAndMissingSpritesShowAPlaceholder) {
  Picture p(surface_picture(120, 40, [&] {
    canvas_->sprite("two_frames", 3, 0, 0);                 // 3 wraps to frame 1
    canvas_->sprite("two_frames", -4, 20, 0);               // negative draws frame 0
    canvas_->sprite("no_such_sprite", 0, 0, 15, 0.2, 0.2);  // a 20 x 20 checker
  }));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colour_is(p.at(5, 5), 0, 255, 0));
  EXPECT_TRUE(colour_is(p.at(25, 5), 255, 0, 0));
  EXPECT_TRUE(colour_is(p.at(4, 19), 255, 0, 255));  // magenta quarter
  EXPECT_TRUE(colour_is(p.at(15, 19), 0, 0, 0));     // black quarter
  const auto& missing = assets_.missing();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "no_such_sprite"), missing.end());
}

TEST_P(SdlCanvasTest, LinesAreFilledQuadsOfTheirWidth) {
  Picture p(surface_picture(40, 40, [&] {
    canvas_->line(5, 20, 35, 20, 6, Color{255, 204, 0}, 1);
    canvas_->line(20, 30, 20, 30, 6, Color{255, 0, 0}, 1);  // no length: nothing
  }));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colour_is(p.at(20, 18), 255, 204, 0));
  EXPECT_TRUE(colour_is(p.at(20, 22), 255, 204, 0));
  EXPECT_TRUE(colour_is(p.at(20, 26), 0, 0, 0, 0));
  EXPECT_TRUE(colour_is(p.at(2, 20), 0, 0, 0, 0));
  EXPECT_TRUE(colour_is(p.at(20, 30), 0, 0, 0, 0));
}

TEST_P(SdlCanvasTest, TextIsMeasuredAtScaleOneAndAligned) {
  const double a = canvas_->text_width("test_font", "A");
  const double ab = canvas_->text_width("test_font", "AB");
  EXPECT_GT(a, 5);
  EXPECT_GT(ab, a);
  EXPECT_EQ(canvas_->text_width("test_font", ""), 0);
  EXPECT_EQ(canvas_->text_width("test_font", "AB\nA"), ab);  // the widest line
  const double h = canvas_->text_height("test_font", "A");
  EXPECT_GT(h, 15);
  EXPECT_LT(h, 40);
  EXPECT_GT(canvas_->text_height("test_font", "A\nA"), 1.5 * h);
  // Measuring does not depend on the output's scale.
  canvas_->set_output(kOutW * 3, kOutH * 3);
  EXPECT_EQ(canvas_->text_width("test_font", "AB"), ab);

  // Right-aligned, bottom-aligned text ends at its point: nothing right of or below it.
  Picture p(surface_picture(100, 60, [&] {
    canvas_->rect(0, 0, 100, 60, kWhite, 1);
    canvas_->text("test_font", "MMM", 80, 50, HAlign::right, VAlign::bottom, kBlack, 1);
  }));
  ASSERT_TRUE(p.ok());
  int ink_left = 100, ink_right = -1, ink_bottom = -1;
  for (int y = 0; y < p.h(); ++y) {
    for (int x = 0; x < p.w(); ++x) {
      if (p.at(x, y).r >= 128) continue;
      ink_left = std::min(ink_left, x);
      ink_right = std::max(ink_right, x);
      ink_bottom = std::max(ink_bottom, y);
    }
  }
  EXPECT_LT(ink_right, 80);
  EXPECT_GT(ink_right, 70);
  EXPECT_LT(ink_bottom, 50);
  EXPECT_NEAR(80 - ink_left, canvas_->text_width("test_font", "MMM"), 4);
}

// A gradient runs over the text's box: the top-left colour at the top of the first letter, the top-right
// at the top of the last, the bottom colour along the foot of the line.
TEST_P(SdlCanvasTest, GradientTextRunsFromItsTopCornersToItsBottom) {
  const TextGradient g{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  Picture p(surface_picture(120, 60, [&] {
    canvas_->rect(0, 0, 120, 60, kWhite, 1);
    canvas_->text_gradient("test_font", "MMMM", 10, 30, HAlign::left, VAlign::middle, g, 1, 2, 2);
  }));
  ASSERT_TRUE(p.ok());
  int top = -1, bottom = -1;
  const auto ink = [&](int x, int y) {
    const Rgba c = p.at(x, y);
    return c.r + c.g + c.b < 400;
  };
  for (int y = 0; y < p.h(); ++y)
    for (int x = 0; x < p.w(); ++x)
      if (ink(x, y)) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 0) << "the text was drawn";
  // The rows just inside the ink's top and bottom edges, read at their left and right ends and middle.
  const auto first_ink = [&](int y, bool from_left) {
    for (int i = 0; i < p.w(); ++i) {
      const int x = from_left ? i : p.w() - 1 - i;
      if (ink(x, y)) return p.at(x, y);
    }
    return Rgba{-1, -1, -1, -1};
  };
  const Rgba top_left = first_ink(top + 2, true), top_right = first_ink(top + 2, false);
  const Rgba foot = first_ink(bottom - 1, true);
  EXPECT_GT(top_left.r, top_left.g + 40) << top_left.r << "," << top_left.g << "," << top_left.b;
  EXPECT_GT(top_left.r, top_left.b + 40) << top_left.r << "," << top_left.g << "," << top_left.b;
  EXPECT_GT(top_right.g, top_right.r + 40) << top_right.r << "," << top_right.g << "," << top_right.b;
  EXPECT_GT(top_right.g, top_right.b + 40) << top_right.r << "," << top_right.g << "," << top_right.b;
  EXPECT_GT(foot.b, foot.r + 40) << foot.r << "," << foot.g << "," << foot.b;
  EXPECT_GT(foot.b, foot.g + 40) << foot.r << "," << foot.g << "," << foot.b;
}

TEST_P(SdlCanvasTest, CameraIntoASurfaceMapsItsViewAndSurvivesDiscardedScreens) {
  const int id = canvas_->surface_create(40, 40);
  ASSERT_NE(id, 0);
  canvas_->set_discard_screen(true);
  canvas_->begin_frame(kScreenW, kScreenH, Color{200, 200, 200});
  Camera cam;
  cam.visible = true;
  cam.view_x = 100, cam.view_y = 100, cam.view_w = 20, cam.view_h = 20;
  cam.port_x = 0, cam.port_y = 0, cam.port_w = 40, cam.port_h = 40;
  cam.surface = id;
  canvas_->begin_camera(2, cam);
  EXPECT_EQ(canvas_->current_camera(), 2);
  canvas_->rect(100, 100, 110, 110, Color{255, 0, 0}, 1);
  canvas_->end_camera();
  // The same picture on the screen camera is thrown away.
  canvas_->begin_camera(0, full_screen_camera());
  canvas_->rect(0, 0, 70, 128, Color{0, 0, 255}, 1);
  canvas_->end_camera();
  canvas_->end_frame();
  EXPECT_FALSE(canvas_->save_screen_png(path("discarded.png")));

  ASSERT_TRUE(canvas_->surface_save_png(id, 0, 0, 40, 40, path("camera.png")));
  Picture p(path("camera.png"));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colour_is(p.at(5, 5), 255, 0, 0));  // room (102, 102), doubled
  EXPECT_TRUE(colour_is(p.at(17, 17), 255, 0, 0));
  EXPECT_TRUE(colour_is(p.at(25, 25), 200, 200, 200));  // the room's background
}

// A kept layer looks exactly like the same drawing done afresh, whether drawn or copied, opaque or not,
// and a camera that is not turned draws only inside its port.
TEST_P(SdlCanvasTest, AKeptLayerLooksLikeTheDrawingItKeeps) {
  const auto draw = [&](int id, bool use_layer, bool opaque) {
    canvas_->surface_set_target(id);
    canvas_->rect(0, 0, 60, 60, Color{10, 20, 30}, 1);
    if (!use_layer || !canvas_->layer_begin(opaque ? "opaque" : "see-through", 10, 10, 40, 40, opaque)) {
      if (opaque) canvas_->rect(10, 10, 50, 50, Color{206, 204, 202}, 1);
      canvas_->rect(15, 15, 45, 45, Color{254, 118, 118}, 0.5);
      canvas_->rect(10, 10, 50, 50, Color{52, 170, 220}, 0.1);
      if (use_layer) canvas_->layer_end();
    }
    canvas_->surface_reset_target();
  };
  for (bool opaque : {true, false}) {
    const int plain = canvas_->surface_create(60, 60), kept = canvas_->surface_create(60, 60);
    draw(plain, false, opaque);
    for (int round = 0; round < 2; ++round) {  // drawn into the layer, then copied from it
      draw(kept, true, opaque);
      const std::string a = path("plain.png"), b = path("kept.png");
      ASSERT_TRUE(canvas_->surface_save_png(plain, 0, 0, 60, 60, a));
      ASSERT_TRUE(canvas_->surface_save_png(kept, 0, 0, 60, 60, b));
      Picture pa(a), pb(b);
      ASSERT_TRUE(pa.ok() && pb.ok());
      for (int y = 0; y < 60; y += 3)
        for (int x = 0; x < 60; x += 3) {
          const Rgba u = pa.at(x, y), v = pb.at(x, y);
          EXPECT_TRUE(u.r == v.r && u.g == v.g && u.b == v.b && u.a == v.a)
              << u.r << " " << u.g << " " << u.b << " " << u.a << " vs " << v.r << " " << v.g << " " << v.b << " "
              << v.a << x << "," << y << " opaque " << opaque << " round " << round;
        }
    }
    canvas_->surface_free(plain);
    canvas_->surface_free(kept);
  }
}

TEST_P(SdlCanvasTest, ScreenIsLetterboxedAndSavedAfterTheFrame) {
  canvas_->begin_frame(kScreenW, kScreenH, Color{234, 234, 237});
  Camera cam = full_screen_camera();
  cam.view_x = 1000;  // the room scrolled: room x 1000 is the screen's left edge
  canvas_->begin_camera(0, cam);
  canvas_->rect(1000, 0, 1010, 10, Color{76, 217, 100}, 1);
  canvas_->end_camera();
  canvas_->end_frame();
  EXPECT_EQ(canvas_->scale(), 2);

  ASSERT_TRUE(canvas_->save_screen_png(path("screen.png")));
  Picture p(path("screen.png"));
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.w(), kScreenW * 2);  // the screen without its bars
  EXPECT_EQ(p.h(), kScreenH * 2);
  EXPECT_TRUE(colour_is(p.at(1, 1), 76, 217, 100));
  EXPECT_TRUE(colour_is(p.at(18, 18), 76, 217, 100));
  EXPECT_TRUE(colour_is(p.at(22, 22), 234, 234, 237));

  struct Point {
    int px, py;
    bool inside;
    double ux, uy;
  };
  for (const Point& c : std::vector<Point>{{10, 0, true, 0, 0},
                                           {149, 255, true, 69.5, 127.5},
                                           {84, 128, true, 37, 64},
                                           {5, 100, false, -2.5, 50},
                                           {155, 10, false, 72.5, 5}}) {
    double ux = 0, uy = 0;
    EXPECT_EQ(canvas_->screen_to_units(c.px, c.py, ux, uy), c.inside) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(ux, c.ux);
    EXPECT_DOUBLE_EQ(uy, c.uy);
  }
}

TEST_P(SdlCanvasTest, TurnedCameraRotatesItsPortCounterClockwise) {
  canvas_->begin_frame(kScreenW, kScreenH, kWhite);
  Camera cam;
  cam.visible = true;
  cam.view_w = cam.port_w = 40;
  cam.view_h = cam.port_h = 40;
  cam.port_x = 15, cam.port_y = 40;  // centred at screen (35, 60)
  cam.angle = 90;
  canvas_->begin_camera(1, cam);
  canvas_->rect(20, 0, 40, 20, Color{255, 0, 0}, 1);  // the port's top right quarter...
  canvas_->end_camera();
  canvas_->end_frame();
  ASSERT_TRUE(canvas_->save_screen_png(path("turned.png")));
  Picture p(path("turned.png"));
  ASSERT_TRUE(p.ok());
  // ...turns to the top left, in output pixels (scale 2).
  EXPECT_TRUE(colour_is(p.at(2 * 25, 2 * 50), 255, 0, 0));
  EXPECT_TRUE(colour_is(p.at(2 * 45, 2 * 50), 255, 255, 255));
}

// Pixels of one colour, counting how often they are taken (drawn).
struct CountedPixels : LaterPixels {
  explicit CountedPixels(Uint8 red, int* taken) : red_(red), taken_(taken) {}
  SDL_Surface* take() override {
    ++*taken_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red_, 40, 200, 128));
    return s;
  }
  Uint8 red_;
  int* taken_;
};

// A picture is held back a moment and written at once when it is waited for; one superseded while
// held is never drawn or encoded; the file is a whole PNG of the last picture, read back as written.
TEST(SdlPngWriter, APictureWaitedForIsWrittenAndOneSupersededIsNeverDrawn) {
  std::string error;
  ASSERT_TRUE(sdl_init_libraries(false, error)) << error;
  const std::string dir = std::string(VULKNOGG_TEST_TMP) + "/png_writer";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/share.png";
  int first = 0, second = 0;
  {
    PngWriter writer;
    ASSERT_TRUE(writer.write(std::make_unique<CountedPixels>(10, &first), path));
    ASSERT_TRUE(writer.write(std::make_unique<CountedPixels>(250, &second), path));
    pending_files::wait(path);
    EXPECT_EQ(first, 0) << "superseded before it was written";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(vk::testing::png_fault(path), "");
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<Uint32*>(back->pixels), back->format, &r, &g, &b, &a);
    EXPECT_EQ(back->w, 30);
    EXPECT_EQ(back->h, 20);
    EXPECT_EQ(r, 250);
    EXPECT_EQ(g, 40);
    EXPECT_EQ(b, 200);
    EXPECT_EQ(a, 128);
    SDL_FreeSurface(back);
    EXPECT_TRUE(writer.take_failures().empty());
  }
  sdl_quit_libraries();
}

// Pictures of passing texts go once unused for a while; those drawn since stay, and the bounds hold.
TEST(SdlTextureCache, PicturesUnusedForAWhileAreLetGoAndTheBoundsHold) {
  auto painter = memory_painter();
  TextureLru lru(*painter, 3, 1 << 20);
  const auto put = [&](const std::string& key) { lru.put(key, Tex{painter->target(8, 8), 8, 8}); };
  lru.set_now(1);
  put("score 10");
  put("score 20");
  lru.set_now(50);
  put("title");
  EXPECT_NE(lru.get("score 10"), nullptr);  // drawn again now
  lru.set_now(100);
  lru.drop_unused(60);
  EXPECT_EQ(lru.get("score 20"), nullptr) << "unused since 1";
  EXPECT_NE(lru.get("score 10"), nullptr);
  EXPECT_NE(lru.get("title"), nullptr);
  put("a");
  put("b");  // three at most: the least recently used goes
  EXPECT_EQ(lru.get("score 10"), nullptr);
  EXPECT_NE(lru.get("b"), nullptr);
}

// A picture rasterised ahead is handed over once; one asked for before it was ready is rasterised by
// the asker, and the warmer then drops its own, so that no second copy is left waiting.
TEST(SdlWarmer, APictureAskedForEarlyIsGivenUpNotKept) {
  std::string error;
  ASSERT_TRUE(sdl_init_libraries(false, error)) << error;
  {
    Warmer warmer;
    std::vector<std::pair<std::string, std::string>> jobs;
    for (int i = 0; i < 40; ++i) jobs.emplace_back("p" + std::to_string(i), square_svg(300, 300, "#00ff00"));
    warmer.start(jobs);
    SDL_Surface* early = warmer.take("p39");  // long before its turn
    warmer.wait_done();
    if (early) SDL_FreeSurface(early);
    EXPECT_EQ(warmer.take("p39"), nullptr) << "the last job was given up, not kept beside the asker's";
    SDL_Surface* first = warmer.take("p0");
    EXPECT_NE(first, nullptr);
    if (first) SDL_FreeSurface(first);
    EXPECT_EQ(warmer.take("p0"), nullptr) << "handed over once";
  }
  sdl_quit_libraries();
}

TEST(SdlAudio, EachSoundPlaysOnItsOwnChannelAndStops) {
  ASSERT_EQ(SDL_Init(0), 0);
  AssetRegistry assets;
  SoundInfo hum = sound({voice(SoundVoice::Wave::sine, 0, 5, 220, 220, 0.5)});
  hum.name = "hum";
  SoundInfo beep = sound({voice(SoundVoice::Wave::square, 0, 5, 880, 440, 0.5)});
  beep.name = "beep";
  assets.add_sound(hum);
  assets.add_sound(beep);
  {
    SdlAudioBackend audio(assets);
    audio.set_master_volume(0.5);
    audio.play("hum", false);
    audio.play("beep", true);
    audio.play("hum", true);  // restarts on its channel
    audio.play("no_such_sound", false);
    audio.set_master_volume(-3);
    if (audio.open()) {
      EXPECT_EQ(audio.rate(), 44100) << "the sounds' own rate";
      EXPECT_EQ(audio.channels(), 1) << "and their one channel, not a copy for each of the device's";
      EXPECT_TRUE(audio.is_playing("hum"));
      EXPECT_TRUE(audio.is_playing("beep"));
      audio.pause_all();
      EXPECT_TRUE(audio.is_playing("hum"));  // paused is still playing
      audio.resume_all();
      audio.stop("hum");
      EXPECT_FALSE(audio.is_playing("hum"));
      EXPECT_TRUE(audio.is_playing("beep"));
    }
    audio.stop("hum");
    EXPECT_FALSE(audio.is_playing("no_such_sound"));
  }
  SDL_Quit();
}

// The sounds are synthesised in the background: whatever is asked for meanwhile ends as asked.
TEST(SdlAudio, SoundsAskedForWhileTheyAreSynthesisedEndAsAsked) {
  ASSERT_EQ(SDL_Init(0), 0);
  AssetRegistry assets;
  for (const char* name : {"a_long", "b_stopped", "c_kept"}) {
    SoundInfo s = sound({voice(SoundVoice::Wave::sine, 0, 40, 220, 220, 0.5)});
    s.name = name;
    assets.add_sound(s);
  }
  {
    SdlAudioBackend audio(assets);
    audio.play("b_stopped", true);
    audio.play("c_kept", true);
    audio.stop("b_stopped");
    audio.pause("c_kept");
    audio.resume("c_kept");
    audio.wait_until_ready();
    if (audio.open()) {
      EXPECT_FALSE(audio.is_playing("b_stopped"));
      EXPECT_TRUE(audio.is_playing("c_kept"));
      EXPECT_FALSE(audio.is_playing("a_long"));
      audio.play("a_long", false);
      EXPECT_TRUE(audio.is_playing("a_long"));
    }
  }
  SDL_Quit();
}

// ---- the window, on SDL's dummy video driver ----------------------------------------------------

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.repeat = repeat;
  return e;
}

TEST(SdlWindowInput, MouseAndKeysBecomeTheGamesInput) {
  std::string error;
  ASSERT_TRUE(sdl_init_libraries(true, error)) << error;
  {
    SdlWindow window(700.0 / 1280.0, error);
    ASSERT_TRUE(window.ok()) << error;
    int dw = 0, dh = 0;
    window.drawable_size(dw, dh);
    ASSERT_GT(dw, 0);
    EXPECT_LT(dw, dh);  // portrait
    AssetRegistry assets;
    SdlCanvas canvas(window.renderer(), assets);
    canvas.set_output(dw, dh);
    std::vector<InputEvent> out;
    window.poll(out, canvas, 0);  // whatever the window itself reported on opening
    out.clear();

    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.window(), &ww, &wh);
    const int cx = ww / 2, cy = wh / 2;
    std::vector<SDL_Event> events = {
        mouse_motion(cx, cy),                                                           // not held: no event
        mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, cx, cy),                    // not the left button
        mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, cx, cy, SDL_TOUCH_MOUSEID),  // made up from touch
        mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, cx, cy),                     // press
        mouse_motion(cx, cy + 20),                                                      // move
        mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, cx, cy + 20),                  // release
        key(SDL_KEYDOWN, SDL_SCANCODE_W),                                               // by name
        key(SDL_KEYDOWN, SDL_SCANCODE_W, 1),                                            // a repeat: ignored
        key(SDL_KEYUP, SDL_SCANCODE_W),                                                 // and its release
        key(SDL_KEYDOWN, SDL_SCANCODE_LEFT),
        key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER),  // the number pad's Enter is Enter
        key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
        key(SDL_KEYUP, SDL_SCANCODE_ESCAPE),
        key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE),
        key(SDL_KEYDOWN, SDL_SCANCODE_F11),       // the bindings say what it does, not the window
        key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK),  // not a key the game takes
    };
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(window.poll(out, canvas, 1400, -118));

    using T = InputEvent::Type;
    struct Want {
      T type;
      const char* input;
      bool up;
    };
    const std::vector<Want> want = {{T::press, "", false},       {T::move, "", false},      {T::release, "", false},
                                    {T::key, "w", false},        {T::key, "w", true},       {T::key, "left", false},
                                    {T::key, "enter", false},    {T::key, "escape", false}, {T::key, "escape", true},
                                    {T::key, "backspace", true}, {T::key, "f11", false}};
    ASSERT_EQ(out.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(out[i].type, want[i].type) << i;
      EXPECT_EQ(out[i].input, want[i].input) << i;
      EXPECT_EQ(out[i].up, want[i].up) << i;
    }
    EXPECT_FALSE(window.fullscreen());
    // The middle of the window is the middle of the 700 x 1280 screen, shifted by the view's left and
    // top edges (a tall display's view starts above the room).
    const double unit = 1 / canvas.scale() + 1e-9;
    EXPECT_NEAR(out[0].x, 1400 + 350, unit);
    EXPECT_NEAR(out[0].y, 640 - 118, unit);
    EXPECT_NEAR(out[1].y - out[0].y, 20 * static_cast<double>(dh) / wh / canvas.scale(), unit);
    EXPECT_EQ(out[2].y, out[1].y);

    // The window's focus: each change reaches the game once, however many events tell of it.
    out.clear();
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED}) {
      SDL_Event e = window_event(what);
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    EXPECT_TRUE(window.poll(out, canvas, 0));
    std::vector<T> focus;
    for (const InputEvent& e : out) focus.push_back(e.type);
    EXPECT_EQ(focus, (std::vector<T>{T::focus_lost, T::focus_gained, T::focus_lost}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.poll(out, canvas, 0));
  }
  sdl_quit_libraries();
}

}  // namespace
}  // namespace vk
