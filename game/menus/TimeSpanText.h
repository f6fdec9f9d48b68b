#pragma once
// The saved text of a time span: an optional minus sign, an optional whole number of days and a
// full stop, then hh:mm:ss, then a full stop and seven digits of 100 ns ticks when there is a
// fraction ("1.02:03:04.5000000", "00:00:00", "-00:00:01"). Parse reads exactly that form back.
#include <optional>
#include <string>
#include <string_view>

#include "game/state/GameConstants.h"

namespace game {

class TimeSpanText {
 public:
  TimeSpanText() = delete;

  static std::string Format(TimeSpan span);
  // None for anything Format cannot have written, or a span beyond the 64-bit tick range.
  static std::optional<TimeSpan> Parse(std::string_view text);

  // The days part of a span, truncated towards zero.
  static int64_t WholeDays(TimeSpan span);
  // a + b, held at the ends of the tick range instead of overflowing.
  static TimeSpan SaturatingAdd(TimeSpan a, TimeSpan b);
};

}  // namespace game
