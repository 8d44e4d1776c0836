// The program against input that is wrong, huge or hostile: each is refused with a sentence that names
// what is wrong, or handled without losing or hanging anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../game_fixture.h"
#include "app/options.h"
#include "run_binary.h"

#include <sys/stat.h>

namespace vk {
namespace {

using testing::read_lines;
using testing::run_vulknogg;

// Runs with a fresh save folder; `args` may name "DIR" for that folder.
testing::RunResult run_in(const std::string& dir, std::string args) {
  // Each search starts again from the front, so `dir` must not contain "DIR" itself or the loop
  // would not end. The finished line goes through a shell, which is why callers can pass
  // redirections and quoted empty arguments.
  for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir);
  return run_vulknogg(args + " --save-dir " + dir, dir);
}

TEST(HostileInput, BadScriptsAndSizesAreRefusedBeforeRunningWithTheirReason) {
  const std::string dir = testing::fresh_dir("hostile");
  // This frame number is the largest a signed 64-bit integer holds, so any sum that adds to it
  // would overflow.
  std::ofstream(dir + "/far.txt") << "9223372036854775807 tap 10 10\n";
  std::ofstream(dir + "/long.txt") << "3 " << std::string(5000, 'x') << "\n";
  std::filesystem::create_directory(dir + "/folder");
  // `says` is the part of the message that points to the cause: the script's line, the option's
  // name or the kind of file. /dev/zero never ends, so its case passes only if reading stops at a
  // size limit.
  struct Case {
    std::string args, says;
  } cases[] = {
      {"--headless --input DIR/far.txt", "line 1"},
      {"--headless --input DIR/long.txt", "line 1"},
      {"--headless --input /dev/zero", "larger than"},
      {"--headless --input DIR/folder", "folder"},
      {"--headless --input ''", "--input"},
      {"--headless --display 20000x1", "--display"},
      {"--headless --display 300x1", "--display"},
      {"--headless --display 5000x400", "--display"},
      {"--headless --frames 99999999999", "--frames"},
  };
  for (const Case& c : cases) {
    const auto r = run_in(dir, c.args);
    // 2 means that the command line or script was refused before the run; the next test expects 1
    // for a run that started and could not deliver its output.
    EXPECT_EQ(r.exit_code, 2) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
  }
}

TEST(HostileInput, OutputsThatCannotBeWrittenFailTheRun) {
  const std::string dir = testing::fresh_dir("hostile");
  // /dev/full opens normally and then fails every write, so it tests the writing, while a path
  // through absent folders already fails on opening. The last case runs frames 0 to 2, so frame 5
  // never comes and its screenshot must be reported.
  struct Case {
    std::string args, says;
  } cases[] = {
      {"--headless --frames 3 --dump /dev/full", "dump file"},
      {"--headless --frames 3 --dump DIR/no/such/d.jsonl", "dump file"},
      {"--headless --frames 3 --screenshot 1:DIR/no/such/a.png", "screenshot"},
      {"--headless --frames 3 --screenshot 5:DIR/late.png", "was not taken"},
  };
  for (const Case& c : cases) {
    const auto r = run_in(dir, c.args);
    EXPECT_EQ(r.exit_code, 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
}

TEST(HostileInput, ControlAnswersBadCommandsShortAndPrintable) {
  const std::string dir = testing::fresh_dir("hostile");
  // Five bad lines and two good ones give seven answers. "quit please" must be refused and not
  // taken as quit, or the step after it would get no answer.
  std::ofstream(dir + "/commands.txt") << std::string(100000, 'z') << "\n"
                                       << "\x01\x1b[2J\"oops\n"
                                       << "step 2 extra\ndump now\nquit please\nstep 1\nquit\n";
  const auto r = run_in(dir, "--headless --control --start 1 <DIR/commands.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto out = read_lines(dir + "/stdout.txt");
  ASSERT_EQ(out.size(), 7u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(out[i].rfind("error: ", 0), 0u) << out[i];
    EXPECT_LT(out[i].size(), 120u) << i;
    // Only 0x20 to 0x7e passes. A byte of 0x80 or more fails whether char is signed (below 0x20)
    // or unsigned (above 0x7e).
    for (char ch : out[i]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << i;
  }
  EXPECT_EQ(out[5], "ok");
  EXPECT_EQ(out[6], "ok");
}

// A hostile value on the command line is quoted short and printable: a 100,000-character --scene must
// not fill the terminal, nor an escape byte reach it raw.
TEST(HostileInput, CommandLineErrorsQuoteTheValueShortAndPrintable) {
  const std::string hostile = "\x1b[2J" + std::string(100000, 'x');
  // Each option gets the hostile text as its value. The last entry is that text itself, standing
  // as an unknown option.
  for (const char* option : {"--frames", "--seed", "--platform", "--display", "--start", "--scene", "--services",
                             "--dump-every", "--screenshot", hostile.c_str()}) {
    std::vector<std::string> args{option};
    // This compares pointers, not text: only the last entry is the very buffer of `hostile`, and
    // it goes in alone without a value.
    if (option != hostile.c_str()) args.push_back(hostile);
    Options o;
    std::string error;
    ASSERT_FALSE(parse_options(args, o, error)) << option;
    EXPECT_LT(error.size(), 300u) << option;
    for (char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << option;
    // The escape byte must come out as the four characters \x1b, with the start of the value kept
    // so that the user can recognise it.
    EXPECT_NE(error.find("\\x1b[2Jxxx"), std::string::npos) << error;
  }
}

// --control reads within bounds: a line too long is answered and skipped, queued events have a cap, and
// a flood of bytes with no line end (/dev/zero) stops the program with an error instead of eating
// memory until it dies.
TEST(HostileInput, ControlInputHasBoundsAndAFloodFailsTheRun) {
  const std::string dir = testing::fresh_dir("hostile");
  {
    // The inner block closes the stream, so all commands are on disk before the program reads
    // them.
    std::ofstream commands(dir + "/commands.txt");
    // A tap queues two events, so half the cap in taps fills the queue. The loop runs once more
    // than that, and this extra tap is the one refused.
    for (std::size_t i = 0; i <= FrameDriver::kMaxQueuedEvents / 2; ++i) commands << "tap 5 5\n";
    commands << "step 1\ntap 5 5\nquit\n";
  }
  const auto queued = run_in(dir, "--headless --control --start 1 <DIR/commands.txt");
  ASSERT_EQ(queued.exit_code, 0) << queued.err;
  const auto out = read_lines(dir + "/stdout.txt");
  const std::size_t taps = FrameDriver::kMaxQueuedEvents / 2;
  // The accepted taps, then four more answers: the refused tap, the step, the tap after it and
  // quit.
  ASSERT_EQ(out.size(), taps + 4);
  EXPECT_EQ(out[taps - 1], "ok");
  EXPECT_EQ(out[taps], "error: too many events are queued; step first");
  EXPECT_EQ(out[taps + 1], "ok");  // the step feeds the first frame's events
  EXPECT_EQ(out[taps + 3], "ok");

  // The third argument goes in front of the program, so timeout starts it. If the flood made it
  // hang, timeout would kill it and return 124, which the check for 1 catches.
  const auto flood = run_vulknogg("--headless --control --start 1 --save-dir " + dir + " </dev/zero", dir,
                                  "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60");
  EXPECT_EQ(flood.exit_code, 1) << flood.err;
  EXPECT_NE(flood.err.find("no line ends"), std::string::npos) << flood.err;
  // The whole flood counts as one command and gets one answer, however many bytes are read before
  // the program gives up.
  EXPECT_EQ(read_lines(dir + "/stdout.txt"), std::vector<std::string>{"error: the command is too long"});
}

TEST(HostileInput, ASaveThatIsAFifoNeitherHangsTheGameNorIsReplaced) {
  const std::string dir = testing::fresh_dir("hostile");
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here. A plain open of the save would therefore hang the start.
  ASSERT_EQ(::mkfifo((dir + "/savedata.ini").c_str(), 0644), 0);
  const auto r = run_in(dir, "--headless --start 1 --frames 60 --dump DIR/d.jsonl");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Saving by renaming a new file over the old one would leave a regular file here.
  EXPECT_TRUE(std::filesystem::is_fifo(dir + "/savedata.ini"));
}

TEST(HostileInput, AnUnwritableSaveIsSaidOnStderrAndInTheDump) {
  const std::string dir = testing::fresh_dir("hostile");
  std::filesystem::create_directory(dir + "/savedata.ini");  // no file can ever be written there
  std::ofstream(dir + "/moves.txt") << "40 swipe up\n70 swipe left\n100 swipe down\n";
  const auto r = run_in(dir, "--headless --start 1 --frames 200 --input DIR/moves.txt --dump DIR/d.jsonl");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("progress cannot be saved to " + dir + "/savedata.ini"), std::string::npos) << r.err;
  // The message must come once for the run, however often saving is tried during the 200 frames.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  const auto dump = read_lines(dir + "/d.jsonl");
  ASSERT_FALSE(dump.empty());
  EXPECT_NE(dump.back().find("\"kind\": \"save_error\""), std::string::npos);
}

TEST(HostileInput, AByteOrderMarkKeepsTheBestAndTheTutorialFlag) {
  const std::string dir = testing::fresh_dir("hostile");
  std::ofstream(dir + "/savedata.ini")
      << "\xEF\xBB\xBF[score_section]\ntutorial_completion=1\nhighscore_adventure=450\n";
  const auto r = run_in(dir, "--headless --start 1 --frames 40 --dump DIR/d.jsonl");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto dump = read_lines(dir + "/d.jsonl");
  ASSERT_FALSE(dump.empty());
  // A best of 450 gives k = 3; a lost save would give 0, as in a first run.
  EXPECT_EQ(testing::field(testing::instance_text(dump.back(), "kontroleris"), "k"), 3);
  EXPECT_NE(dump.back().find("\"highscoras\": 450"), std::string::npos);
}

}  // namespace
}  // namespace vk
