#pragma once
// Input's names for SDL key codes: "A".."Z", "0".."9", "Escape" (the back key), "Space",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "Return", "Tab",
// "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1".."F12". Null otherwise.
namespace engine {

const char* KeyName(int sdlKeycode);

}  // namespace engine
