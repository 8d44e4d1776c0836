// Sizing an SVG picture for a rasteriser: pure text work that every drawing backend needs.
#pragma once

#include <string>

namespace vk {

// The SVG text with its root element resized to px_w by px_h pixels. A view box of 0 0 view_w view_h
// is added when it has none, so the picture is scaled rather than cropped.
std::string svg_at_size(const std::string& svg, int px_w, int px_h, int view_w, int view_h);

}  // namespace vk
