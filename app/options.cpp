/*
 * Turns the program's argument words into an Options value. parse_options walks the words once
 * from left to right, checks each value before it stores it, and stops at the first bad one with a
 * sentence in `error`. The number helpers rest on parse_whole and write their results only on
 * success, so a refused value leaves the defaults alone. read_page_parameters sends a web page's
 * parameters through the same parser one at a time, so both ways in follow the same rules.
 * program_services is asked after parsing, since it needs both the platform and whether --services
 * was given.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "app/player_identity.h"
#include "app/scenes.h"
#include "app/script_input.h"

namespace vk {
namespace {

// Whole numbers from min_value to max_value; 64 bits wide on every system (long is 32 on some).
bool parse_whole(const std::string& s, std::int64_t& out, std::int64_t min_value, std::int64_t max_value) {
  // Eighteen digits is at most 999999999999999999, which fits in 64 bits, so the conversion below
  // cannot overflow. Leading zeros count towards the eighteen. An empty string has to be refused
  // here, because strtoll would read it as 0.
  if (s.empty() || s.size() > 18) return false;
  // strtoll by itself takes leading spaces and a sign and stops quietly at the first other
  // character, so "+5", "-5", " 5" and "12abc" are all refused here.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  // strtoll sets errno on failure but does not clear it on success, so a value left by an earlier
  // call would look like an error.
  errno = 0;
  const long long v = std::strtoll(s.c_str(), nullptr, 10);
  // Both ends of the range are allowed values.
  if (errno != 0 || v < min_value || v > max_value) return false;
  out = v;
  return true;
}

// kMaxFrame is below 2147483647, so the cast to long loses nothing even where long has 32 bits.
// Callers pass 0 as min_value where frame 0 makes sense and 1 where a step of 0 would not.
bool parse_frame_count(const std::string& s, long& out, long min_value) {
  std::int64_t v = 0;
  if (!parse_whole(s, v, min_value, kMaxFrame)) return false;
  out = static_cast<long>(v);
  return true;
}

// A size a real screen has: each side from kMinDisplaySide to kMaxDisplaySide pixels, and no
// narrower or wider than kMaxDisplayAspect to one.
bool parse_size(const std::string& s, int& w, int& h) {
  // The first x splits the text. In "1080x2340x2" the second part is "2340x2", which parse_whole
  // refuses for its letter.
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::int64_t lw, lh;
  if (!parse_whole(s.substr(0, x), lw, kMinDisplaySide, kMaxDisplaySide) ||
      !parse_whole(s.substr(x + 1), lh, kMinDisplaySide, kMaxDisplaySide))
    return false;
  // The longer side goes over the shorter, so a screen and the same screen turned on its side are
  // judged alike: 1080x2340 gives about 2.17 and passes, 400x1600 gives exactly 4 and passes,
  // 200x1000 gives 5 and fails. The shorter side is at least kMinDisplaySide, so it is never zero.
  const double aspect = static_cast<double>(std::max(lw, lh)) / static_cast<double>(std::min(lw, lh));
  if (aspect > kMaxDisplayAspect) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

// Joins the scene names with commas, with last_join before the final one: three names a, b, c and
// " or " give "a, b or c". A single name gets no joiner.
std::string scene_list(const std::string& last_join) {
  const std::vector<std::string>& names = scene_names();
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? last_join : ", ";
    out += names[i];
  }
  return out;
}

}  // namespace

// The scene names are put in from scene_names(), the list that --scene is checked against, so the
// help text follows a change there. The other options are written out by hand and must be kept in
// step with parse_options.
std::string usage_text() {
  return "usage: vulknogg [options]\n"
         "  --headless                 no window, no sound device; frames run as fast as they can\n"
         "  --fullscreen               start in borderless fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --renderer gl|software     draw the window with the graphics card (GL) or with the\n"
         "                             processor; by default GL only where a graphics card draws it\n"
         "                             (also the setting VULKNOGG_RENDERER)\n"
         "  --reduce-motion            calmer pictures: no shaking screen, no fast blinking,\n"
         "                             shorter and smaller bursts (the game plays the same)\n"
         "  --frames N                 stop after N frames\n"
         "  --save-dir DIR             folder of savedata.ini, the player's settings and controls\n"
         "                             (settings.ini), the window's place (window.ini) and the\n"
         "                             share pictures\n"
         "  --seed N                   seed for every random draw\n"
         "  --platform KIND            desktop | android | ios | windowsphone\n"
         "  --display WxH              the display size the game believes it has\n"
         "  --start MODE               skip the menu and start a run in mode 1, 2 or 3\n"
         "  --scene NAME               start a testing scene instead: " +
         scene_list(", ") +
         "\n"
         "                             (in a scratch save folder unless --save-dir names one)\n"
         "  --services own|unavailable|fake|offline\n"
         "                             game services: own (the desktop's default: achievements\n"
         "                             and boards in the save folder, and on the score server\n"
         "                             when one is set), none, a logging fake, or offline\n"
         "  --input FILE               scripted input, lines \"FRAME EVENT ARGS\"; its keys and\n"
         "                             buttons mean what the player's controls say\n"
         "  --control                  commands on standard input, answers on standard output\n"
         "  --dump FILE                write the world's state as JSON lines\n"
         "  --dump-every N             a dump line every N frames and at the last one\n"
         "  --screenshot FRAME:FILE.png  save that frame as a picture (repeatable)\n"
         "  --score-server URL         play with the score server at URL (kept as a setting)\n"
         "  --player-name NAME         the name the score server shows (kept as a setting)\n"
         "  --help, --version\n"
         "\n"
         "keys (the defaults: the controls card changes them, and settings.ini keeps them):\n"
         "  arrows, W A S D            move the bot; in menus and panels move the focus ring\n"
         "  Enter, Space               press the focused button\n"
         "  Backspace                  back: close what is on top, pause a run, leave the results;\n"
         "                             on the menu with nothing open, quit\n"
         "  P                          pause a run\n"
         "  F11                        fullscreen on or off\n"
         "  Escape                     always back, but quit from the menu itself\n"
         "  Alt+Enter                  always fullscreen on or off\n"
         "  C                          in the pause menu, the controls card\n"
         "\n"
         "game controller (the defaults, changed on the same card):\n"
         "  d-pad, left stick          move the bot; move the focus ring (the stick always)\n"
         "  A                          press the focused button\n"
         "  B                          back\n"
         "  Start                      pause a run\n"
         "  Y                          in the pause menu, the controls card\n"
         "\n"
         "The controls card (extras, CONTROLS; or C in the pause menu) lists every action with its\n"
         "keys and button: pick one, then press the new key or button. A key another action had is\n"
         "swapped, never lost; DEFAULTS puts them all back. It also holds the reduced-motion switch.\n";
}

// On false, `o` can already hold the options read before the bad one, so a caller should drop it
// or pass a copy. When an option is repeated the last value counts, except --screenshot, which
// adds to a list.
bool parse_options(const std::vector<std::string>& args, Options& o, std::string& error) {
  // Takes the next word as the value, even one that starts with dashes. `i` is the loop's own
  // counter, passed by reference, so moving it on here keeps the loop from reading the value as an
  // option.
  auto value = [&](std::size_t& i, const std::string& name, std::string& out) {
    if (i + 1 >= args.size()) {
      error = "The option " + name + " needs a value.";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--renderer") {
      if (!value(i, a, v)) return false;
      // In the returns of this form the assignment to `error` is done first, and the comma then
      // makes false the result.
      if (v != "gl" && v != "software")
        return error = "--renderer takes gl or software, not \"" + printable_excerpt(v) + "\".", false;
      o.renderer = v;
    } else if (a == "--reduce-motion") {
      o.reduce_motion = true;
    } else if (a == "--control") {
      o.control = true;
    } else if (a == "--help" || a == "-h") {
      // Reading goes on after --help and --version, so a bad option later on the line still fails
      // the whole parse, and main prints that error instead of the help.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--frames") {
      if (!value(i, a, v)) return false;
      // 0 is accepted. The default of -1, which means no limit, cannot be typed, because
      // parse_whole refuses a sign.
      if (!parse_frame_count(v, n, 0))
        return error = "--frames takes a whole number of frames up to " + std::to_string(kMaxFrame) + ", not \"" +
                       printable_excerpt(v) + "\".",
               false;
      o.frames = n;
    } else if (a == "--save-dir") {
      if (!value(i, a, v)) return false;
      // A shell can pass an empty word as a value, and value() accepts it, so the options that
      // name a folder or file check for it themselves.
      if (v.empty()) return error = "--save-dir needs a folder name.", false;
      o.save_dir = v;
    } else if (a == "--seed") {
      if (!value(i, a, v)) return false;
      std::int64_t seed = 0;
      if (!parse_whole(v, seed, 0, INT64_MAX)) return error = "--seed takes a whole number, not \"" + printable_excerpt(v) + "\".", false;
      // 0 is a seed like any other, so a separate flag records that one was given. The value is
      // never negative, so the cast to unsigned keeps it as it is.
      o.seeded = true;
      o.seed = static_cast<std::uint64_t>(seed);
    } else if (a == "--platform") {
      if (!value(i, a, v)) return false;
      if (!parse_os_kind(v, o.platform))
        return error = "--platform takes desktop, android, ios or windowsphone, not \"" + printable_excerpt(v) + "\".", false;
    } else if (a == "--display") {
      if (!value(i, a, v)) return false;
      // Writes straight into `o`, which is sound because parse_size sets the two sides only when
      // both have passed.
      if (!parse_size(v, o.display_w, o.display_h))
        return error = "--display takes a screen's size like 1080x2340 (each side " + std::to_string(kMinDisplaySide) +
                       " to " + std::to_string(kMaxDisplaySide) + " pixels, at most 4 to 1), not \"" + printable_excerpt(v) + "\".",
               false;
      o.display_given = true;
    } else if (a == "--start") {
      if (!value(i, a, v)) return false;
      if (v != "1" && v != "2" && v != "3")
        return error = "--start takes the mode 1, 2 or 3, not \"" + printable_excerpt(v) + "\".", false;
      // The check above leaves exactly one character from '1' to '3', so taking away '0' gives the
      // mode: '3' gives 3.
      o.start_mode = v[0] - '0';
    } else if (a == "--scene") {
      if (!value(i, a, v)) return false;
      const std::vector<std::string>& names = scene_names();
      if (std::find(names.begin(), names.end(), v) == names.end())
        return error = "--scene takes " + scene_list(" or ") + ", not \"" + printable_excerpt(v) + "\".", false;
      o.scene = v;
    } else if (a == "--services") {
      if (!value(i, a, v)) return false;
      // program_services reads this flag to tell an explicit "own" from the default, which has the
      // same value. It is set before the name is checked, so a refused name leaves it set.
      o.services_given = true;
      if (v == "own")
        o.services = ServiceMode::own;
      else if (v == "unavailable")
        o.services = ServiceMode::unavailable;
      else if (v == "fake")
        o.services = ServiceMode::fake;
      else if (v == "offline")
        o.services = ServiceMode::offline;
      else
        return error = "--services takes own, unavailable, fake or offline, not \"" + printable_excerpt(v) + "\".", false;
    } else if (a == "--input") {
      if (!value(i, a, v)) return false;
      if (v.empty()) return error = "--input needs a file name.", false;
      o.input_file = v;
    } else if (a == "--dump") {
      if (!value(i, a, v)) return false;
      if (v.empty()) return error = "--dump needs a file name.", false;
      o.dump_file = v;
    } else if (a == "--dump-every") {
      if (!value(i, a, v)) return false;
      // The minimum is 1, which leaves the default 0 free to mean that --dump-every was not given.
      if (!parse_frame_count(v, n, 1))
        return error = "--dump-every takes a whole number of frames above 0, not \"" + printable_excerpt(v) + "\".", false;
      o.dump_every = n;
    } else if (a == "--score-server") {
      if (!value(i, a, v)) return false;
      // One slash at the end passes the check, and the address is kept as typed, slash included.
      if (!valid_server_url(v))
        return error = "--score-server takes an address like http://host:8080, not \"" + printable_excerpt(v) + "\".",
               false;
      o.score_server = v;
    } else if (a == "--player-name") {
      if (!value(i, a, v)) return false;
      if (!valid_player_name(v))
        return error = "--player-name takes 1 to 20 printable characters with no space at either end, not \"" +
                       printable_excerpt(v) + "\".",
               false;
      o.player_name = v;
    } else if (a == "--screenshot") {
      if (!value(i, a, v)) return false;
      // The first colon ends the frame number, so a path may have colons of its own: "120:a:b.png"
      // is frame 120 and the path "a:b.png". The test for a missing colon must come first below,
      // because the others use its position. The last test refuses an empty path.
      const auto colon = v.find(':');
      long f = 0;
      if (colon == std::string::npos || !parse_frame_count(v.substr(0, colon), f, 0) || colon + 1 >= v.size())
        return error = "--screenshot takes FRAME:FILE.png, not \"" + printable_excerpt(v) + "\".", false;
      o.screenshots.push_back({f, v.substr(colon + 1)});
    } else {
      // Words without dashes end up here too, as the program takes no plain arguments.
      error = "Unknown option \"" + printable_excerpt(a) + "\" (see --help).";
      return false;
    }
  }
  // Done after the loop so that --platform and --display may come in either order. A size the
  // player gave is kept, and the desktop keeps the defaults in Options.
  if (!o.display_given && o.platform != OsKind::desktop) {
    // A typical tall phone when none is named.
    o.display_w = 1080;
    o.display_h = 2340;
  }
  return true;
}

ServiceMode program_services(const Options& o) {
  // The condition is the whole `or` expression. With --platform android alone the result is
  // unavailable; adding --services fake gives fake, since a given mode counts on every platform.
  return o.services_given || o.platform == OsKind::desktop ? o.services : ServiceMode::unavailable;
}

// Each parameter becomes a two-word command line, so ?seed=12 is read as "--seed 12". An empty
// value counts as absent. A refused parameter does not stop the ones after it.
void read_page_parameters(const std::function<std::string(const std::string&)>& parameter, Options& o,
                          std::vector<std::string>& refused) {
  for (const char* name : {"seed", "platform", "services", "scene"}) {
    const std::string value = parameter(name);
    if (value.empty()) continue;
    // A copy takes the parse, because parse_options may change its target before it fails, as
    // --services does with its flag. `o` is replaced only after a success.
    Options read = o;
    std::string error;
    if (parse_options({std::string("--") + name, value}, read, error))
      o = read;
    else
      refused.push_back(error);
  }
}

}  // namespace vk
