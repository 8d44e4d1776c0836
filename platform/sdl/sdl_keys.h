// SDL's keys and controller buttons by the game's names for them (platform/key_names.h).
#pragma once

#include <string>

namespace vk {

// The name of the key at an SDL_Scancode, "" for a key the game does not take.
std::string sdl_key_name(int scancode);
// The name of an SDL_GameControllerButton, "" for one the game does not take (the guide button,
// which belongs to the system).
std::string sdl_pad_button_name(int button);

}  // namespace vk
