// Whether a file is a whole PNG picture: the signature, every chunk's length and checksum, IHDR first
// and IEND last with nothing after it. A picture cut short, two pictures written into one file or an
// empty file all fail. Shared by the suites (through tests/game_fixture.h) and the soak driver.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace vk::testing {

inline std::uint32_t png_crc(const std::string& bytes, std::size_t from, std::size_t length) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = from; i < from + length; ++i)
    c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// Empty when the file is a whole PNG, else what is wrong with it.
inline std::string png_fault(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return "no PNG signature";
  auto be32 = [&b](std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
  };
  std::size_t at = 8;
  bool first = true;
  while (at + 12 <= b.size()) {
    const std::size_t length = be32(at);
    if (length > b.size() - at - 12) return "a chunk runs past the end";
    const std::string type = b.substr(at + 4, 4);
    if (first && type != "IHDR") return "IHDR is not first";
    first = false;
    if (png_crc(b, at + 4, length + 4) != be32(at + 8 + length)) return "the checksum of a " + type + " chunk is wrong";
    at += 12 + length;
    if (type == "IEND") return at == b.size() ? "" : "bytes after IEND";
  }
  return "no IEND";
}

}  // namespace vk::testing
