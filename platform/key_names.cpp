/*
 * Holds the table of input names: for each key its name, the label shown for it and the browser's
 * code for it, and for each gamepad button its name and label. The lists are built once, on the
 * first question asked, and indexed by name and by browser code; the functions at the end only
 * look things up in them. Keys and buttons share one index of labels, so the "pad_" prefix is what
 * tells them apart.
 */
#include "platform/key_names.h"

#include <unordered_map>

namespace vk {
namespace {

struct Named {
  std::string name, label, dom_code;
};

// The order here is the order key_names gives: letters, digits, the named keys, the number pad's
// digits, then the function keys.
std::vector<Named> build_keys() {
  std::vector<Named> keys;
  // One letter yields all three texts: 'c' gives "c", "C" and "KeyC".
  for (char c = 'a'; c <= 'z'; ++c)
    keys.push_back({std::string(1, c), std::string(1, static_cast<char>(c - 'a' + 'A')),
                    std::string("Key") + static_cast<char>(c - 'a' + 'A')});
  for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string(1, c), std::string(1, c), std::string("Digit") + c});
  const Named named[] = {
      {"up", "\xE2\x86\x91", "ArrowUp"},
      {"down", "\xE2\x86\x93", "ArrowDown"},
      {"left", "\xE2\x86\x90", "ArrowLeft"},
      {"right", "\xE2\x86\x92", "ArrowRight"},
      {"enter", "ENTER", "Enter"},
      {"space", "SPACE", "Space"},
      {"backspace", "BKSP", "Backspace"},
      {"tab", "TAB", "Tab"},
      {"escape", "ESC", "Escape"},
      {"insert", "INS", "Insert"},
      {"delete", "DEL", "Delete"},
      {"home", "HOME", "Home"},
      {"end", "END", "End"},
      {"pageup", "PG UP", "PageUp"},
      {"pagedown", "PG DN", "PageDown"},
      {"minus", "-", "Minus"},
      {"equals", "=", "Equal"},
      {"leftbracket", "[", "BracketLeft"},
      {"rightbracket", "]", "BracketRight"},
      {"backslash", "\\", "Backslash"},
      {"semicolon", ";", "Semicolon"},
      {"apostrophe", "'", "Quote"},
      {"grave", "`", "Backquote"},
      {"comma", ",", "Comma"},
      {"period", ".", "Period"},
      {"slash", "/", "Slash"},
      {"lshift", "L SHIFT", "ShiftLeft"},
      {"rshift", "R SHIFT", "ShiftRight"},
      {"lctrl", "L CTRL", "ControlLeft"},
      {"rctrl", "R CTRL", "ControlRight"},
      {"kpplus", "NUM +", "NumpadAdd"},
      {"kpminus", "NUM -", "NumpadSubtract"},
      {"kpmultiply", "NUM *", "NumpadMultiply"},
      {"kpdivide", "NUM /", "NumpadDivide"},
      {"kpperiod", "NUM .", "NumpadDecimal"},
  };
  keys.insert(keys.end(), std::begin(named), std::end(named));
  // The "kp" prefix keeps these names apart from the digits of the main row: "7" and "kp7" are
  // different keys with different labels.
  for (char c = '0'; c <= '9'; ++c)
    keys.push_back({std::string("kp") + c, std::string("NUM ") + c, std::string("Numpad") + c});
  for (int n = 1; n <= 12; ++n)
    keys.push_back({"f" + std::to_string(n), "F" + std::to_string(n), "F" + std::to_string(n)});
  return keys;
}

// Buttons have no browser code. Their empty one is not indexed, so no code leads to a button.
std::vector<Named> build_pads() {
  return {{"pad_a", "A", ""},
          {"pad_b", "B", ""},
          {"pad_x", "X", ""},
          {"pad_y", "Y", ""},
          {"pad_select", "SELECT", ""},
          {"pad_start", "START", ""},
          {"pad_lb", "LB", ""},
          {"pad_rb", "RB", ""},
          {"pad_ls", "L STICK", ""},
          {"pad_rs", "R STICK", ""},
          {"pad_up", "D-PAD \xE2\x86\x91", ""},
          {"pad_down", "D-PAD \xE2\x86\x93", ""},
          {"pad_left", "D-PAD \xE2\x86\x90", ""},
          {"pad_right", "D-PAD \xE2\x86\x92", ""}};
}

struct Tables {
  // Filled before the constructor's body runs, which reads both lists to build the indexes below.
  std::vector<Named> keys = build_keys(), pads = build_pads();
  std::vector<std::string> key_list, pad_list;
  // Several codes may lead to one name: NumpadEnter is added by hand to the codes only, so it
  // gives "enter" without adding an entry to key_names.
  std::unordered_map<std::string, std::string> labels, by_dom_code;
  Tables() {
    for (const Named& k : keys) {
      key_list.push_back(k.name);
      labels[k.name] = k.label;
      by_dom_code[k.dom_code] = k.name;
    }
    for (const Named& p : pads) {
      pad_list.push_back(p.name);
      labels[p.name] = p.label;
    }
    // The number pad's Enter is Enter.
    by_dom_code["NumpadEnter"] = "enter";
  }
};

const Tables& tables() {
  // Built on the first call and kept until the program ends, so the references that key_names and
  // pad_names return stay good.
  static const Tables t;
  return t;
}

}  // namespace

bool is_key_name(const std::string& name) {
  // A new key whose name began with "pad_" would be refused here and taken for a button by
  // is_pad_name. A name shorter than four characters is compared as it is and simply differs.
  return !name.empty() && name.compare(0, 4, "pad_") != 0 && tables().labels.count(name) != 0;
}

bool is_pad_name(const std::string& name) {
  return name.compare(0, 4, "pad_") == 0 && tables().labels.count(name) != 0;
}

const std::vector<std::string>& key_names() { return tables().key_list; }
const std::vector<std::string>& pad_names() { return tables().pad_list; }

// An empty text means the name is unknown, as every key and button in the table has a label.
std::string input_label(const std::string& name) {
  const auto it = tables().labels.find(name);
  return it == tables().labels.end() ? "" : it->second;
}

// Gives an empty text for a code that is not in the table, which callers must expect for keys the
// game does not name.
std::string key_from_dom_code(const std::string& code) {
  const auto it = tables().by_dom_code.find(code);
  return it == tables().by_dom_code.end() ? "" : it->second;
}

}  // namespace vk
