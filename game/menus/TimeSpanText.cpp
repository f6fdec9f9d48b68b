/*
 * Writes a tick count as text and reads it back strictly, with two helpers for day counts and
 * clamped sums. Both directions work on an unsigned magnitude with the sign kept apart, so the
 * most negative span needs no special case. Parse finishes by formatting its result and comparing
 * it with the input, which makes Format the sole definition of the accepted form.
 */
#include "game/menus/TimeSpanText.h"

#include <cstdio>
#include <limits>

#include "game/menus/LocalDateTime.h"

namespace game {
namespace {
constexpr int64_t kTicksPerSecond = LocalDateTime::TicksPerSecond;
constexpr int64_t kTicksPerDay = LocalDateTime::TicksPerDay;

// Reads exactly `count` digits at `at` (count 0: one or more); false when they are not there.
bool Digits(std::string_view text, size_t& at, size_t count, uint64_t& value) {
  size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
         (count == 0 || at - start < count)) {
    // Leaves room for one more digit, so `value * 10 + 9` cannot wrap; a longer number fails
    // instead.
    if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10) return false;
    value = value * 10 + static_cast<uint64_t>(text[at] - '0');
    ++at;
  }
  return at > start && (count == 0 || at - start == count);
}
}  // namespace

// The longest result, "-10675199.02:48:05.4775808", has 26 characters and fits the buffer.
std::string TimeSpanText::Format(TimeSpan span) {
  const int64_t ticks = span.count();
  // The magnitude of the most negative span does not fit a signed value.
  const uint64_t mag = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t days = mag / kTicksPerDay;
  const uint64_t rest = mag % kTicksPerDay;
  const uint64_t seconds = rest / kTicksPerSecond;
  const uint64_t fraction = rest % kTicksPerSecond;
  char out[48];
  int n = 0;
  if (ticks < 0) out[n++] = '-';
  if (days)
    n += std::snprintf(out + n, sizeof out - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(out + n, sizeof out - n, "%02llu:%02llu:%02llu",
                     static_cast<unsigned long long>(seconds / 3600),
                     static_cast<unsigned long long>(seconds / 60 % 60),
                     static_cast<unsigned long long>(seconds % 60));
  if (fraction)
    std::snprintf(out + n, sizeof out - n, ".%07llu", static_cast<unsigned long long>(fraction));
  return out;
}

// The first number is read at any length because only the character after it tells days from
// hours: "12.03:04:05" has 12 days, "12:03:04" has 12 hours.
std::optional<TimeSpan> TimeSpanText::Parse(std::string_view text) {
  size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  uint64_t first = 0, hours = 0, minutes = 0, seconds = 0, days = 0;
  if (!Digits(text, at, 0, first)) return std::nullopt;
  if (at < text.size() && text[at] == '.') {
    days = first;
    ++at;
    if (!Digits(text, at, 2, hours)) return std::nullopt;
  } else {
    // Without days the hours are the two digits just read.
    if (at != (negative ? 3u : 2u)) return std::nullopt;
    hours = first;
  }
  if (at >= text.size() || text[at++] != ':' || !Digits(text, at, 2, minutes)) return std::nullopt;
  if (at >= text.size() || text[at++] != ':' || !Digits(text, at, 2, seconds)) return std::nullopt;
  uint64_t fraction = 0;
  if (at < text.size()) {
    if (text[at++] != '.' || !Digits(text, at, 7, fraction) || at != text.size())
      return std::nullopt;
  }
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  // The negative range reaches one tick further than the positive one.
  const uint64_t limit =
      static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  // Checked before multiplying, so `dayTicks` cannot wrap. The range checks above keep `timeTicks`
  // under one day, so `limit - timeTicks` below cannot wrap either.
  if (days > limit / kTicksPerDay) return std::nullopt;
  const uint64_t dayTicks = days * kTicksPerDay;
  const uint64_t timeTicks = ((hours * 60 + minutes) * 60 + seconds) * kTicksPerSecond + fraction;
  if (dayTicks > limit - timeTicks) return std::nullopt;
  const uint64_t mag = dayTicks + timeTicks;
  // Negating while unsigned lets a magnitude of 2^63 become the lowest signed value.
  const TimeSpan span(negative ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag));
  // Only the writer's own form: no "0." days, no leading zeros in the days, no ".0000000", no
  // "-00:00:00".
  if (Format(span) != text) return std::nullopt;
  return span;
}

// Integer division drops the part day on either side of zero: 23:59:59 gives 0, and -1.12:00:00
// gives -1.
int64_t TimeSpanText::WholeDays(TimeSpan span) {
  return span.count() / kTicksPerDay;
}

TimeSpan TimeSpanText::SaturatingAdd(TimeSpan a, TimeSpan b) {
  int64_t sum = 0;
  // A sum overflows only when both signs agree, so the sign of `b` tells which end was passed.
  if (__builtin_add_overflow(a.count(), b.count(), &sum))
    sum = b.count() > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return TimeSpan(sum);
}

}  // namespace game
