#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/safe_file.h"

namespace vk {
namespace {

// A file read keeps its text, not the room for the most it could have held (picture templates may be
// up to 4 MiB, and every one read stays cached); at the most it is whole, past it cut and said so.
TEST(ReadRegularFile, KeepsTheTextNotTheMostItCouldHoldAndTellsACutOne) {
  const std::string dir = std::string(VULKNOGG_TEST_TMP) + "/read_regular_file";
  std::filesystem::create_directories(dir);
  struct Case {
    std::size_t size, most;
    bool truncated;
  };
  for (const Case& c : {Case{10, 4u << 20, false}, Case{5000, 5000, false}, Case{5001, 5000, true}, Case{0, 100, false}}) {
    const std::string path = dir + "/f" + std::to_string(c.size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(c.size, 'x');
    std::string text;
    bool truncated = true;
    ASSERT_TRUE(read_regular_file(path, c.most, text, truncated));
    EXPECT_EQ(truncated, c.truncated) << c.size;
    EXPECT_EQ(text, std::string(std::min(c.size, c.most), 'x'));
    EXPECT_LE(text.capacity(), text.size() + 64) << "a read of " << c.size << " bytes keeps " << text.capacity();
  }
}

}  // namespace
}  // namespace vk
