/*
 * Copies plain ASCII and escapes other bytes one by one, so "é" in UTF-8 becomes \xc3\xa9.
 */
#include "platform/printable_text.h"

namespace vk {

std::string printable_excerpt(const std::string& text, std::size_t most) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < most; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  // `most` counts input bytes; escapes and dots can make the result longer.
  if (text.size() > most) out += "...";
  return out;
}

}  // namespace vk
