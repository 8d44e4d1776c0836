/*
 * Rewrites the root tag of an SVG text so that it rasterises at a chosen pixel size. find_root
 * locates the tag, then svg_at_size copies its attributes apart from width and height and appends
 * the new ones. Text it cannot follow comes back unchanged, so a caller sees no error, just a
 * picture at its own size.
 */
#include "platform/svg_size.h"

#include <cstddef>

namespace vk {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the root element's start tag begins ("<svg"), skipping the XML declaration, comments and
// doctype; npos when there is none.
std::size_t find_root(const std::string& s) {
  std::size_t pos = 0;
  while ((pos = s.find('<', pos)) != std::string::npos) {
    // Tested before the "<!" case, which would also match and end the comment at the first '>'
    // inside it.
    if (s.compare(pos, 4, "<!--") == 0) {
      pos = s.find("-->", pos + 4);
      if (pos == std::string::npos) return pos;
      pos += 3;
    } else if (s.compare(pos, 2, "<?") == 0 || s.compare(pos, 2, "<!") == 0) {
      pos = s.find('>', pos + 2);
      if (pos == std::string::npos) return pos;
      ++pos;
    } else if (s.compare(pos, 4, "<svg") == 0 && pos + 4 < s.size() &&
               (is_space(s[pos + 4]) || s[pos + 4] == '>' || s[pos + 4] == '/')) {
      return pos;
    } else {
      return std::string::npos;  // some other root: not ours to resize
    }
  }
  return pos;
}

}  // namespace

std::string svg_at_size(const std::string& svg, int px_w, int px_h, int view_w, int view_h) {
  const std::size_t root = find_root(svg);
  if (root == std::string::npos) return svg;
  std::size_t i = root + 4;
  std::string attrs;
  bool has_view_box = false;
  // Walks the attributes, keeping each one's text as written except width and height.
  for (;;) {
    while (i < svg.size() && is_space(svg[i])) ++i;
    if (i >= svg.size()) return svg;  // unterminated tag
    if (svg[i] == '>' || svg[i] == '/') break;
    const std::size_t name_start = i;
    while (i < svg.size() && !is_space(svg[i]) && svg[i] != '=' && svg[i] != '>' && svg[i] != '/') ++i;
    const std::string name = svg.substr(name_start, i - name_start);
    std::size_t j = i;
    while (j < svg.size() && is_space(svg[j])) ++j;
    if (j < svg.size() && svg[j] == '=') {
      ++j;
      while (j < svg.size() && is_space(svg[j])) ++j;
      if (j >= svg.size() || (svg[j] != '"' && svg[j] != '\'')) return svg;
      // Looks for the same kind of quote that opened the value, so the other kind, '>' or '/'
      // inside it does no harm.
      const std::size_t close = svg.find(svg[j], j + 1);
      if (close == std::string::npos) return svg;
      i = close + 1;
    }
    if (name.empty()) return svg;
    if (name == "viewBox") has_view_box = true;
    // Whole names are compared, so stroke-width is kept.
    if (name != "width" && name != "height") attrs += " " + svg.substr(name_start, i - name_start);
  }
  std::string tag = "<svg" + attrs + " width=\"" + std::to_string(px_w) + "\" height=\"" + std::to_string(px_h) + "\"";
  // Without a viewBox the drawing would not scale with the new size. A 100 by 50 sprite at 200 by
  // 100 pixels gets "0 0 100 50" and is drawn at twice its size.
  if (!has_view_box) tag += " viewBox=\"0 0 " + std::to_string(view_w) + " " + std::to_string(view_h) + "\"";
  // i stands on the '>' or '/' that ends the attributes, so a self-closing tag stays one.
  return svg.substr(0, root) + tag + svg.substr(i);
}

}  // namespace vk
