#include <gtest/gtest.h>

#include <random>

#include "platform/raster.h"

namespace vk::raster {
namespace {

// A picture of random pixels: runs of opaque, translucent and transparent ones, so that every kind of
// group of four turns up (all clear, all opaque, mixed) and spans end anywhere within a group.
Image random_image(std::mt19937& rng, int w, int h, bool opaque_only = false) {
  Image img(w, h);
  int kind = 0;
  for (std::uint32_t& p : img.px) {
    if (rng() % 5 == 0) kind = static_cast<int>(rng() % 3);
    const auto a = static_cast<std::uint8_t>(opaque_only || kind == 0 ? 255 : kind == 1 ? 1 + rng() % 254 : 0);
    p = premultiply(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), a);
  }
  return img;
}

// Copies painted whole come out pixel for pixel as the same copies painted one target column at a
// time: rows of every length (four at a time with the last four worked out first) against single
// pixels; straight copies read in a row, or in the runs of a table scaled by nearly one, against
// gathered through the column table; turned rows copied
// in runs or gathered without clamps against gathered one by one; mirrored (against the mirrored
// picture), tinted and faded; laid over, added and replacing.
TEST(Raster, ACopyPaintedWholeEqualsItPaintedColumnByColumn) {
  std::mt19937 rng(7);
  const auto real = [&](int lo, int hi) { return static_cast<float>(lo * 4 + static_cast<int>(rng() % ((hi - lo) * 4))) / 4; };
  const Mode modes[] = {Mode::over, Mode::add, Mode::copy};
  for (int round = 0; round < 400; ++round) {
    // Every fourth a particle: a small picture turned at about its own size.
    const bool particle = round % 4 == 0;
    const int sw = particle ? 13 : 1 + static_cast<int>(rng() % 60), sh = particle ? 13 : 1 + static_cast<int>(rng() % 40);
    const Image src = random_image(rng, sw, sh);
    const Image before = random_image(rng, 90, 60, rng() % 2 == 0);
    Placement at;
    // As it is, scaled by nearly one, scaled by anything.
    const int scale = particle ? static_cast<int>(rng() % 2) : static_cast<int>(rng() % 3);
    at.dst_w = scale == 2 ? real(1, 80) : static_cast<float>(sw) + (scale == 1 ? real(-2, 3) : 0.0f);
    at.dst_h = scale == 2 ? real(1, 50) : static_cast<float>(sh) + (scale == 1 ? real(-1, 2) : 0.0f);
    if (at.dst_w <= 0) at.dst_w = 0.5f;
    if (at.dst_h <= 0) at.dst_h = 0.5f;
    at.dst_x = real(-20, 80), at.dst_y = real(-10, 50);
    at.angle_cw = rng() % 2 && !particle ? 0.0 : static_cast<double>(real(-180, 180));
    at.centre_x = at.dst_w / 2, at.centre_y = at.dst_h / 2;
    at.flip_x = rng() % 4 == 0, at.flip_y = rng() % 5 == 0;
    Modulate mod;
    if (rng() % 3 == 0)
      mod = Modulate{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                     static_cast<std::uint8_t>(rng() % 2 ? 255 : 1 + rng() % 255)};
    const Mode mode = modes[rng() % 3];

    // Mirrored, the same as the mirrored picture copied as it is.
    Image mirrored = src;
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) mirrored.row(y)[x] = src.row(at.flip_y ? sh - 1 - y : y)[at.flip_x ? sw - 1 - x : x];
    Placement as_is = at;
    as_is.flip_x = as_is.flip_y = false;

    Image whole_copy = before, by_column = before;
    draw(whole_copy, whole(whole_copy), src, at, mod, mode);
    for (int x = 0; x < by_column.w; ++x)
      draw(by_column, Clip{x, 0, x + 1, by_column.h}, mirrored, as_is, mod, mode);
    for (int y = 0; y < before.h; ++y)
      for (int x = 0; x < before.w; ++x)
        ASSERT_EQ(whole_copy.row(y)[x], by_column.row(y)[x])
            << "round " << round << " at " << x << "," << y << ": " << sw << "x" << sh << " to " << at.dst_w << "x"
            << at.dst_h << " turned " << at.angle_cw << " mode " << static_cast<int>(mode);
  }
}

// A turned copy lands the same however many other angles were drawn since its own was last drawn,
// and whichever angle was drawn just before it.
TEST(Raster, ATurnedCopyPaintsTheSameAfterOtherAngles) {
  std::mt19937 rng(11);
  const Image src = random_image(rng, 13, 13);
  const Image before = random_image(rng, 40, 40);
  const auto turned = [&](double angle) {
    Image out = before;
    draw(out, whole(out), src, Placement{12.25f, 13.5f, 14, 13, angle, 7, 6.5f, false, false},
         Modulate{255, 200, 90, 180}, Mode::over);
    return out;
  };
  const double angles[] = {17.25, -0.0, 0.0, 90, -133.5, 359.75};
  for (double angle : angles) {
    const Image first = turned(angle);
    for (int i = 0; i < 2000; ++i) turned(static_cast<double>(rng() % 72000) / 200 - 180);
    const Image again = turned(angle);
    ASSERT_EQ(first.px, again.px) << "turned " << angle;
  }
}

}  // namespace
}  // namespace vk::raster
