// The program played with the keyboard alone, from its scripted input: the new key and pad lines, and
// a whole session from the menu through a Classic run, its results and a replay back to the menu and
// out with Escape.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "../game_fixture.h"
#include "app/script_input.h"
#include "run_binary.h"

namespace vk {
namespace {

using testing::read_lines;
using testing::run_vulknogg;

TEST(KeyboardScript, KeyAndPadLinesNameTheirKeysAndBadNamesStopTheScript) {
  struct Case {
    const char* line;
    bool ok;
    Key key;
  };
  const Case cases[] = {{"key enter", true, Key::enter},
                        {"key space", true, Key::space},
                        {"key p", true, Key::p},
                        {"key f11", true, Key::f11},
                        {"key backspace", true, Key::back},
                        {"key w", true, Key::w},
                        {"key d", true, Key::d},
                        {"pad a", true, Key::enter},
                        {"pad b", true, Key::back},
                        {"pad start", true, Key::p},
                        {"pad up", true, Key::up},
                        {"pad right", true, Key::right},
                        {"key return", false, Key::back},
                        {"pad x", false, Key::back},
                        {"pad", false, Key::back},
                        {"key enter now", false, Key::back}};
  for (const Case& c : cases) {
    std::vector<std::pair<int, ScriptEvent>> out;
    std::string error;
    ASSERT_EQ(InputScript::parse_event(c.line, out, error), c.ok) << c.line << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u) << c.line;
    EXPECT_EQ(out[0].second.type, ScriptEvent::Type::key);
    EXPECT_EQ(out[0].second.key, c.key) << c.line;
  }
}

struct Line {
  long frame;
  std::string room, focus;
  bool hero = false, replay_button = false, pause_menu = false;
};

Line parse(const std::string& text) {
  Line l;
  l.frame = static_cast<long>(testing::field(text, "frame"));
  const auto room = text.find("\"room\": \"");
  l.room = text.substr(room + 9, text.find('"', room + 9) - room - 9);
  const auto focus = text.rfind("\"focus\": ");
  if (focus != std::string::npos && text.compare(focus + 9, 4, "null") != 0) {
    const auto name = text.find("\"object\": \"", focus);
    l.focus = text.substr(name + 11, text.find('"', name + 11) - name - 11);
  }
  l.hero = text.find("\"object\": \"Hero_object\"") != std::string::npos;
  l.replay_button = text.find("\"object\": \"replay_button\"") != std::string::npos;
  l.pause_menu = text.find("\"object\": \"pause_menu\"") != std::string::npos;
  return l;
}

TEST(KeyboardBinary, MenuRunDeathReplayHomeAndEscapeWithKeysAlone) {
  const std::string dir = testing::fresh_dir("e2e_keys");
  std::ofstream(dir + "/savedata.ini") << testing::past_tutorial();
  std::ofstream script(dir + "/keys.txt");
  script << "60 key enter\n";  // Classic, where the focus starts
  // Wander with the arrows and W, A, S, D until a bomb ends the run.
  std::mt19937 draw(5);
  const char* moves[] = {"up", "down", "left", "right", "w", "a", "s", "d"};
  for (long f = 120; f <= 256; f += 8) script << f << " key " << moves[draw() % 8] << "\n";
  script << "400 key enter\n"  // replay, where the results screen's focus starts
         << "560 key p\n"      // pause the new run
         << "600 key down\n"   // show the ring
         << "610 key down\n"
         << "620 key left\n"  // to Home
         << "640 key space\n"
         << "760 key escape\n";  // quit from the menu
  script.close();
  const auto r = run_vulknogg("--headless --seed 3 --frames 2000 --save-dir " + dir + " --input " + dir +
                                  "/keys.txt --dump " + dir + "/d.jsonl --dump-every 10",
                              dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<Line> lines;
  for (const auto& text : read_lines(dir + "/d.jsonl")) lines.push_back(parse(text));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().frame, 760) << "Escape quit the program at once";
  auto at = [&](long frame) {
    for (const Line& l : lines)
      if (l.frame >= frame) return l;
    return lines.back();
  };
  EXPECT_EQ(at(59).room, "Main_Room");
  EXPECT_EQ(at(59).focus, "mm_start");
  EXPECT_EQ(at(119).room, "New_room");
  EXPECT_TRUE(at(119).hero);
  EXPECT_FALSE(at(389).hero) << "the run ended";
  EXPECT_TRUE(at(389).replay_button);
  EXPECT_EQ(at(389).focus, "replay_button");
  EXPECT_TRUE(at(449).hero) << "a new run";
  EXPECT_FALSE(at(449).replay_button);
  EXPECT_TRUE(at(579).pause_menu);
  EXPECT_EQ(at(579).focus, "pbutton_back");
  EXPECT_EQ(at(629).focus, "pbutton_home");
  EXPECT_EQ(at(699).room, "Main_Room");
  EXPECT_EQ(at(699).focus, "mm_start");
}

}  // namespace
}  // namespace vk
