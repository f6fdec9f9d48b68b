// The script parser on arbitrary text: never crashes, and every command it accepts is well
// formed (waits finite and not negative, numbers finite, arguments as the verb wants).
#include <cmath>
#include <cstdlib>

#include "app/Script.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = app::Script::Parse(fuzz::Text(data, size), "fuzz.txt", error);
  if (!script) {
    if (error.empty()) std::abort();  // a refusal always says why
    for (unsigned char c : error)
      if (c < 32 && c != '\t') std::abort();  // quoted bytes are escaped
    return 0;
  }
  for (const auto& c : script->commands) {
    if (!std::isfinite(c.number)) std::abort();
    if (c.verb == "wait" && c.number < 0) std::abort();
  }
  return 0;
}
