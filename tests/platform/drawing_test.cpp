// The drawing rules every canvas shares (platform/drawing.h, platform/kept_layers.h), without any
// backend: what the desktop's and the page's canvases paint is decided here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/kept_layers.h"
#include "platform/target_stack.h"

namespace vk::drawing {
namespace {

// How many of the rectangles cover the centre of pixel (x, y): the painters cover a pixel whose centre
// lies inside.
int cover_count(const std::vector<FRect>& rects, int x, int y) {
  int n = 0;
  // Each comparison adds 0 or 1. The near edge counts and the far edge does not, so rectangles
  // that share an edge never both claim a pixel: with one from 0 to 10 and one from 10 to 20, the
  // centre 9.5 is in the first and 10.5 in the second.
  for (const FRect& r : rects) n += x + 0.5 >= r.x && x + 0.5 < r.x + r.w && y + 0.5 >= r.y && y + 0.5 < r.y + r.h;
  return n;
}

// The scale is the smaller of the two ratios of output to screen, and what is left over is halved
// into bars.
TEST(DrawingLetterbox, TheScreenFillsTheOutputAsFarAsItGoesBetweenWholePixelBars) {
  struct Case {
    int out_w, out_h, screen_w, screen_h;
    double scale, ox, oy;
    bool fills;
  };
  // For 160x256 and a 70x128 screen the ratios are 2.29 and 2. Scale 2 makes the screen 140 wide,
  // and half of the 20 left gives ox 10. For 1081x2340 half the rest is 181.66, cut down to 181.
  // The sizes 0 and -5 count as 1, so the scale is 700 and oy is (1280 - 700) / 2 = 290.
  const std::vector<Case> cases = {
      {1400, 2560, 700, 1280, 2, 0, 0, true},
      {160, 256, 70, 128, 2, 10, 0, false},                  // bars left and right
      {1081, 2340, 700, 1280, 1081 / 700.0, 0, 181, false},  // bars above and below
      {700, 1280, 0, -5, 700, 0, 290, false},                // a screen of no size counts as one unit
      {0, 0, 700, 1280, 1, -350, -640, true},                // no output yet: scale 1
  };
  for (const Case& c : cases) {
    const Letterbox b = fit_screen(c.out_w, c.out_h, c.screen_w, c.screen_h);
    EXPECT_DOUBLE_EQ(b.scale, c.scale) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.ox, c.ox) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.oy, c.oy) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(b.fills_output(), c.fills) << c.out_w << "x" << c.out_h;
    // An output of no size has no pixels to test.
    if (c.out_w == 0) continue;
    // The bars and the screen cover every pixel of the output exactly once.
    std::vector<FRect> all = b.bars();
    EXPECT_EQ(all.empty(), c.fills);
    all.push_back(b.screen());
    // A count of 0 would be a gap between bar and screen, and 2 an overlap of the two.
    for (int y = 0; y < c.out_h; y += 7)
      for (int x = 0; x < c.out_w; x += 7) ASSERT_EQ(cover_count(all, x, y), 1) << x << "," << y;
  }
}

TEST(DrawingLetterbox, OutputPixelsMapToScreenUnitsAndBack) {
  const Letterbox b = fit_screen(160, 256, 70, 128);
  struct Point {
    double px, py;
    bool inside;
    double ux, uy;
  };
  for (const Point& c : std::vector<Point>{
           {10, 0, true, 0, 0}, {149, 255, true, 69.5, 127.5}, {5, 100, false, -2.5, 50}, {150, 10, false, 70, 5}}) {
    double ux = 0, uy = 0, px = 0, py = 0;
    // The units are written even when the point is outside, here -2.5 for pixel 5, so a caller
    // must look at the returned flag to know whether the screen was hit.
    EXPECT_EQ(b.to_units(c.px, c.py, ux, uy), c.inside) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(ux, c.ux);
    EXPECT_DOUBLE_EQ(uy, c.uy);
    b.to_pixels(ux, uy, px, py);
    EXPECT_DOUBLE_EQ(px, c.px);
    EXPECT_DOUBLE_EQ(py, c.py);
  }
}

TEST(DrawingLetterbox, ScreenshotsHoldTheScreenOnWholePixelsAndRegionsStayInsideTheirPicture) {
  // The bar takes 181 whole pixels, and the fractional height is rounded up so that the last
  // partly covered row is in the shot.
  const IRect a = fit_screen(1081, 2340, 700, 1280).screen_area();
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 181);
  EXPECT_EQ(a.w, 1081);
  EXPECT_EQ(a.h, 1977);  // 1976.7 pixels high
  struct Case {
    int x, y, w, h;
    bool meets;
    IRect in;
  };
  // Regions are cut to a picture 40 wide and 30 high. The one at x = 40 starts on the far edge and
  // so holds no pixel. In the last row the right end is 2147483647 - 2147483600 = 47, which is cut
  // to 40.
  const std::vector<Case> cases = {
      {0, 0, 40, 30, true, {0, 0, 40, 30}},
      {20, 10, 100, 100, true, {20, 10, 20, 20}},  // past the far edges
      {-5, -5, 10, 10, true, {0, 0, 5, 5}},
      {40, 0, 5, 5, false, {}},
      {0, 0, 0, 5, false, {}},
      {2147483600, 0, 2147483600, 5, false, {}},  // no overflow
      {-2147483600, 0, 2147483647, 5, true, {0, 0, 40, 5}},
  };
  for (const Case& c : cases) {
    const auto r = clip_region(c.x, c.y, c.w, c.h, 40, 30);
    ASSERT_EQ(r.has_value(), c.meets) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    // There is no region to compare when nothing is left of it.
    if (!r) continue;
    EXPECT_EQ(r->x, c.in.x);
    EXPECT_EQ(r->y, c.in.y);
    EXPECT_EQ(r->w, c.in.w);
    EXPECT_EQ(r->h, c.in.h);
  }
}

// Bucket b stands for the scale 2^(b/4). A scale of 1.1 lies between buckets 0 and 1 and goes up
// to 1, about 1.19, so a picture is drawn down from its raster and not blown up.
TEST(DrawingPictures, ScalesRoundUpToAQuarterOctaveWithinSixteenBuckets) {
  // The scales run from 0.07 to 14, inside the range 1/16 to 16 that buckets -16 to 16 reach, so
  // the limits do not come into play here.
  for (double s = 0.07; s < 14; s *= 1.037) {
    const double b = bucket_scale(scale_bucket(s));
    // The small allowance is for rounding when the scale lies right on a bucket.
    EXPECT_GE(b, s * (1 - 1e-9)) << s;
    EXPECT_LT(b, s * std::exp2(0.25)) << s;
  }
  struct Case {
    double scale;
    int bucket;
  };
  // A scale just over 1 already takes the next bucket. Scales beyond either end stop at 16 or -16,
  // and zero, negative and NaN scales fall back to bucket 0, the scale 1.
  for (const Case& c : std::vector<Case>{
           {1, 0}, {2, 4}, {0.5, -4}, {1.0000001, 1}, {1e6, 16}, {1e-6, -16}, {0, 0}, {-3, 0}, {std::nan(""), 0}})
    EXPECT_EQ(scale_bucket(c.scale), c.bucket) << c.scale;
}

// Whole target scales (and the tall phone's 1.0002) keep the bucket of the product, pixel for pixel as
// before; a fractional one is kept as it is, with only the magnification bucketed.
TEST(DrawingPictures, FractionalTargetsRasteriseAtTheirOwnScale) {
  struct Case {
    double target, magnification, scale;
  };
  const double up = std::exp2(0.25);
  // Target 2 at magnification 0.9 makes 1.8, which rounds up to bucket 4, or 2. The target 1.0125
  // is far enough from whole to be kept: at 1.1 just the magnification is rounded, giving 1.0125
  // times 1.19. A target of 0 counts as 1.
  for (const Case& c : std::vector<Case>{{1, 1, 1},
                                         {1, 1.1, up},
                                         {2, 1, 2},
                                         {2, 0.9, 2},
                                         {3, 1, bucket_scale(scale_bucket(3))},
                                         {1.0002, 1, up},
                                         {1.0125, 1, 1.0125},
                                         {1.0125, 1.1, 1.0125 * up},
                                         {1.5429, 0.5, 1.5429 * 0.5},
                                         {0, 1, 1}}) {
    EXPECT_NEAR(raster_scale(c.target, c.magnification), c.scale, 1e-9) << c.target << " x " << c.magnification;
  }
  int pw = 0, ph = 0;
  // Sides are rounded to the nearest pixel: 709 x 1.0125 = 717.9 gives 718, and 1296 x 1.0125 =
  // 1312.2 gives 1312.
  raster_size_at(709, 1296, 1.0125, 8192, pw, ph);
  EXPECT_EQ(pw, 718);
  EXPECT_EQ(ph, 1312);
}

TEST(DrawingPictures, RastersKeepTheirShapeWithinTheLargestSide) {
  struct Case {
    int box_w, box_h, bucket, max_side, pw, ph;
  };
  // Bucket 4 doubles the box. When the longer side passes the limit both sides shrink by the same
  // factor, so 1600x800 becomes 1000x500. A side is at least one pixel, even for an empty box.
  for (const Case& c : std::vector<Case>{{100, 50, 4, 8192, 200, 100},
                                         {100, 50, 16, 1000, 1000, 500},  // 16 times would be 1600 wide
                                         {0, 0, 0, 8192, 1, 1},
                                         {3, 3, -16, 8192, 1, 1}}) {
    int pw = 0, ph = 0;
    raster_size(c.box_w, c.box_h, c.bucket, c.max_side, pw, ph);
    EXPECT_EQ(pw, c.pw) << c.box_w << "x" << c.box_h << " at " << c.bucket;
    EXPECT_EQ(ph, c.ph) << c.box_w << "x" << c.box_h << " at " << c.bucket;
  }
  SpriteInfo three;
  three.frames = 3;
  // Frames past the end wrap round, so 7 of 3 shows 1. A negative frame shows the first one and is
  // not wrapped from the end: -4 gives 0, not 2.
  for (auto [frame, shown] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-4, 0}})
    EXPECT_EQ(wrap_frame(three, frame), shown) << frame;
}

// sprite_draw and stretched_draw turn a call into the values a canvas needs, or return nothing
// when there is nothing to paint. An unknown name still gives a draw.
TEST(DrawingSprites, CallsResolveToTheirPictureOrThePlaceholder) {
  AssetRegistry assets;
  assets.add_sprite({"bar", 2, 20, 4, 3, 2, nullptr});
  // Frame 3 of a sprite with two frames wraps to 1. The scale of -2 mirrors, and its sign is
  // dropped in the magnification.
  const auto bar = sprite_draw(assets, "bar", 3, -2, 1, 30, Color{1, 2, 3}, 0.5, Blend::additive);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->info, assets.sprite("bar"));
  EXPECT_EQ(bar->frame, 1);
  EXPECT_EQ(bar->box_w, 20);
  EXPECT_EQ(bar->origin_x, 3);
  EXPECT_EQ(bar->magnification(), 2);
  EXPECT_EQ(bar->blend, Blend::additive);

  const auto missing = sprite_draw(assets, "no_such", 0, 0.5, 0.25, 10, Color{1, 2, 3}, 1, Blend::additive);
  ASSERT_TRUE(missing);
  // A null info marks the placeholder. It keeps the caller's angle but takes neither the colour
  // nor the blend, so a missing sprite looks the same whatever tint was asked for.
  EXPECT_EQ(missing->info, nullptr);
  EXPECT_EQ(missing->box_w, kPlaceholderSize);
  EXPECT_EQ(missing->color, kWhite);
  EXPECT_EQ(missing->blend, Blend::normal);
  EXPECT_EQ(missing->angle, 10);
  // The registry notes names that were asked for and not found; bar was found and is not in the
  // list.
  EXPECT_EQ(assets.missing(), std::vector<std::string>{"no_such"});

  // The wanted size is divided by the sprite's own: 40 / 20 = 2 across and 2 / 4 = 0.5 down.
  const auto stretched = stretched_draw(assets, "bar", 0, 40, 2, kWhite, 1);
  ASSERT_TRUE(stretched);
  EXPECT_EQ(stretched->xscale, 2);
  EXPECT_EQ(stretched->yscale, 0.5);
  EXPECT_EQ(stretched->origin_x, 0);  // a stretched sprite ignores its origin
  const auto stretched_missing = stretched_draw(assets, "gone", 0, 50, 200, kWhite, 1);
  ASSERT_TRUE(stretched_missing);
  // The placeholder is stretched like a sprite of its own size: 50 wide gives 0.5, and 200 high
  // gives 2.
  EXPECT_EQ(stretched_missing->xscale, 0.5);
  EXPECT_EQ(stretched_missing->yscale, 2);

  // Nothing to draw.
  EXPECT_FALSE(sprite_draw(assets, "bar", 0, 1, 1, 0, kWhite, 0, Blend::normal));
  EXPECT_FALSE(sprite_draw(assets, "bar", 0, 0, 1, 0, kWhite, 1, Blend::normal));
  EXPECT_FALSE(stretched_draw(assets, "bar", 0, 10, 0, kWhite, 1));
  // An alpha below zero counts as invisible, just as zero does.
  EXPECT_FALSE(stretched_draw(assets, "bar", 0, 10, 10, kWhite, -1));
}

// place puts the origin at the mapped point and reports mirroring as flags, so the rectangle keeps
// a positive size whatever the signs of the scales.
TEST(DrawingSprites, PicturesArePlacedByTheirOriginMirroredAboutIt) {
  const Mapping m{2, 2, 10, 0};  // scale 2, 10 pixels right
  struct Case {
    const char* what;
    double box_w, box_h, origin_x, origin_y, x, y, xscale, yscale;
    FRect dst;
    // The point to turn about, in pixels from the corner of dst and not from the screen's.
    FPoint centre;
    bool flip_x, flip_y;
  };
  // In the mirrored row x = 40 maps to 90 and the picture, 20 pixels wide, lies to the left of it,
  // from 70. Its origin is then at the right edge, hence a centre of 20. In the doubled row the
  // origin 2 becomes 2 x 2 x 2 = 8 pixels, so the top is 100 - 8 = 92.
  const std::vector<Case> cases = {
      {"at its corner", 10, 10, 0, 0, 5, 5, 1, 1, {20, 10, 20, 20}, {0, 0}, false, false},
      {"mirrored about its origin", 10, 10, 0, 0, 40, 5, -1, 1, {70, 10, 20, 20}, {20, 0}, true, false},
      {"about a middle origin, doubled", 20, 4, 0, 2, 30, 50, 2, 2, {70, 92, 80, 16}, {0, 8}, false, false},
      {"flipped upside down", 10, 10, 5, 5, 0, 0, 1, -1, {0, -10, 20, 20}, {10, 10}, false, true},
  };
  for (const Case& c : cases) {
    const Placement p = place(m, c.box_w, c.box_h, c.origin_x, c.origin_y, c.x, c.y, c.xscale, c.yscale);
    EXPECT_EQ(p.dst.x, c.dst.x) << c.what;
    EXPECT_EQ(p.dst.y, c.dst.y) << c.what;
    EXPECT_EQ(p.dst.w, c.dst.w) << c.what;
    EXPECT_EQ(p.dst.h, c.dst.h) << c.what;
    EXPECT_EQ(p.centre.x, c.centre.x) << c.what;
    EXPECT_EQ(p.centre.y, c.centre.y) << c.what;
    EXPECT_EQ(p.flip_x, c.flip_x) << c.what;
    EXPECT_EQ(p.flip_y, c.flip_y) << c.what;
  }
}

// An outline's strips cover every pixel of its band once and none inside, so a translucent one is even.
TEST(DrawingRectangles, OutlinesAreFourStripsThatNeverOverlap) {
  struct Case {
    Mapping m;
    double x1, y1, x2, y2;
    int band;  // pixels
  };
  // The band is one room pixel wide, so 3 pixels at scale 3. In the last row it would be 2 pixels
  // at scale 2, but the box has no room for two such strips, and they narrow to 1 instead of
  // overlapping.
  for (const Case& c : std::vector<Case>{{{1, 1, 0, 0}, 10, 10, 50, 30, 1},
                                         {{3, 3, 2, 1}, 30, 20, 5, 4, 3},       // corners in the other order
                                         {{0.5, 0.5, 0, 0}, 4, 4, 40, 40, 1},   // never thinner than a pixel
                                         {{2, 2, 0, 0}, 10, 10, 11, 30, 1}}) {  // thinner than two strips
    // The box comes back with left before right and top before bottom, also for the row that names
    // its far corner first.
    const FBox box = rect_pixels(c.m, c.x1, c.y1, c.x2, c.y2);
    const auto strips = outline_strips(c.m, box);
    const std::vector<FRect> rects(strips.begin(), strips.end());
    // The walk goes two pixels past the box on each side, so a strip that sticks out is found as
    // well.
    for (int y = static_cast<int>(box.top) - 2; y < box.bottom + 2; ++y)
      for (int x = static_cast<int>(box.left) - 2; x < box.right + 2; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        const bool in_box = cx >= box.left && cx < box.right && cy >= box.top && cy < box.bottom;
        // A pixel belongs to the band when it is in the box and within the band's width of at
        // least one edge. Corner pixels are near two edges and must still be painted just once.
        const bool in_band = in_box && (cx < box.left + c.band || cx >= box.right - c.band || cy < box.top + c.band ||
                                        cy >= box.bottom - c.band);
        ASSERT_EQ(cover_count(rects, x, y), in_band ? 1 : 0) << x << "," << y << " of " << c.x1 << "," << c.y1;
      }
  }
}

TEST(DrawingRectangles, LinesAreQuadsOfTheirWidthAtLeastAPixelWide) {
  const auto flat = line_quad(Mapping{2, 2, 10, 0}, 5, 20, 35, 20, 3);
  ASSERT_TRUE(flat);
  // The corners run around the quad: 0 and 3 lie on one long side, 1 and 2 on the other.
  const float ys[4] = {43, 37, 37, 43};  // 3 room pixels are 6 pixels wide about y = 40, from x = 20 to 80
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ((*flat)[i].y, ys[i]) << i;
  EXPECT_FLOAT_EQ((*flat)[0].x, 20);
  EXPECT_FLOAT_EQ((*flat)[2].x, 80);
  // A width of 0.1 is drawn as 1 pixel, so a thin line does not vanish between pixel centres.
  const auto hair = line_quad(Mapping{}, 0, 0, 0, 10, 0.1);
  ASSERT_TRUE(hair);
  EXPECT_FLOAT_EQ(std::fabs((*hair)[0].x - (*hair)[1].x), 1);
  EXPECT_FALSE(line_quad(Mapping{}, 20, 30, 20, 30, 6));  // no length
  EXPECT_FALSE(line_quad(Mapping{}, 0, 0, 10, 0, 0));
  // A NaN width is refused like zero, as corners worked out from it would be NaN too.
  EXPECT_FALSE(line_quad(Mapping{}, 0, 0, 10, 0, std::nan("")));
}

TEST(DrawingText, LinesAreSplitMeasuredAndAligned) {
  using Lines = std::vector<std::string>;
  // An empty text is one empty line, not none.
  EXPECT_EQ(split_lines(""), Lines{""});
  EXPECT_EQ(split_lines("a\nbc"), (Lines{"a", "bc"}));
  // The carriage return before a line break is dropped, and a break at the end opens one more,
  // empty line.
  EXPECT_EQ(split_lines("a\r\nb\n"), (Lines{"a", "b", ""}));

  int measured = 0;
  // Stands in for a font: ten pixels for each character, with a count of the calls.
  const auto width_of = [&](const std::string& line) {
    ++measured;
    return 10.0 * static_cast<double>(line.size());
  };
  EXPECT_EQ(widest_line("ab\nabcd\n\nx", width_of), 40);
  EXPECT_EQ(measured, 3);  // the empty lines are not measured
  EXPECT_EQ(widest_line("", width_of), 0);
  // The last line takes the font's full height and the ones before it just the skip: 2 x 20 + 24 =
  // 64.
  EXPECT_EQ(block_height(3, 20, 24), 64);
  EXPECT_EQ(font_pixels(20, 1.5), 30);
  // A font size never goes below one pixel, here from 0.1.
  EXPECT_EQ(font_pixels(1, 0.1), 1);

  // Three lines of a font with a 20-pixel skip and 24-pixel height, at 2 pixels per room pixel.
  struct Case {
    VAlign valign;
    double top;
  };
  for (const Case& c : std::vector<Case>{{VAlign::top, 0}, {VAlign::middle, -16}, {VAlign::bottom, -32}}) {
    const TextBlock b = text_block(3, 20, 24, 2, c.valign);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.line_skip, 10);
    EXPECT_EQ(b.line_top(2), c.top + 20);
  }
  EXPECT_EQ(line_left(30, HAlign::left), 0);
  // The result is an offset from the anchor, so a centred line starts half its width to the left.
  EXPECT_EQ(line_left(30, HAlign::center), -15);
  EXPECT_EQ(line_left(30, HAlign::right), -30);
}

TEST(DrawingPorts, APortLiesOnWholePixelsUnlessTurnedAndMapsItsView) {
  Camera cam;
  // The view is 20 by 40 room units and is shown in a port of 40 by 20.2 screen units, so the two
  // directions get different scales.
  cam.view_x = 100, cam.view_y = 50, cam.view_w = 20, cam.view_h = 40;
  cam.port_x = 15.3, cam.port_y = 4, cam.port_w = 40, cam.port_h = 20.2;
  const Mapping screen{2, 2, 10, 0};
  const Port p = camera_port(cam, screen, 8192);
  ASSERT_TRUE(p.shown);
  EXPECT_EQ(p.x, 41);  // 10 + 30.6, rounded
  EXPECT_EQ(p.y, 8);
  EXPECT_EQ(p.w, 80);
  // The size is rounded up so that the last, partly covered row is still inside the port.
  EXPECT_EQ(p.h, 41);  // 40.4 pixels high
  EXPECT_EQ(p.sx, 4);
  // The scale comes from the true height of 40.4 pixels and not from the 41 it was rounded to, so
  // rounding does not stretch the view.
  EXPECT_DOUBLE_EQ(p.sy, 40.4 / 40);
  const Mapping in_place = p.in_place(), in_pass = p.in_pass();
  EXPECT_FLOAT_EQ(in_place.px(100), 41);  // the view's corner on the port's
  EXPECT_FLOAT_EQ(in_place.py(50), 8);
  // The mapping for a pass starts at 0, as a pass is drawn into its own picture; the one for
  // drawing in place starts at the port's corner.
  EXPECT_FLOAT_EQ(in_pass.px(100), 0);
  EXPECT_FLOAT_EQ(in_pass.py(90), 40.4f);
  EXPECT_FLOAT_EQ(p.centre().y, 20.2f);

  cam.angle = 5;  // turned: copied through a turn, no rounding
  EXPECT_DOUBLE_EQ(camera_port(cam, screen, 8192).x, 40.6);
  cam.offset_x = -2;  // the shake's offset moves the port
  // The offset is in screen units like the port: (15.3 - 2) x 2 + 10 = 36.6.
  EXPECT_DOUBLE_EQ(camera_port(cam, screen, 8192).x, 36.6);
  // The port would be 80 pixels wide and is cut to the largest side a picture may have.
  EXPECT_EQ(camera_port(cam, screen, 64).w, 64);

  Camera tiny = cam;
  // 0.2 units are 0.4 pixels, less than one, so there is nothing to show.
  tiny.port_w = 0.2;
  EXPECT_FALSE(camera_port(tiny, screen, 8192).shown);
  Camera blind = cam;
  // A view of no height has no scale, as the port's height would be divided by zero.
  blind.view_h = 0;
  EXPECT_FALSE(camera_port(blind, screen, 8192).shown);
}

TEST(DrawingPorts, OnlyAPortOverWhatIsPaintedPaintsItsBackground) {
  const auto port = [](double x, double y, int w, int h, double angle = 0) {
    Port p;
    p.shown = true, p.x = x, p.y = y, p.w = w, p.h = h, p.angle = angle;
    return p;
  };
  // Remembers what has been painted since begin(). Each question also records the port asked
  // about, so the order of these calls matters.
  PaintedScreen screen;
  screen.begin();
  EXPECT_FALSE(screen.port_needs_background(port(0, 0, 100, 51)));
  // The port before ends at 51 and this one starts at 50. A port's size is rounded up, so such a
  // row can be shared by neighbours and is forgiven.
  EXPECT_FALSE(screen.port_needs_background(port(0, 50, 100, 50)));  // a shared pixel row is no overlap
  EXPECT_TRUE(screen.port_needs_background(port(50, 20, 100, 50)));
  screen.begin();
  EXPECT_TRUE(screen.port_needs_background(port(0, 0, 10, 10, 3)));  // turned: its corners are not painted
  // Unturned, the two squares would meet at a corner only. A square of 10 turned about its centre
  // can reach half its diagonal, about 7.1, and so up to 12.1.
  EXPECT_TRUE(screen.port_needs_background(port(10, 10, 10, 10)));   // inside the square its turn may sweep
  screen.begin();
  // After touch() the whole screen counts as painted, so even the first port needs its background.
  screen.touch();
  EXPECT_TRUE(screen.port_needs_background(port(0, 0, 10, 10)));
}

TEST(DrawingLayers, KeptOnlyWhenOpaqueOnWholePixelsAtAWholeScale) {
  struct Case {
    const char* what;
    Mapping m;
    double x, y, w, h;
    bool opaque, keep;
  };
  // What counts is the place in pixels after mapping: 0.5 at scale 2 with a shift of 10 lands on
  // 11, which is whole. At scale 1.5 a side of 40 gives a whole 60, yet the layer is refused, as
  // points inside it would fall between pixels.
  const std::vector<Case> cases = {
      {"whole", {1, 1, 0, -118}, 0, 200, 700, 700, true, true},
      {"doubled, shifted", {2, 2, 10, 0}, 0.5, 3, 40, 40, true, true},
      {"see-through", {1, 1, 0, 0}, 0, 0, 40, 40, false, false},
      {"on a fraction of a pixel", {1, 1, 0.25, 0}, 0, 0, 40, 40, true, false},
      {"at a fractional scale, though its edges are whole", {1.5, 1.5, 0, 0}, 0, 0, 40, 40, true, false},
      {"larger than a picture may be", {1, 1, 0, 0}, 0, 0, 9000, 40, true, false},
      {"empty", {1, 1, 0, 0}, 0, 0, 0, 40, true, false},
  };
  for (const Case& c : cases) {
    const LayerPlace p = layer_place(c.m, c.x, c.y, c.w, c.h, c.opaque, 8192);
    EXPECT_EQ(p.keep, c.keep) << c.what;
  }
  // The shift of 10.5 and the 0.25 x 2 = 0.5 add up to a whole 11, so the layer is kept. fx holds
  // the fraction of the shift, which tells apart layers whose contents fall differently on the
  // pixels.
  const LayerPlace p = layer_place(Mapping{2, 2, 10.5, 3}, 0.25, 1, 40, 20, true, 8192);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(p.w, 80);
  EXPECT_EQ(p.h, 40);
  EXPECT_EQ(p.fx, 0.5);
  EXPECT_TRUE(p.keep);
}

// find gives the slot that holds a key at the same scale, fraction and size, or -1. claim hands
// out a slot to draw into.
TEST(DrawingLayers, SlotsKeepEachKeyOnItsGridAndLetTheLeastUsedGo) {
  const auto at = [](double sx, double fx, int w) {
    LayerPlace p;
    p.sx = p.sy = sx, p.fx = fx, p.w = w, p.h = 10, p.keep = true;
    return p;
  };
  KeptLayers layers(2);
  EXPECT_EQ(layers.find("board", at(1, 0, 10)), -1);
  const int board = layers.claim("board", at(1, 0, 10));
  EXPECT_EQ(layers.find("board", at(1, 0, 10)), board);
  EXPECT_EQ(layers.find("board", at(1, 0.5, 10)), -1);  // another grid
  EXPECT_EQ(layers.find("board", at(1, 0, 12)), -1);    // another size
  EXPECT_EQ(layers.find("other", at(1, 0, 10)), -1);
  EXPECT_EQ(layers.claim("board", at(1, 0.5, 10)), board);  // the key's own slot is drawn again
  // The slot now holds the layer on the other grid, so the old one can no longer be found.
  EXPECT_EQ(layers.find("board", at(1, 0, 10)), -1);

  const int menu = layers.claim("menu", at(1, 0, 10));
  EXPECT_NE(menu, board);
  // A successful find counts as a use. It makes the menu the older of the two slots, which decides
  // the next claim.
  EXPECT_EQ(layers.find("board", at(1, 0.5, 10)), board);  // used after the menu was claimed
  EXPECT_EQ(layers.claim("shop", at(1, 0, 10)), menu);     // full: the least recently used goes
  EXPECT_EQ(layers.claim("menu", at(2, 0, 10)), board);    // a slot drawn at another scale is of no use now
  // forget takes a slot number, not a key, and the layer in that slot must be drawn again.
  layers.forget(board);
  EXPECT_EQ(layers.find("menu", at(2, 0, 10)), -1);
  layers.clear();
  EXPECT_EQ(layers.find("shop", at(1, 0, 10)), -1);
}

// Surfaces set as targets inside a camera's pass and not reset go with it; a freed target is forgotten.
TEST(DrawingTargets, DrawsReturnWhereTheyWentBeforeASurfaceOrAPass) {
  TargetStack<int> stack;  // 0: nowhere
  int cur = 1;
  // push saves the current target and puts the new one in its place: 1 is kept and cur becomes 2.
  stack.push(cur, 2);
  stack.begin_pass(cur);
  EXPECT_EQ(cur, 0);
  // The pass's own target is set by the caller, as begin_pass leaves cur at nowhere.
  cur = 3;
  stack.push(cur, 4);
  stack.push(cur, 5);
  EXPECT_TRUE(stack.pop(cur));
  EXPECT_EQ(cur, 4);
  // Target 3 is still saved from inside the pass. end_pass drops it and goes back to 2, the target
  // from before the pass.
  stack.end_pass(cur);
  EXPECT_EQ(cur, 2);
  EXPECT_TRUE(stack.pop(cur));
  EXPECT_EQ(cur, 1);
  // With nothing saved, pop returns false and leaves the target alone.
  EXPECT_FALSE(stack.pop(cur));
  EXPECT_EQ(cur, 1);

  stack.push(cur, 7);
  stack.push(cur, 8);
  stack.begin_pass(cur);
  cur = 7;
  // Clears the freed targets both in cur and among the saved ones. The saved entries stay as 0 and
  // are not taken out, so each later pop still matches its push and the last one gets back to 1.
  stack.forget(cur, [](int t) { return t == 7 || t == 8; });
  EXPECT_EQ(cur, 0);
  stack.end_pass(cur);
  EXPECT_EQ(cur, 0);  // the pass returned to a freed surface
  EXPECT_TRUE(stack.pop(cur));
  EXPECT_EQ(cur, 0);
  EXPECT_TRUE(stack.pop(cur));
  EXPECT_EQ(cur, 1);
}

}  // namespace
}  // namespace vk::drawing
