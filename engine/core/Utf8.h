#pragma once
// UTF-8 checks for text that comes from outside (web answers, saved values).
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
