/*
 * Copies text byte by byte, writing control bytes as four-character hex escapes, so a newline (10)
 * becomes \x0a, and passing bytes from 128 up through unchanged.
 */
#include "engine/core/PrintableText.h"

namespace engine {

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 32 || c == 127) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace engine
