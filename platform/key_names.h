// The keys and game-controller buttons the game hears, by portable names. A key is named after its
// place on a US keyboard ("k", "up", "f11", "kp5", "lshift"), so that the keys at W, A, S, D move on
// any layout; a controller's button is "pad_" and the button ("pad_a", "pad_start", "pad_up" for the
// d-pad's up). These names are what settings.ini, --input and the backends speak: each backend turns
// its own key codes into them, and the player's bindings turn them into the game's actions.
#pragma once

#include <string>
#include <vector>

namespace vk {

bool is_key_name(const std::string& name);
bool is_pad_name(const std::string& name);
// Every key name, in the order a card would list them (letters, digits, arrows, ...).
const std::vector<std::string>& key_names();
// Every controller button name.
const std::vector<std::string>& pad_names();
// How a key or button is written for the player ("K", "↑", "ENTER", "D-PAD ↑", "START"); "" for a name
// that is neither.
std::string input_label(const std::string& name);
// The key name of a browser's KeyboardEvent.code ("KeyK", "ArrowUp", "Numpad5"), or "" for a key the
// game does not take.
std::string key_from_dom_code(const std::string& code);

}  // namespace vk
