/*
 * Converts between UTC ticks, the device's wall clock, saved stamps and text. Construction from
 * ticks goes through FromUtcTicks, which keeps the UTC moment and derives the local reading from
 * it, so the two fields agree. ParseStamp checks the text and hands the number to FromBinary,
 * which checks the mark bit and the range before building a value. A file-wide optional clock,
 * when set, replaces the system time in Now.
 */
#include "game/menus/LocalDateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {
namespace {
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

std::optional<int64_t> gFixedClock;

// Seconds east of UTC of the current time zone at a UTC moment; 0 where the C library cannot tell.
int64_t UtcOffsetSeconds(int64_t utcTicks) {
  const int64_t unixSeconds =
      (utcTicks - LocalDateTime::UnixEpochTicks) / LocalDateTime::TicksPerSecond;
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}
}  // namespace

LocalDateTime LocalDateTime::FromUtcTicks(int64_t utcTicks) {
  LocalDateTime d;
  d.utcTicks_ = utcTicks;
  // The offset is looked up for this very moment, so summer time counts when it applied then. One
  // hour east adds 3600 * 10,000,000 = 36,000,000,000 ticks.
  d.localTicks_ = utcTicks + UtcOffsetSeconds(utcTicks) * TicksPerSecond;
  return d;
}

LocalDateTime LocalDateTime::Now() {
  if (gFixedClock) return FromUtcTicks(*gFixedClock);
  using namespace std::chrono;
  const int64_t sinceEpoch =
      duration_cast<TimeSpan>(system_clock::now().time_since_epoch()).count();
  return FromUtcTicks(UnixEpochTicks + sinceEpoch);
}

int64_t LocalDateTime::ToBinary() const {
  // A moment just before year 1 in UTC is kept at the top of the tick range, as readers expect.
  int64_t stored = utcTicks_ < 0 ? kTicksCeiling + utcTicks_ : utcTicks_;
  // MaxTicks lies below 2^62, so the tick value leaves the top bit free for the mark. Setting that
  // bit makes the signed result negative.
  return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
}

std::optional<LocalDateTime> LocalDateTime::FromBinary(int64_t stamp) {
  const auto bits = static_cast<uint64_t>(stamp);
  // Without the top bit the number is not a local stamp; plain positive numbers end here.
  if ((bits & kLocalMask) == 0) return std::nullopt;
  auto ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  LocalDateTime d = FromUtcTicks(ticks);
  // The UTC moment can be in range while the zone offset pushes the wall-clock reading out of it,
  // so both are checked.
  if (d.localTicks_ < 0 || d.localTicks_ > MaxTicks) return std::nullopt;
  return d;
}

std::optional<LocalDateTime> LocalDateTime::ParseStamp(std::string_view text) {
  int64_t stamp = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, stamp);
  // Overflow shows up in the error code and trailing characters as a stop before the end; either
  // rejects the whole text.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return FromBinary(stamp);
}

std::string LocalDateTime::ToString() const {
  // Civil date from days since 0001-01-01 (proleptic Gregorian), by way of the Unix day count.
  const int64_t days = localTicks_ / TicksPerDay;
  const int64_t secondsOfDay = (localTicks_ % TicksPerDay) / TicksPerSecond;
  // Day 719162 since year 1 is the Unix epoch, so subtracting it yields day 0, 1970-01-01.
  const std::chrono::sys_days day{std::chrono::days(days - UnixEpochTicks / TicksPerDay)};
  const std::chrono::year_month_day ymd{day};
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02u-%02u %02lld:%02lld:%02lld",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<long long>(secondsOfDay / 3600),
                static_cast<long long>(secondsOfDay / 60 % 60),
                static_cast<long long>(secondsOfDay % 60));
  return out;
}

void LocalDateTime::SetClockForTests(std::optional<int64_t> utcTicks) {
  gFixedClock = utcTicks;
}

}  // namespace game
