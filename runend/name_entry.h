// The name entry: a card over the leaderboards panel where the player picks the display name the
// boards show. It takes typing from a keyboard (the desktop) and has keys of its own for a finger, a
// mouse or a game controller (the page on a phone, a pad), OK to keep the name, Back or CANCEL to
// leave it as it was. Names are trimmed, at most 20 characters, of the letters the game's font draws.
#pragma once

#include <string>

#include "base/families.h"
#include "platform/focus.h"

namespace vk {

inline constexpr int kMaxNameChars = 20;

// Whether a character may stand in a name: printable Latin letters, digits and signs (no control or
// invisible character, nothing the font cannot draw).
bool name_char_allowed(unsigned code_point);
// `typed` applied to `text`: allowed characters added while there is room, each '\b' erasing the last.
std::string apply_typing(const std::string& text, const std::string& typed);
// The name as it is kept: spaces trimmed at both ends; empty when nothing is left.
std::string trimmed_name(const std::string& text);

// Opens the name entry unless one is open.
void open_name_entry(World& world);

namespace name_entry_layout {
inline constexpr double kFrom = -1200, kTop = 230, kHeight = 700;
inline constexpr double kFieldY = 170, kKeysY = 270, kKeyPitchY = 72, kHintY = 650;
inline constexpr int kColumns = 10;
}  // namespace name_entry_layout

class name_entry : public GameObject {
  VK_OBJECT(name_entry)

 public:
  void on_create() override;
  void on_step() override;
  void on_key(Key key) override;
  void on_destroy() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;

  bool arrived() const { return p >= 1; }
  double width() const;
  // What a key does: a character, an erase, OK or CANCEL.
  void press(const std::string& key);
  void keep();

  double p = 0;
  std::string text;  // the name being typed
  int blink = 0;     // frames, for the caret

 private:
  void make_keys();
};

// One key of the entry's own keyboard.
class name_key : public pbutton, public Focusable {
  VK_OBJECT(name_key)

 public:
  int focus_layer() const override { return 4; }
  int focus_rank() const override { return label == "OK" ? 1 : 0; }
  bool focus_ready() const override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_release_anywhere() override;
  void on_draw(Canvas& canvas) override;
  void dump_fields(FieldWriter& out) const override;
  // Puts it on the entry at (dx, dy) from its top's middle, `w` wide.
  void place(const std::string& key_label, double at_dx, double at_dy, double key_w);

  std::string label;
  double dx = 0, dy = 0, w = 56;
  int pressed = 0;
};

}  // namespace vk
