/*
 * Fills each line greedily, word by word, measuring the whole candidate line on the canvas rather
 * than summing word widths.
 */
#include "platform/text_wrap.h"

namespace vk {

std::vector<std::string> wrap_text(Canvas& canvas, const std::string& font, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    const std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && canvas.text_width(font, tried) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
    pos = end + 1;
  }
  // The loop makes no word after a final blank, so "a " leaves "a" and the blank is restored here,
  // unmeasured.
  if (!text.empty() && text.back() == ' ') line += ' ';
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace vk
