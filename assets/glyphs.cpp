/*
 * Turns an icon name into SVG elements laid out in a fixed 120-unit box, by comparing the name
 * with one case after another. A case joins lines, filled paths and simple shapes into one string.
 * SVG paints in that order, so later pieces cover earlier ones, and details in the hole colour
 * must come after the shape they seem to cut. No svg element is written around the result, so the
 * caller has to nest it in one.
 */
#include "assets/glyphs.h"

#include "assets/digits.h"

namespace vk::art {

namespace {

std::string stroke(const std::string& d, Rgb c, double width) {
  return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(c) + "\" stroke-width=\"" + num(width) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

// A positive rounding adds an outline in the same colour with round joins. It softens the corners
// but also grows the shape by half that width: 10 adds 5 units along each edge.
std::string fill(const std::string& d, Rgb c, double rounding = 0) {
  std::string s = "<path d=\"" + d + "\" fill=\"" + hex(c) + "\"";
  if (rounding > 0) s += " stroke=\"" + hex(c) + "\" stroke-width=\"" + num(rounding) + "\" stroke-linejoin=\"round\"";
  return s + "/>";
}

// Shared by both speaker glyphs. With its outline it stops at about x = 63, which leaves the right
// side free for the waves or the cross.
std::string speaker(Rgb c) { return fill("M32 50 L44 50 L60 36 L60 84 L44 70 L32 70 Z", c, 6); }

}  // namespace

std::string glyph(const std::string& name, Rgb c, Rgb hole) {
  if (name == "play") return fill("M48 38 L86 60 L48 82 Z", c, 10);
  if (name == "replay")
    return stroke("M36 60 A24 24 0 1 0 44 42", c, 8) + fill("M50 28 L32 36 L46 50 Z", c, 3) +
           fill("M54 50 L72 60 L54 70 Z", c, 4);
  if (name == "clock")
    return circle(60, 64, 30, c) + circle(60, 64, 22, hole) + stroke("M60 64 L60 50 M60 64 L71 70", c, 6) +
           rounded_rect(53, 26, 14, 9, 3, c) + stroke("M84 38 L89 33", c, 6);
  // The shackle's legs end at y = 58, below the body's top at 55, so no gap shows between them.
  if (name == "lock")
    return stroke("M46 58 L46 46 A14 14 0 0 1 74 46 L74 58", c, 8) + rounded_rect(36, 55, 48, 36, 9, c) +
           circle(60, 70, 5, hole) + rounded_rect(57.5, 70, 5, 11, 2.5, hole);
  if (name == "plus") return stroke("M60 36 L60 84 M36 60 L84 60", c, 12);
  if (name == "cross") return stroke("M43 43 L77 77 M77 43 L43 77", c, 12);
  if (name == "medal")
    return fill("M40 28 L54 28 L66 54 L54 58 Z", lighter(c, 0.35)) + fill("M80 28 L66 28 L54 54 L66 58 Z", c) +
           circle(60, 72, 20, c) + circle(60, 72, 14, hole) + star(60, 72, 10, 4.5, 5, c);
  // The three steps stand on one base line at y = 90: 64 + 26, 50 + 40 and 72 + 18.
  if (name == "podium")
    return rounded_rect(31, 64, 19, 26, 3, c) + rounded_rect(51, 50, 19, 40, 3, c) +
           rounded_rect(71, 72, 19, 18, 3, c) + star(60.5, 36, 9, 4, 5, c);
  if (name == "share")
    return stroke("M78 38 L42 60 L78 82", c, 6) + circle(78, 38, 10, c) + circle(42, 60, 10, c) + circle(78, 82, 10, c);
  if (name == "home")
    return stroke("M32 60 L60 35 L88 60", c, 9) + rounded_rect(41, 56, 38, 32, 5, c) +
           rounded_rect(54, 68, 12, 20, 3, hole);
  if (name == "cup")
    return stroke("M40 40 Q26 40 28 52 Q30 62 44 62 M80 40 Q94 40 92 52 Q90 62 76 62", c, 6) +
           fill("M38 32 L82 32 L82 48 Q82 70 60 70 Q38 70 38 48 Z", c) + rounded_rect(55, 68, 10, 12, 2, c) +
           rounded_rect(43, 80, 34, 9, 4, c);
  if (name == "burst") return star(60, 60, 32, 17, 8, c, 1, -90) + circle(60, 60, 11, hole);
  if (name == "cart")
    return stroke("M24 36 L35 36 L45 72 L82 72", c, 6) + fill("M38 42 L90 42 L82 66 L45 66 Z", c, 4) +
           circle(50, 84, 7, c) + circle(78, 84, 7, c);
  if (name == "pause") return rounded_rect(41, 36, 14, 48, 5, c) + rounded_rect(65, 36, 14, 48, 5, c);
  // A height of 48 about y = 60 puts the mark between 36 and 84, before the stroke width is added.
  if (name == "question")
    return "<path d=\"" + question_path(60, 60, 48) + "\" fill=\"none\" stroke=\"" + hex(c) +
           "\" stroke-width=\"10\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  if (name == "info") return circle(60, 38, 7, c) + stroke("M52 56 L60 56 L60 84 M52 84 L68 84", c, 9);
  if (name == "speaker") return speaker(c) + stroke("M70 48 Q78 60 70 72 M78 40 Q92 60 78 80", c, 6);
  if (name == "speaker_off") return speaker(c) + stroke("M72 50 L88 70 M88 50 L72 70", c, 7);
  if (name == "left") return stroke("M72 36 L48 60 L72 84", c, 12);
  if (name == "right") return stroke("M48 36 L72 60 L48 84", c, 12);
  if (name == "swords")
    return stroke("M42 78 L84 36 M78 78 L36 36", c, 8) + stroke("M38 66 L54 82 M82 66 L66 82", c, 7) +
           stroke("M42 78 L32 88 M78 78 L88 88", c, 10);
  if (name == "people")
    return circle(46, 46, 11, c) + fill("M26 86 Q26 62 46 62 Q66 62 66 86 Z", c) + circle(76, 42, 10, lighter(c, 0.3)) +
           fill("M66 58 Q72 56 76 56 Q94 56 94 80 L70 80 Q70 66 66 58 Z", lighter(c, 0.3));
  if (name == "heart")
    return fill("M60 86 Q30 66 30 48 Q30 34 44 34 Q54 34 60 44 Q66 34 76 34 Q90 34 90 48 Q90 66 60 86 Z", c, 4);
  if (name == "star") return star(60, 62, 30, 13, 5, c);
  // Mirrors the replay arrow about x = 60, so 36 becomes 84 and 44 becomes 76, with the arc's
  // sweep flag flipped to match.
  if (name == "reset") return stroke("M84 60 A24 24 0 1 1 76 42", c, 8) + fill("M70 28 L88 36 L74 50 Z", c, 3);
  if (name == "grid")
    return rounded_rect(34, 34, 23, 23, 5, c) + rounded_rect(63, 34, 23, 23, 5, c) +
           rounded_rect(34, 63, 23, 23, 5, c) + rounded_rect(63, 63, 23, 23, 5, c);
  return "";
}

}  // namespace vk::art
