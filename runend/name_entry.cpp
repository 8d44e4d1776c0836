/*
 * Runs the name card: it slides in, gathers text and hands the trimmed result to the game's
 * services. Keyboard typing, read each step, and the on-screen keys, through press(), both end in
 * apply_typing, so one set of rules covers them. The keys are separate objects that look up the
 * card each step to follow it and stay dead until it has arrived. OK goes through keep(), which
 * may refuse; Back and CANCEL destroy the card without storing anything. Every way out passes
 * on_destroy, which removes the keys and puts the dimmer back.
 */
#include "runend/name_entry.h"

#include <algorithm>
#include <vector>

#include "base/depths.h"
#include "base/ease.h"
#include "base/covers.h"
#include "runend/own_services.h"

namespace vk {
namespace {

using namespace name_entry_layout;

constexpr double kEpsilon = 1e-9;
constexpr double kKeyH = 62;
constexpr Color kGrey{150, 150, 156};
// Ten columns to a row; the last string is one short, and make_keys puts DEL in the free place.
const char* const kRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL-", "ZXCVBNM.'"};

// The code points of UTF-8 text; a malformed sequence gives one 0xFFFD per byte it spoils.
std::vector<unsigned> code_points(const std::string& s) {
  std::vector<unsigned> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The length of the sequence as its first byte tells it; 0 means the byte cannot start one.
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    unsigned cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    bool ok = n > 0 && i + static_cast<std::size_t>(n) <= s.size();
    for (int k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      // Each following byte brings six bits. For é, bytes C3 A9: C3 leaves 3, and 3 shifted by six
      // with 0x29 added is 0xE9.
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so a good character right after a broken one is still read.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// Writes at most three bytes, enough for code points below 0x10000; apply_typing passes only
// allowed characters, which end at 0x17F.
std::string utf8(unsigned cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

double view_centre(const World& w) { return w.view_x() + w.view_w() / 2; }

}  // namespace

bool name_char_allowed(unsigned cp) {
  // What the game's font holds: ASCII's printable part and the Latin letters above it, without the
  // no-break space and the soft hyphen, which look like nothing or like a space.
  return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA1 && cp <= 0x17F && cp != 0xAD);
}

// Works on characters, not bytes, so an erase takes a whole accented letter and the limit counts
// letters. Input is applied in order: AB with an erase and then C gives AC.
std::string apply_typing(const std::string& text, const std::string& typed) {
  std::vector<unsigned> name = code_points(text);
  for (unsigned cp : code_points(typed)) {
    if (cp == '\b') {
      if (!name.empty()) name.pop_back();
    } else if (name_char_allowed(cp) && name.size() < static_cast<std::size_t>(kMaxNameChars)) {
      name.push_back(cp);
    }
  }
  std::string out;
  // Checked again here because the starting text was not: a stored name may hold characters the
  // font lacks, or the 0xFFFD of a broken sequence, and those are dropped.
  for (unsigned cp : name)
    if (name_char_allowed(cp)) out += utf8(cp);
  return out;
}

std::string trimmed_name(const std::string& text) {
  const auto from = text.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  // For two spaces, AB C and one space, the first letter is at 2 and the last at 5, so 4
  // characters are kept, the inner space among them.
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

void open_name_entry(World& world) {
  if (world.exists<name_entry>()) return;
  world.create<name_entry>(0, 0);
}

// ---- The entry ----

double name_entry::width() const { return std::min(600.0, world().view_w() - 30); }

void name_entry::on_create() {
  depth = depth::kNameEntry;
  x = view_centre(world());
  y = kFrom;
  if (const OwnServices* own = own_services(world())) text = own->player_name();
  play("interesting_whoosh");
  // Lifts the dimmer from its usual depth to the one for this card; on_destroy sets it back.
  if (shader_object* dimmer = world().first<shader_object>()) dimmer->depth = depth::kNameEntryDimmer;
  make_keys();
}

void name_entry::make_keys() {
  // At the full width of 600 the pitch is 56: letter keys are 50 wide, with the outermost centres
  // 252 from the middle.
  const double pitch = (width() - 40) / kColumns;
  const auto add = [&](const std::string& label, double dx, double row, double w) {
    world().create<name_key>(x, y).place(label, dx, kKeysY + row * kKeyPitchY, w);
  };
  for (int r = 0; r < 4; ++r) {
    const std::string keys = kRows[r];
    for (std::size_t c = 0; c < keys.size(); ++c)
      add(std::string(1, keys[c]), (static_cast<double>(c) - 4.5) * pitch, r, pitch - 6);
  }
  add("DEL", 4.5 * pitch, 3, pitch - 6);
  // The bottom row shares the same ten columns: CANCEL takes three, SPACE four and OK three, each
  // less a gap of 6.
  add("CANCEL", -3.5 * pitch, 4, 3 * pitch - 6);
  add("SPACE", 0, 4, 4 * pitch - 6);
  add("OK", 3.5 * pitch, 4, 3 * pitch - 6);
}

void name_entry::on_step() {
  if (p < 1) {
    p = std::min(1.0, p + 0.05);
    // Twenty additions of 0.05 may stop a hair short of 1. Snapping makes arrived() true, which
    // the keys wait for.
    if (p >= 1 - kEpsilon) p = 1;
    y = slide_ease(kFrom, kTop, p);
  }
  world().want_text();
  if (!world().typed().empty()) text = apply_typing(text, world().typed());
  // The caret shows for 15 frames and is a space for the next 15.
  ++blink;
}

void name_entry::on_key(Key key) {
  if (key == Key::back) destroy();
}

// A key's label is also its command, so renaming a word key in make_keys means changing it here
// too.
void name_entry::press(const std::string& key) {
  if (key == "OK")
    keep();
  else if (key == "CANCEL")
    destroy();
  else if (key == "DEL")
    text = apply_typing(text, "\b");
  else
    text = apply_typing(text, key == "SPACE" ? " " : key);
}

void name_entry::keep() {
  const std::string name = trimmed_name(text);
  // A name of nothing but spaces is refused with a sound, and the card stays open for another try.
  if (name.empty()) {
    play("short_denial");
    return;
  }
  if (OwnServices* own = own_services(world())) own->set_player_name(name);
  destroy();
}

void name_entry::on_destroy() {
  world().destroy_all<name_key>();
  if (shader_object* dimmer = world().first<shader_object>()) dimmer->depth = depth::kDimmerAuthors;
}

void name_entry::on_draw(Canvas& canvas) {
  const double w = width();
  canvas.sprite_stretched("services_panel", 0, x - w / 2, y, w, kHeight, kWhite, 1);
  canvas.text("button_font", "YOUR NAME", x, y + 58, HAlign::center, VAlign::middle, kTextGrey, 1);
  canvas.sprite("services_chips", 0, x, y + 92);
  const OwnServices* own = own_services(world());
  const char* why = own && own->online() ? "FOR EVERYONE ON THE BOARDS TO SEE" : "FOR YOUR BOARDS ON THIS DEVICE";
  canvas.text("little_font", why, x, y + 118, HAlign::center, VAlign::middle, kGrey, 1, 0.78, 0.78);
  const double fw = w - 60;
  canvas.sprite_stretched("name_field", 0, x - fw / 2, y + kFieldY - 40, fw, 80, kWhite, 1);
  // The name with its caret, narrowed to fit a long one.
  const std::string shown = text + ((blink / 15) % 2 == 0 ? "|" : " ");
  const double measured = canvas.text_width("button_font", shown) * 0.9, room = fw - 40;
  // A long name shrinks to the room left: on a 600 wide card the room is 500, so text measuring
  // 900 at scale 0.9 is drawn at 0.5.
  const double s = measured > room && measured > 0 ? 0.9 * room / measured : 0.9;
  canvas.text("button_font", shown, x, y + kFieldY, HAlign::center, VAlign::middle, kTextGrey, 1, s, s);
  canvas.text("little_font", "TYPE IT, OR TAP THE KEYS", x, y + kHintY, HAlign::center, VAlign::middle, kGrey, 1, 0.78,
              0.78);
}

void name_entry::dump_fields(FieldWriter& o) const { VK_FIELDS(o, p, text); }

// ---- Its keys ----

void name_key::place(const std::string& key_label, double at_dx, double at_dy, double key_w) {
  label = key_label;
  dx = at_dx;
  dy = at_dy;
  w = key_w;
  depth = depth::kNameKey;
  set_box(-w / 2, -kKeyH / 2, w / 2, kKeyH / 2);
  // Takes its position from the card at once, without waiting for the next step.
  on_step();
}

bool name_key::focus_ready() const {
  const name_entry* e = world().first<name_entry>();
  return e && e->arrived();
}

void name_key::on_step() {
  if (const name_entry* e = world().first<name_entry>()) {
    x = e->x + dx;
    y = e->y + dy;
  }
}

void name_key::on_press() {
  if (!focus_ready()) return;
  pressed = 1;
  play("button_pressed");
}

void name_key::on_release() {
  // A release counts only if the press began on this key, so sliding onto it from elsewhere types
  // nothing.
  if (!pressed || !focus_ready()) return;
  pressed = 0;
  // Told last, since OK and CANCEL destroy the card and all its keys, this one included.
  if (name_entry* e = world().first<name_entry>()) e->press(label);
}

void name_key::on_release_anywhere() { pressed = 0; }

void name_key::on_draw(Canvas& canvas) {
  const char* sprite = label == "OK" ? "name_key_ok" : label == "CANCEL" ? "name_key_cancel" : "name_key";
  canvas.sprite_stretched(sprite, pressed, x - w / 2, y - kKeyH / 2, w, kKeyH, kWhite, 1);
  const bool word = label.size() > 1;
  const Color ink = label == "OK" || label == "CANCEL" ? kWhite : label == "DEL" ? Color{226, 88, 88} : kTextGrey;
  const double s = word ? (label == "DEL" ? 0.62 : 0.85) : 1.05;
  canvas.text("little_font", label, x, y + (pressed ? 1 : -2), HAlign::center, VAlign::middle, ink, 1, s, s);
}

void name_key::dump_fields(FieldWriter& o) const { VK_FIELDS(o, label, pressed); }

}  // namespace vk
