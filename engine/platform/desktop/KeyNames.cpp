/*
 * Translates an SDL key code into the name Input uses, first by arithmetic on contiguous code
 * ranges, then by a switch for single keys. The names are string literals, so callers never free
 * them.
 */
#include "engine/platform/desktop/KeyNames.h"

#include <SDL.h>

namespace engine {

const char* KeyName(int sym) {
  static const char* letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* functions[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                      "F7", "F8", "F9", "F10", "F11", "F12"};
  if (sym >= SDLK_a && sym <= SDLK_z) return letters[sym - SDLK_a];
  if (sym >= SDLK_0 && sym <= SDLK_9) return digits[sym - SDLK_0];
  // SDL numbers the keypad 1 to 9 and then 0, hence the + 1: SDLK_KP_3 gives 2 + 1, so digits[3],
  // "3", the same name as the main row's key. Zero needs its own test below.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return digits[sym - SDLK_KP_1 + 1];
  if (sym == SDLK_KP_0) return digits[0];
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return functions[sym - SDLK_F1];
  switch (sym) {
    case SDLK_ESCAPE:
      return "Escape";
    // Android's back button arrives as this code and shares Escape's name.
    case SDLK_AC_BACK:
      return "Escape";
    case SDLK_SPACE:
      return "Space";
    case SDLK_LSHIFT:
      return "LeftShift";
    case SDLK_RSHIFT:
      return "RightShift";
    case SDLK_LCTRL:
      return "LeftControl";
    case SDLK_RCTRL:
      return "RightControl";
    case SDLK_LALT:
      return "LeftAlt";
    case SDLK_RETURN:
      return "Return";
    case SDLK_TAB:
      return "Tab";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_UP:
      return "UpArrow";
    case SDLK_DOWN:
      return "DownArrow";
    case SDLK_LEFT:
      return "LeftArrow";
    case SDLK_RIGHT:
      return "RightArrow";
    default:
      // Callers must check for null before building a string from the result.
      return nullptr;
  }
}

}  // namespace engine
