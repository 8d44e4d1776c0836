/*
 * Turns parts of a run's record into text and back, and holds the table of globals a record
 * carries with the range allowed for each. Encoders join their pieces with fixed separators;
 * decoders cut the text at the same ones, check each piece and return false at the first that does
 * not fit. Both directions share tables and helpers, so a change to one side of a form needs the
 * same change on the other. The tables are constant, so calls share no changing state.
 */
#include "app/record_fields.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "base/globals.h"
#include "platform/key_names.h"
#include "runend/save_warning.h"

namespace vk::record {
namespace {

constexpr double kCount = 9007199254740992.0;  // 2^53: beyond it doubles stop counting in whole steps
constexpr double kHandle = 2147483647.0;
// Room coordinates no screen reaches; a finger beyond them is no finger.
constexpr double kMaxCoordinate = 1e6;

}  // namespace

// One table row from a member's name: #member gives the text the record uses, and the two lambdas
// read the member as a double and write it back cast to its own type. Renaming a member of Globals
// therefore also renames its field in the record.
#define VK_GLOBAL(member, lo, hi, whole)                                                                  \
  GlobalField {                                                                                         \
    #member, lo, hi, whole, [](const Globals& g) { return static_cast<double>(g.member); },              \
        [](Globals& g, double v) { g.member = static_cast<decltype(g.member)>(v); }                     \
  }

const std::vector<GlobalField>& global_fields() {
  // Built on the first call and not changed after, so pointers from global_field stay good. Both
  // bounds are inclusive, and read_globals refuses a value outside them.
  static const std::vector<GlobalField> fields = {
      VK_GLOBAL(skoras, 0, kCount, true),
      VK_GLOBAL(highscoras, 0, kCount, true),
      VK_GLOBAL(cl_high, 0, kCount, true),
      VK_GLOBAL(tt_high, 0, kCount, true),
      VK_GLOBAL(first_player_score, 0, kCount, true),
      VK_GLOBAL(previous_color, 0, 8, true),
      VK_GLOBAL(tile_index, 0, 1, true),
      VK_GLOBAL(button_block, 0, 1, true),
      VK_GLOBAL(hard_currency, 0, 7778, true),
      VK_GLOBAL(hard_currency_saved, 0, 7778, true),
      VK_GLOBAL(skin_is, 4, 20, true),
      VK_GLOBAL(random_skin, 0, 1, true),
      VK_GLOBAL(sound_playing, 0, 2, false),
      VK_GLOBAL(victories_c, 1, kCount, true),
      VK_GLOBAL(victories_t, 1, kCount, true),
      VK_GLOBAL(bomb_bursts, 0, kHandle, true),
      VK_GLOBAL(ruby_bursts, 0, kHandle, true),
      VK_GLOBAL(pobomb_burst_1, 0, kHandle, true),
      VK_GLOBAL(pobomb_burst_2, 0, kHandle, true),
      VK_GLOBAL(lemonka_burst_1, 0, kHandle, true),
      VK_GLOBAL(lemonka_burst_2, 0, kHandle, true),
      VK_GLOBAL(empress_burst_1, 0, kHandle, true),
      VK_GLOBAL(empress_burst_2, 0, kHandle, true),
      VK_GLOBAL(ruby_particle, 0, kHandle, true),
      VK_GLOBAL(sparkly_burst, 0, kHandle, true),
      VK_GLOBAL(sparkly_burst1, 0, kHandle, true),
      VK_GLOBAL(start_burst1, 0, kHandle, true),
      VK_GLOBAL(start_burst2, 0, kHandle, true),
      VK_GLOBAL(meltrail, 0, kHandle, true),
      VK_GLOBAL(star_particle_orange, 0, kHandle, true),
      VK_GLOBAL(star_particle_yellow, 0, kHandle, true),
      VK_GLOBAL(star_particle_green, 0, kHandle, true),
      VK_GLOBAL(star_particle_purple, 0, kHandle, true),
      VK_GLOBAL(star_particle_blue, 0, kHandle, true),
      VK_GLOBAL(star_particle_red, 0, kHandle, true),
      VK_GLOBAL(Sname, 0, kHandle, true),
      VK_GLOBAL(Sname1, 0, kHandle, true),
      VK_GLOBAL(Sname2, 0, kHandle, true),
      VK_GLOBAL(save_notice_frames, 0, save_warning::kShowFrames, true),
  };
  return fields;
}

#undef VK_GLOBAL

const GlobalField* global_field(const std::string& name) {
  for (const GlobalField& f : global_fields())
    if (name == f.name) return &f;
  return nullptr;
}

namespace {

// By their number in vk::Key.
const char* const kKeyNames[] = {"back", "escape", "up",    "down", "left", "right", "w",       "a",
                                 "s",    "d",      "enter", "space", "p",   "f11",   "controls"};
constexpr int kKeyCount = sizeof kKeyNames / sizeof kKeyNames[0];
// A name's position is its key's number, so the names must follow the order of vk::Key. The
// assertion compares counts only; two swapped names would pass it.
static_assert(kKeyCount == static_cast<int>(Key::controls) + 1, "every key has its name in a record");

char kind_code(InputEvent::Type t) {
  switch (t) {
    case InputEvent::Type::press:
      return 'p';
    case InputEvent::Type::move:
      return 'm';
    case InputEvent::Type::release:
      return 'r';
    case InputEvent::Type::key:
      return 'k';
    case InputEvent::Type::focus_lost:
      return 'l';
    case InputEvent::Type::focus_gained:
      return 'g';
  }
  return 'p';
}

bool kind_of(const std::string& code, InputEvent::Type& out) {
  if (code.size() != 1) return false;
  switch (code[0]) {
    case 'p':
      return out = InputEvent::Type::press, true;
    case 'm':
      return out = InputEvent::Type::move, true;
    case 'r':
      return out = InputEvent::Type::release, true;
    case 'k':
      return out = InputEvent::Type::key, true;
    case 'l':
      return out = InputEvent::Type::focus_lost, true;
    case 'g':
      return out = InputEvent::Type::focus_gained, true;
    default:
      return false;
  }
}

// Asked by both encode_inputs and decode_inputs, so the two agree on which kinds carry x and y.
bool has_point(InputEvent::Type t) {
  return t == InputEvent::Type::press || t == InputEvent::Type::move || t == InputEvent::Type::release;
}

// Keeps empty pieces and gives at least one: "a,,b" becomes "a", "" and "b", and empty text
// becomes one empty piece. A doubled or trailing separator thus shows up in the decoders as a
// wrong count or an empty piece.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

bool whole_text(const std::string& s, std::int64_t max, std::int64_t& out) {
  // Ten digits reach at most 9999999999, so `out` cannot overflow while it is built.
  if (s.empty() || s.size() > 10) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  // "0" passes but "07" does not, so each number has one spelling.
  return out <= max && !(s.size() > 1 && s[0] == '0');
}

}  // namespace

std::string key_name(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kKeyNames[i] : "back";
}

bool parse_key_name(const std::string& name, Key& out) {
  for (int i = 0; i < kKeyCount; ++i)
    if (name == kKeyNames[i]) return out = static_cast<Key>(i), true;
  return false;
}

// Walks the text by the grammar and converts only once all of it has matched, since strtod alone
// would also take leading spaces, hex, "inf" or a number with other text behind it. "-0.5e3" gives
// -500; "01", ".5", "5." and "+1" are refused.
bool parse_plain_number(const std::string& s, double& out) {
  std::size_t i = 0;
  const auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (s.empty() || s.size() > 40) return false;
  if (s[i] == '-') ++i;
  if (!digit(i)) return false;
  if (s[i] == '0' && digit(i + 1)) return false;
  while (digit(i)) ++i;
  if (i < s.size() && s[i] == '.') {
    if (!digit(++i)) return false;
    while (digit(i)) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i != s.size()) return false;
  out = std::strtod(s.c_str(), nullptr);
  // The grammar lets "1e999" through; it converts to infinity and is refused here.
  return std::isfinite(out);
}

namespace {

bool is_input_name(const std::string& name) { return is_key_name(name) || is_pad_name(name); }

}  // namespace

std::string encode_bindings(const Bindings& bindings) {
  std::string out;
  for (Action a : kActions) {
    if (!out.empty()) out += ';';
    for (int slot = 0; slot < Bindings::kSlots; ++slot) {
      if (slot > 0) out += ' ';
      const std::string& input = bindings.at(a, slot);
      out += input.empty() ? "-" : input;
    }
  }
  return out;
}

// Works on a copy and assigns `out` only at the end, so refused text leaves the caller's bindings
// alone.
bool decode_bindings(const std::string& text, Bindings& out) {
  const std::vector<std::string> actions = split(text, ';');
  if (actions.size() != static_cast<std::size_t>(kActionCount)) return false;
  Bindings b = Bindings::defaults();
  std::set<std::string> seen;
  for (int i = 0; i < kActionCount; ++i) {
    const std::vector<std::string> slots = split(actions[static_cast<std::size_t>(i)], ' ');
    if (slots.size() != static_cast<std::size_t>(Bindings::kSlots)) return false;
    for (int slot = 0; slot < Bindings::kSlots; ++slot) {
      const std::string& input = slots[static_cast<std::size_t>(slot)];
      if (input == "-") {
        b.set(kActions[i], slot, "");
        continue;
      }
      // The slot decides which names fit: kPadSlot takes pad names, the others key names. `seen`
      // covers the whole text, so a name used in two actions is refused too; insert's .second is
      // false when the name was there already.
      const bool right_kind = slot == Bindings::kPadSlot ? is_pad_name(input) : is_key_name(input);
      if (!right_kind || is_reserved_input(input) || !seen.insert(input).second) return false;
      b.set(kActions[i], slot, input);
    }
  }
  out = b;
  return true;
}

// Frames are written as steps from the entry before: inputs at frames 5, 5 and 12 give 5, 0 and 7.
// The list must be in frame order, as decode_inputs takes no negative step.
std::string encode_inputs(const std::vector<RecordedInput>& inputs) {
  std::string out;
  std::int32_t last = 0;
  for (const RecordedInput& in : inputs) {
    if (!out.empty()) out += ';';
    out += std::to_string(in.frame - last);
    last = in.frame;
    out += ',';
    // A key event without a name falls through to 'k' and the name of its vk::Key.
    if (in.event.type == InputEvent::Type::key && !in.event.input.empty()) {
      out += in.event.up ? "u," : "n,";
      out += in.event.input;
      continue;
    }
    out += kind_code(in.event.type);
    if (has_point(in.event.type)) {
      out += ',' + exact_number(in.event.x);
      out += ',' + exact_number(in.event.y);
    } else if (in.event.type == InputEvent::Type::key) {
      out += ',' + key_name(in.event.key);
    }
  }
  return out;
}

// Entries are appended as they are read, so after false `out` holds those before the bad one.
// Empty text is a run without inputs.
bool decode_inputs(const std::string& text, std::size_t max_inputs, std::int32_t max_frame,
                   std::vector<RecordedInput>& out, std::string& error) {
  out.clear();
  if (text.empty()) return true;
  const auto bad = [&](std::size_t n, const char* why) {
    error = "input " + std::to_string(n + 1) + " " + why;
    return false;
  };
  std::int64_t frame = 0;
  std::size_t n = 0, start = 0;
  // The loop is left by the break once an entry reaches the end of the text. After a trailing ';'
  // it goes round once more and finds an empty piece: "0,l;" is refused with "input 2 has no
  // frame".
  while (start <= text.size()) {
    // Checked before the next entry is cut out, so exactly max_inputs entries pass and one more
    // stops the reading.
    if (n >= max_inputs) {
      error = "the run has more than " + std::to_string(max_inputs) + " inputs";
      return false;
    }
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::vector<std::string> f = split(text.substr(start, end - start), ',');
    start = end + 1;
    RecordedInput in;
    std::int64_t delta = 0;
    // Each step is at most max_frame and the sum is checked at once, so the 64-bit sum cannot
    // overflow and the cast to 32 bits below fits.
    if (f.size() < 2 || !whole_text(f[0], max_frame, delta)) return bad(n, "has no frame");
    frame += delta;
    // Frames count from 0: a run of 100 frames takes inputs at 0 to 99.
    if (frame >= max_frame) return bad(n, "comes after the run's last frame");
    in.frame = static_cast<std::int32_t>(frame);
    if (f[1] == "n" || f[1] == "u") {
      if (f.size() != 3 || !is_input_name(f[2])) return bad(n, "names no known key or button");
      in.event.type = InputEvent::Type::key;
      in.event.input = f[2];
      in.event.up = f[1] == "u";
      out.push_back(in);
      ++n;
      if (end == text.size()) break;
      continue;
    }
    if (!kind_of(f[1], in.event.type)) return bad(n, "is of no known kind");
    if (has_point(in.event.type)) {
      if (f.size() != 4 || !parse_plain_number(f[2], in.event.x) || !parse_plain_number(f[3], in.event.y) ||
          std::fabs(in.event.x) > kMaxCoordinate || std::fabs(in.event.y) > kMaxCoordinate)
        return bad(n, "has no point on the screen");
    } else if (in.event.type == InputEvent::Type::key) {
      if (f.size() != 3 || !parse_key_name(f[2], in.event.key)) return bad(n, "names no known key");
    } else if (f.size() != 2) {
      return bad(n, "has more than its kind");
    }
    out.push_back(in);
    ++n;
    if (end == text.size()) break;
  }
  return true;
}

namespace {
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int b64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Takes three bytes as one 24-bit number and cuts it into four 6-bit places in kB64. A short last
// group is filled with zero bits, and places past n become '='. "Ma" gives 0x4D6100, then 19, 22,
// 4 and a pad: "TWE=".
std::string base64_encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kB64[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// Encoding the result again catches leftover bits: "TWF=" also decodes to "Ma", but "Ma" is
// written "TWE=", so it is refused. After false, `out` may hold the bytes decoded so far.
bool base64_decode(const std::string& text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::uint32_t v = 0;
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // '=' counts as padding only in the last two places of the last group; elsewhere b64_value
      // refuses it. A letter after a pad is refused as well.
      if (c == '=' && last && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      const int b = b64_value(c);
      if (b < 0 || pad > 0) return false;
      v = (v << 6) | static_cast<std::uint32_t>(b);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  // Only the one spelling of each text: no stray bits in the padding.
  return base64_encode(out) == text;
}

}  // namespace vk::record
