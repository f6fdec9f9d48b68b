// Saved time texts of the daily reward: a time span or a tick stamp read back is exactly what
// the writer writes for it, so nothing but the writer's own form is ever accepted.
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "game/menus/LocalDateTime.h"
#include "game/menus/TimeSpanText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (auto span = game::TimeSpanText::Parse(text)) {
    if (game::TimeSpanText::Format(*span) != text) std::abort();
    (void)game::TimeSpanText::WholeDays(*span);
    (void)game::TimeSpanText::SaturatingAdd(*span, *span);
  }
  if (auto stamp = game::LocalDateTime::ParseStamp(text)) {
    auto again = game::LocalDateTime::ParseStamp(stamp->StampText());
    if (!again || again->ToBinary() != stamp->ToBinary()) std::abort();
  }
  return 0;
}
