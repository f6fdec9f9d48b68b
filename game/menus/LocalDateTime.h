#pragma once
// A local date and time as the daily reward keeps it: the moment in ticks of 100 ns since
// 0001-01-01 00:00:00 UTC, with the wall-clock ticks of the device's time zone at that moment.
// Its saved form is the tick stamp: the UTC ticks in the low 62 bits and the top bit set to mark
// a local time, so the decimal text is negative. Reading a stamp back gives the same moment in
// the current time zone. Differences of local times are differences of wall-clock readings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/GameConstants.h"

namespace game {

class LocalDateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  LocalDateTime() = default;
  // The moment `utcTicks` in the current time zone.
  static LocalDateTime FromUtcTicks(int64_t utcTicks);
  static LocalDateTime Now();

  int64_t utcTicks() const { return utcTicks_; }
  int64_t localTicks() const { return localTicks_; }

  int64_t ToBinary() const;
  // None when `stamp` is not a local tick stamp of a moment between years 1 and 9999.
  static std::optional<LocalDateTime> FromBinary(int64_t stamp);
  // The decimal text of a tick stamp, exactly (no spaces, no plus sign).
  static std::optional<LocalDateTime> ParseStamp(std::string_view text);
  std::string StampText() const { return std::to_string(ToBinary()); }

  // "2026-12-23 10:00:00": the wall-clock reading, for messages.
  std::string ToString() const;

  TimeSpan operator-(const LocalDateTime& earlier) const {
    return TimeSpan(localTicks_ - earlier.localTicks_);
  }

  // Tests: fixes the clock at `utcTicks` (none: the system clock again).
  static void SetClockForTests(std::optional<int64_t> utcTicks);

 private:
  int64_t utcTicks_ = 0;
  int64_t localTicks_ = 0;
};

}  // namespace game
