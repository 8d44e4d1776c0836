/*
 * Turns SDL's numeric codes for keys and controller buttons into short lowercase names, through
 * two independent functions that keep no state. SdlWindow::poll looks up the code of an event here
 * and puts the name into the game's input; an empty name yields no input. Keys go by scancode, the
 * physical position, so the names do not follow the user's keyboard layout.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

namespace vk {

std::string sdl_key_name(int scancode) {
  const auto code = static_cast<SDL_Scancode>(scancode);
  // The letters form one unbroken run of scancodes, so the offset from A gives the letter:
  // SDL_SCANCODE_C is 2 past A and yields "c".
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('a' + (code - SDL_SCANCODE_A)));
  // SDL counts the digits from 1 and puts 0 last.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  // F10 is 9 past F1, so 1 + 9 gives "f10". F13 and above lie in a separate run and end at the
  // empty default.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return "f" + std::to_string(1 + (code - SDL_SCANCODE_F1));
  // The prefix keeps the keypad apart from the top row: "kp7" against "7". Keypad 0 comes after 9,
  // so the switch handles it.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return std::string("kp") + static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
  switch (code) {
    case SDL_SCANCODE_0:
      return "0";
    case SDL_SCANCODE_KP_0:
      return "kp0";
    case SDL_SCANCODE_UP:
      return "up";
    case SDL_SCANCODE_DOWN:
      return "down";
    case SDL_SCANCODE_LEFT:
      return "left";
    case SDL_SCANCODE_RIGHT:
      return "right";
    // Both Enter keys share one name, so bindings cannot tell them apart, unlike the keypad's
    // digits and operators.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return "enter";
    case SDL_SCANCODE_SPACE:
      return "space";
    case SDL_SCANCODE_BACKSPACE:
      return "backspace";
    case SDL_SCANCODE_TAB:
      return "tab";
    case SDL_SCANCODE_ESCAPE:
      return "escape";
    case SDL_SCANCODE_INSERT:
      return "insert";
    case SDL_SCANCODE_DELETE:
      return "delete";
    case SDL_SCANCODE_HOME:
      return "home";
    case SDL_SCANCODE_END:
      return "end";
    case SDL_SCANCODE_PAGEUP:
      return "pageup";
    case SDL_SCANCODE_PAGEDOWN:
      return "pagedown";
    case SDL_SCANCODE_MINUS:
      return "minus";
    case SDL_SCANCODE_EQUALS:
      return "equals";
    case SDL_SCANCODE_LEFTBRACKET:
      return "leftbracket";
    case SDL_SCANCODE_RIGHTBRACKET:
      return "rightbracket";
    case SDL_SCANCODE_BACKSLASH:
      return "backslash";
    case SDL_SCANCODE_SEMICOLON:
      return "semicolon";
    case SDL_SCANCODE_APOSTROPHE:
      return "apostrophe";
    case SDL_SCANCODE_GRAVE:
      return "grave";
    case SDL_SCANCODE_COMMA:
      return "comma";
    case SDL_SCANCODE_PERIOD:
      return "period";
    case SDL_SCANCODE_SLASH:
      return "slash";
    case SDL_SCANCODE_LSHIFT:
      return "lshift";
    case SDL_SCANCODE_RSHIFT:
      return "rshift";
    case SDL_SCANCODE_LCTRL:
      return "lctrl";
    case SDL_SCANCODE_RCTRL:
      return "rctrl";
    case SDL_SCANCODE_KP_PLUS:
      return "kpplus";
    case SDL_SCANCODE_KP_MINUS:
      return "kpminus";
    case SDL_SCANCODE_KP_MULTIPLY:
      return "kpmultiply";
    case SDL_SCANCODE_KP_DIVIDE:
      return "kpdivide";
    case SDL_SCANCODE_KP_PERIOD:
      return "kpperiod";
    default:
      return "";
  }
}

// The "pad_" prefix keeps these names from colliding with those of sdl_key_name, as both travel in
// the same field of an input event.
std::string sdl_pad_button_name(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "pad_a";
    case SDL_CONTROLLER_BUTTON_B:
      return "pad_b";
    case SDL_CONTROLLER_BUTTON_X:
      return "pad_x";
    case SDL_CONTROLLER_BUTTON_Y:
      return "pad_y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "pad_select";
    case SDL_CONTROLLER_BUTTON_START:
      return "pad_start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "pad_lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "pad_rb";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "pad_ls";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "pad_rs";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "pad_up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "pad_down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "pad_left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "pad_right";
    // Paddles and touchpad buttons end here too; on an empty name poll leaves the driving
    // controller unchanged.
    default:
      return "";
  }
}

}  // namespace vk
