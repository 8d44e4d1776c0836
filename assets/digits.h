// Numbers drawn as shapes: rounded strokes on a seven-segment skeleton, so sprites need no fonts.
// The result is SVG path data meant to be stroked with round caps and joins.
#pragma once

#include <string>

namespace vk::art {

// Path data of one digit (0-9) in the box with top-left (x, y), height h and width digit_width(h).
std::string digit_path(int digit, double x, double y, double h);
double digit_width(double h);
// Path data of a whole non-negative number centred on (cx, cy), digits h high.
std::string number_path(int value, double cx, double cy, double h);
// The width the number takes, for fitting it into a shape.
double number_width(int value, double h);
// An exclamation mark centred on (cx, cy): a stroke and a dot, as path data for the same stroke style.
std::string exclamation_path(double cx, double cy, double h);
// A question mark centred on (cx, cy), same stroke style.
std::string question_path(double cx, double cy, double h);

// Capital letters in the same rounded-stroke style (those of the game's name: V U L K N O G),
// in a box with top-left (x, y) and height h; other characters give an empty path.
std::string letter_path(char letter, double x, double y, double h);
double letter_width(char letter, double h);

}  // namespace vk::art
