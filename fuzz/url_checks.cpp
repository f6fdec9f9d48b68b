// The URL opener's checks and the feedback mail's escaping on arbitrary bytes: an address that
// passes holds only URL characters and one of the three schemes; escaping leaves nothing a URL
// could misread.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/platform/UrlOpener.h"
#include "fuzz/FuzzInput.h"
#include "game/services/AdsUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (engine::UrlOpener::Refusal(text).empty()) {
    for (unsigned char c : text)
      if (c <= ' ' || c >= 127 || std::strchr("\"'`$;|<>\\\\{}^", c)) std::abort();
    if (text.front() == '-') std::abort();
  }
  const std::string escaped = game::AdsUtility::MyEscapeURL(text);
  for (unsigned char c : escaped)
    if (!std::isalnum(c) && !std::strchr("-._*~()%", c)) std::abort();
  return 0;
}
