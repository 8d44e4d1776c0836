// The program played with the keyboard alone, from its scripted input: the new key and pad lines, and
// a whole session from the menu through a Classic run, its results and a replay back to the menu and
// out with Escape.
#include <gtest/gtest.h>

#include <algorithm>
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
    const char* input;  // the key or button by name; "" for the phone's Back
    std::size_t events;  // a key goes down and up in its frame; a button only goes down
  };
  const Case cases[] = {{"key enter", true, "enter", 2},
                        {"key space", true, "space", 2},
                        {"key f11", true, "f11", 2},
                        {"key backspace", true, "backspace", 2},
                        {"key w", true, "w", 2},
                        {"key k", true, "k", 2},
                        {"key kp5", true, "kp5", 2},
                        {"key escape", true, "escape", 2},
                        {"key back", true, "", 1},
                        {"pad a", true, "pad_a", 1},
                        {"pad start", true, "pad_start", 1},
                        {"pad x", true, "pad_x", 1},
                        {"pad right", true, "pad_right", 1},
                        {"key return", false, "", 0},
                        {"key pad_a", false, "", 0},
                        {"pad guide", false, "", 0},
                        {"pad", false, "", 0},
                        {"key enter now", false, "", 0}};
  for (const Case& c : cases) {
    std::vector<std::pair<int, ScriptEvent>> out;
    std::string error;
    ASSERT_EQ(InputScript::parse_event(c.line, out, error), c.ok) << c.line << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_EQ(out.size(), c.events) << c.line;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].first, 0) << c.line << ": in its own frame";
      EXPECT_EQ(out[i].second.type, ScriptEvent::Type::key);
      EXPECT_EQ(out[i].second.input, c.input) << c.line;
      EXPECT_EQ(out[i].second.up, i == 1) << c.line;
    }
    if (!*c.input) {
      EXPECT_EQ(out[0].second.key, Key::back);
    }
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

// The player's bindings in settings.ini are what --input's keys mean: with K for "move up", K moves
// the bot up and the arrow that gave way moves nothing.
TEST(KeyboardBinary, ScriptedKeysFollowThePlayersBindings) {
  const std::string dir = testing::fresh_dir("e2e_bound");
  std::ofstream(dir + "/savedata.ini") << testing::played_before();
  std::ofstream(dir + "/settings.ini") << "[keys]\nmove_up=k w\n";
  std::ofstream(dir + "/keys.txt") << "60 key up\n100 key k\n";
  const auto r = run_vulknogg("--headless --start 1 --seed 3 --frames 140 --save-dir " + dir + " --input " + dir +
                                  "/keys.txt --dump " + dir + "/d.jsonl --dump-every 1",
                              dir);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  auto hero_y = [&](long frame) {
    for (const auto& text : read_lines(dir + "/d.jsonl"))
      if (static_cast<long>(testing::field(text, "frame")) == frame)
        return testing::field(testing::instance_text(text, "Hero_object"), "y");
    return -1.0;
  };
  ASSERT_GT(hero_y(59), 0);
  EXPECT_EQ(hero_y(99), hero_y(59)) << "the arrow is bound to nothing now";
  EXPECT_EQ(hero_y(139), hero_y(99) - 100) << "K moves the bot up a cell";
}

// A damaged or hostile settings.ini never stops the game: it plays with the default controls and
// says so in one line.
TEST(KeyboardBinary, AHostileSettingsFileGivesOneLineAndTheDefaults) {
  const std::string files[] = {
      std::string("\x00\xff\xfe binary \x01", 13),
      "[keys]\n" + std::string(100000, 'k') + "\n",
      "[keys]\njump=space\n",
      "[keys]\nmove_up=k\nmove_down=k\n",
  };
  for (const std::string& text : files) {
    const std::string dir = testing::fresh_dir("e2e_hostile");
    std::ofstream(dir + "/savedata.ini") << testing::played_before();
    std::ofstream(dir + "/settings.ini", std::ios::binary) << text;
    std::ofstream(dir + "/keys.txt") << "60 key up\n";
    const auto r = run_vulknogg("--headless --start 1 --seed 3 --frames 100 --save-dir " + dir + " --input " + dir +
                                    "/keys.txt --dump " + dir + "/d.jsonl --dump-every 1",
                                dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("settings.ini"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("back to their defaults"), std::string::npos) << r.err;
    const auto lines = read_lines(dir + "/d.jsonl");
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(testing::field(testing::instance_text(lines[99], "Hero_object"), "y"),
              testing::field(testing::instance_text(lines[59], "Hero_object"), "y") - 100)
        << "the arrow moves up, as by default";
  }
}

}  // namespace
}  // namespace vk
