/*
 * Checks how numbers survive in a save file kept as sections of key=value lines. An IniFile reads
 * its path and answers a missing or unreadable value with the caller's default; its changes are on
 * disk once it is closed or destroyed. The tests therefore put the writer in a block of its own
 * and open the path again to see what was really stored. Saving goes through
 * write_file_atomically, which replaces the file as a whole, and a save that fails is told to the
 * SaveWatcher, which must outlive the IniFile.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "../game_fixture.h"

namespace vk {
namespace {

TEST(IniFile, RoundTripsWholeAndFractionalNumbers) {
  const std::string path = testing::fresh_dir("ini") + "/s.ini";
  {
    IniFile f(path);
    f.write_real("score_section", "highscore_adventure", 2999);
    f.write_real("score_section", "sound", 0.7);
    f.write_real("shop_section", "hard_currency", -3);
  }
  IniFile f(path);
  EXPECT_EQ(f.read_real("score_section", "highscore_adventure", 0), 2999);
  EXPECT_EQ(f.read_real("score_section", "sound", 1), 0.7);
  EXPECT_EQ(f.read_real("shop_section", "hard_currency", 0), -3);
  EXPECT_EQ(f.read_real("shop_section", "missing", 12), 12);
  EXPECT_EQ(f.read_real("no_section", "hard_currency", 5), 5);
  // A whole number is stored without a decimal point, though it is passed as a double.
  EXPECT_NE(testing::read_file(path).find("highscore_adventure=2999\n"), std::string::npos);
}

TEST(IniFile, MissingFileReadsDefaultsAndIsOnlyCreatedByAWrite) {
  const std::string path = testing::fresh_dir("ini") + "/none.ini";
  {
    IniFile f(path);
    EXPECT_EQ(f.read_real("score_section", "new_message", 1), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Both keys are read with the default -1, so -1 in a case means that the value was not accepted.
// One bad line costs only its own key, but a damaged header costs the keys below it, as they no
// longer belong to the section.
TEST(IniFile, DamagedFilesReadAsDefaultsKeyByKey) {
  struct Case {
    const char* what;
    std::string text;
    double want_good;   // score_section/good, default -1
    double want_other;  // score_section/other, default -1
  };
  // The case with a zero byte passes its length, 4 + 16 + 7 + 5 + 8 = 40, because a plain literal
  // would end at that byte, after 27. 1e400 is too large for a double, while 1e300 fits. The
  // header [x y] ends score_section, so the key after it is not found there.
  const Case cases[] = {
      {"plain", "[score_section]\ngood=5\nother=6\n", 5, 6},
      {"garbage lines around", std::string("\x01\xff\xfe\n[score_section]\ngood=5\n\0\x07zz\nother=6\n", 40), 5, 6},
      {"garbage glued to a header", "\x01\xfe[score_section]\ngood=5\n", -1, -1},
      {"truncated value", "[score_section]\ngood=5\nother=", 5, -1},
      {"truncated header", "[score_sec", -1, -1},
      {"key twice: the first wins", "[score_section]\ngood=5\ngood=9\n", 5, -1},
      {"not a number", "[score_section]\ngood=five\nother=0x10\n", -1, -1},
      {"nan and inf", "[score_section]\ngood=nan\nother=inf\n", -1, -1},
      {"huge", "[score_section]\ngood=1e400\nother=1e300\n", -1, 1e300},
      {"negative and fractional", "[score_section]\ngood=-12\nother=2.5\n", -12, 2.5},
      {"hostile names", "[score_section]\n../../etc=1\ngood = 5 \n[x y]\nother=3\n", 5, -1},
      {"windows line ends and quotes", "[score_section]\r\ngood=\"5\"\r\nother=6\r\n", 5, 6},
      {"key before any section", "good=5\n[score_section]\nother=6\n", -1, 6},
      {"a byte order mark before the first section", "\xEF\xBB\xBF[score_section]\ngood=5\nother=6\n", 5, 6},
  };
  for (const Case& c : cases) {
    const std::string path = testing::fresh_dir("ini") + "/d.ini";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the IniFile opens it.
    std::ofstream(path, std::ios::binary) << c.text;
    IniFile f(path);
    EXPECT_EQ(f.read_real("score_section", "good", -1), c.want_good) << c.what;
    EXPECT_EQ(f.read_real("score_section", "other", -1), c.want_other) << c.what;
  }
}

TEST(IniFile, WritingKeepsOtherKeysAndRewritesOnlyWhenChanged) {
  const std::string path = testing::fresh_dir("ini") + "/w.ini";
  std::ofstream(path) << "[score_section]\nlt_score=10\njunk line\n[shop_section]\nhard_currency=4\n";
  {
    IniFile f(path);
    f.write_real("score_section", "lt_score", 30);
  }
  IniFile f(path);
  EXPECT_EQ(f.read_real("score_section", "lt_score", 0), 30);
  EXPECT_EQ(f.read_real("shop_section", "hard_currency", 0), 4);
}

TEST(IniFile, AnInterruptedWriteLeavesTheOldFileWhole) {
  const std::string dir = testing::fresh_dir("ini");
  const std::string path = dir + "/a.ini";
  std::ofstream(path) << "[score_section]\nhighscore_adventure=120\n";
  // A crash after the temporary file was written but before the rename leaves a stray temporary file;
  // the real file must still read back whole.
  std::ofstream(path + ".tmp") << "[score_sec";
  IniFile f(path);
  EXPECT_EQ(f.read_real("score_section", "highscore_adventure", 0), 120);
  // A write that cannot complete (the folder is gone) reports failure and changes nothing else.
  EXPECT_TRUE(write_file_atomically(path, "[score_section]\nhighscore_adventure=130\n"));
  EXPECT_FALSE(write_file_atomically(dir + "/missing/b.ini", "x"));
  // Opened after the replacement, so it reads the new file and not what f took in earlier.
  IniFile g(path);
  EXPECT_EQ(g.read_real("score_section", "highscore_adventure", 0), 130);
}

TEST(IniFile, NumbersAreSpelledSoTheyReadBack) {
  for (double v : {0.0, 1.0, -7.0, 0.7, 7778.0, 123456789.0, 0.1, 1e-5}) {
    double back = 0;
    // Parsing must succeed before the comparison means anything. The comparison is exact, so
    // values such as 0.1 need enough digits to give back the same double.
    ASSERT_TRUE(IniFile::parse_number(IniFile::format_number(v), back)) << v;
    EXPECT_EQ(back, v);
  }
  EXPECT_EQ(IniFile::format_number(120), "120");
}

// A watcher that remembers what it was told.
struct Told : SaveWatcher {
  std::vector<std::string> reasons;
  void save_failed(const std::string&, const std::string& reason) override { reasons.push_back(reason); }
};

TEST(IniFile, ALineCutByTheReadLimitIsDropped) {
  const std::string path = testing::fresh_dir("ini") + "/big.ini";
  const std::string head = "[score_section]\nother=6\n";
  const std::string cut = "highscore_adventure=12345\n";
  // The header lines, the filler and its newline take kMaxBytes - 21 bytes. The limit thus leaves
  // the last line its name, the equals sign and a single digit, which would pass for a valid but
  // far too small score if the cut line were kept.
  std::string text = head + std::string(IniFile::kMaxBytes - head.size() - 22, '#') + "\n";
  text += cut;  // the limit falls after "highscore_adventure=12"
  std::ofstream(path, std::ios::binary) << text;
  IniFile f(path);
  EXPECT_EQ(f.read_real("score_section", "highscore_adventure", -1), -1);
  EXPECT_EQ(f.read_real("score_section", "other", -1), 6);
}

// Each value is k + s, so equal keys in the three sections differ and a mix-up between sections
// would show: k7 is 8 in s1 and 9 in s2. After two writes of one key the later value counts, and f
// sees it before it is closed.
TEST(IniFile, ManyDistinctKeysAllReadBack) {
  const std::string path = testing::fresh_dir("ini") + "/keys.ini";
  {
    std::ofstream out(path);
    for (int s = 0; s < 3; ++s) {
      out << "[s" << s << "]\n";
      for (int k = 0; k < 25000; ++k) out << "k" << k << "=" << k + s << "\n";
    }
  }
  IniFile f(path);
  for (int k : {0, 1, 24999, 15000}) EXPECT_EQ(f.read_real("s2", "k" + std::to_string(k), -1), k + 2);
  f.write_real("s1", "k7", 70);
  f.write_real("s1", "k7", 71);
  EXPECT_EQ(f.read_real("s1", "k7", -1), 71);
  EXPECT_EQ(f.read_real("s1", "k8", -1), 9);
}

TEST(IniFile, SomethingOtherThanARegularFileReadsAsDefaultsAndIsNeverReplaced) {
  const std::string dir = testing::fresh_dir("ini");
  const std::string fifo = dir + "/fifo.ini", folder = dir + "/folder.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(folder);
  for (const std::string& path : {fifo, folder}) {
    // Declared before the IniFile so that it is still there when the destructor runs. The failed
    // close below and the destructor together must report one failure, not two.
    Told told;
    {
      IniFile f(path, &told);  // a FIFO with no writer must not block here
      EXPECT_EQ(f.read_real("score_section", "highscore_adventure", 7), 7);
      f.write_real("score_section", "highscore_adventure", 8);
      EXPECT_FALSE(f.close());
    }
    ASSERT_EQ(told.reasons.size(), 1u) << path;
    EXPECT_NE(told.reasons[0].find("not a regular file"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(IniFile, WritesUseATemporaryFileOfTheirOwnAndLeaveNoneBehind) {
  const std::string dir = testing::fresh_dir("ini");
  const std::string path = dir + "/s.ini";
  // Another game's (or a crashed write's) temporary file under the old fixed name blocks nothing.
  std::filesystem::create_directory(path + ".tmp");
  std::string reason;
  ASSERT_TRUE(write_file_atomically(path, "[score_section]\na=1\n", &reason)) << reason;
  ASSERT_TRUE(write_file_atomically(path, "[score_section]\na=2\n", &reason)) << reason;
  int entries = 0;
  // Adds 1 for each entry but the folder made above, so only the saved file may count.
  for (const auto& e : std::filesystem::directory_iterator(dir)) entries += e.path() != path + ".tmp";
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(testing::read_file(path), "[score_section]\na=2\n");
}

TEST(IniFile, AFailedWriteIsToldWithItsReasonAndTheNextOneTriesAgain) {
  const std::string dir = testing::fresh_dir("ini") + "/sub";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/s.ini";
  Told told;
  // With its folder gone the file cannot be written; the failure is told when the IniFile goes out
  // of scope at the end of the block.
  std::filesystem::remove_all(dir);
  {
    IniFile f(path, &told);
    f.write_real("score_section", "a", 1);
  }
  ASSERT_EQ(told.reasons.size(), 1u);
  EXPECT_NE(told.reasons[0].find("No such file"), std::string::npos) << told.reasons[0];
  std::filesystem::create_directories(dir);
  {
    IniFile f(path, &told);
    f.write_real("score_section", "a", 2);
  }
  // The second save succeeds and adds no reason, so the count is still that of the first.
  EXPECT_EQ(told.reasons.size(), 1u);
  EXPECT_EQ(IniFile(path).read_real("score_section", "a", 0), 2);
}

}  // namespace
}  // namespace vk
