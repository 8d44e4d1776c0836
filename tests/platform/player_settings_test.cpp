// settings.ini: the switch and the controls written and read back, and every damaged or hostile file
// read as the defaults with one sentence that says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../game_fixture.h"
#include "platform/player_settings.h"

namespace vk {
namespace {

// Writes settings files and checks what read_player_settings makes of them: the settings it
// returns and the sentence it leaves in problem, empty when all is well. One test goes through
// write_player_settings and back, while the others use this helper to put exact bytes under the
// settings file's name and pass on the path. A fault in the controls costs all the bindings but
// not the motion switch; a file refused as a whole costs both.
std::string write(const std::string& dir, const std::string& text) {
  const std::string path = dir + "/" + kSettingsFile;
  // The stream is a temporary, so it is closed at the end of this statement and the text is on
  // disk before the path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(PlayerSettings, WrittenAndReadBackWhole) {
  const std::string dir = testing::fresh_dir("settings");
  const std::string path = dir + "/" + kSettingsFile;
  PlayerSettings s;
  s.reduce_motion = true;
  // Only slot 0 changes. Slot 1 keeps its default w, which is why the line written below is "k w".
  s.bindings.bind(Action::move_up, 0, "k");
  s.bindings.bind(Action::fullscreen, Bindings::kPadSlot, "pad_select");
  s.bindings.bind(Action::pause, 1, "kp0");
  {
    // Had the jump line survived, reading back would report an unknown action and drop every
    // binding.
    std::ofstream(path) << "[keys]\njump=x\n[other]\nthing=1\n";  // whatever stood there goes
    // The inner block ends the life of f before the file is read back.
    IniFile f(path);
    write_player_settings(f, s);
  }
  std::string problem;
  const PlayerSettings back = read_player_settings(path, problem);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_TRUE(back.reduce_motion);
  EXPECT_TRUE(back.bindings == s.bindings);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("move_up=k w\n"), std::string::npos) << text;
  // The binding is pad_select in memory, but the file holds the name without its pad_ prefix.
  EXPECT_NE(text.find("fullscreen=select\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("jump"), std::string::npos) << text;
  EXPECT_EQ(text.find("other"), std::string::npos) << text;
}

TEST(PlayerSettings, AFileOfAFewLinesKeepsTheDefaultsOfWhatItLeavesOut) {
  const std::string dir = testing::fresh_dir("settings");
  std::string problem;
  const PlayerSettings s = read_player_settings(write(dir, "[keys]\npause=p o\n; a comment\n"), problem);
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(s.bindings.at(Action::pause, 1), "o");
  EXPECT_EQ(s.bindings.at(Action::move_up, 0), "up");
  EXPECT_EQ(s.bindings.at(Action::press, Bindings::kPadSlot), "pad_a") << "no [pad]: its defaults";
  EXPECT_FALSE(s.reduce_motion);
}

TEST(PlayerSettings, DamagedOrHostileFilesReadAsTheDefaultsWithOneSentence) {
  struct Case {
    const char* what;
    std::string text;
    const char* says;  // a part of the sentence
    bool motion_kept;  // reduce_motion=1 is still read (only the controls were at fault)
  };
  // Valid on its own, so whether the switch survives shows if a case lost the whole file or just
  // its controls.
  const std::string motion = "[motion]\nreduce_motion=1\n";
  // The binary text is given its length because it holds zero bytes, and its literal is split
  // because E would be read as part of the hex escape. The huge one passes the limit by just the
  // length of the motion lines. In "a default bound again" the clash is with move_up, which the
  // file never mentions: defaults count as bound. The escape byte in "a hostile name" makes the
  // whole file not text, so the switch goes too.
  const Case cases[] = {
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\x00\x00\xff\xfe",
                   12) +
           motion,
       "is not a text file", false},
      {"huge", motion + std::string(kMaxSettingsBytes, '#'), "is larger than 64 KiB", false},
      {"an unknown action", motion + "[keys]\njump=space\n", "unknown action \"jump\"", true},
      {"a key bound twice", motion + "[keys]\nmove_up=k\npause=k\n", "the key \"k\" is bound twice", true},
      {"a default bound again", motion + "[keys]\npause=w\n", "the key \"w\" is bound twice", true},
      {"a button bound twice", motion + "[pad]\npress=b\n", "the button \"b\" is bound twice", true},
      {"an action given twice", motion + "[keys]\npause=o\npause=i\n", "the action \"pause\" twice", true},
      {"no such key", motion + "[keys]\npause=hyper\n", "\"hyper\" is not a key", true},
      {"no such button", motion + "[pad]\npause=guide\n", "\"guide\" is not a controller button", true},
      {"a reserved key", motion + "[keys]\npause=escape\n", "kept for the game", true},
      {"three keys", motion + "[keys]\npause=o i u\n", "more than two keys", true},
      {"two buttons", motion + "[pad]\npause=x select\n", "more than one button", true},
      {"a hostile name", motion + "[keys]\npause=\"\x1b[31mred\"\n", "is not a text file", false},
      {"quoting kept harmless", motion + "[keys]\npause=a\"b\n", "\"a\\x22b\" is not a key", true},
  };
  for (const Case& c : cases) {
    const std::string dir = testing::fresh_dir("settings");
    std::string problem;
    const PlayerSettings s = read_player_settings(write(dir, c.text), problem);
    // All or nothing: in "a key bound twice" the line move_up=k is good by itself, yet move_up
    // goes back to its default as well.
    EXPECT_TRUE(s.bindings == Bindings::defaults()) << c.what;
    EXPECT_EQ(s.reduce_motion, c.motion_kept) << c.what;
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
    EXPECT_NE(problem.find(kSettingsFile), std::string::npos) << c.what << ": it names the file";
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line";
    EXPECT_EQ(problem.back(), '.') << c.what;
  }
  // Not a file at all.
  const std::string dir = testing::fresh_dir("settings");
  std::filesystem::create_directories(dir + "/" + kSettingsFile);
  std::string problem;
  EXPECT_TRUE(read_player_settings(dir + "/" + kSettingsFile, problem).bindings == Bindings::defaults());
  EXPECT_NE(problem.find("is not a regular file"), std::string::npos) << problem;
  const std::string fifo = dir + "/fifo.ini";
  // Opening a fifo for reading normally blocks until a writer turns up, and none does here, so a
  // reader that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  read_player_settings(fifo, problem);
  EXPECT_NE(problem.find("is not a regular file"), std::string::npos) << "and no hang";
}

}  // namespace
}  // namespace vk
