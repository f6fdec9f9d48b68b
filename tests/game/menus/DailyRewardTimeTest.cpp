// The daily reward's saved forms: the tick stamp of a local moment and the time-span text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "game/menus/LocalDateTime.h"
#include "game/menus/TimeSpanText.h"

namespace {
using game::LocalDateTime;
using game::TimeSpan;
using game::TimeSpanText;

constexpr int64_t kNewYear2026 = 639'028'224'000'000'000;  // 2026-01-01 00:00:00 UTC
constexpr int64_t kHour = 3600 * LocalDateTime::TicksPerSecond;

// Runs the test body in a fixed POSIX time zone ("ABC-02" is two hours east of UTC).
class InTimeZone {
 public:
  // The old value is copied into a string first, because setenv may invalidate the pointer from
  // getenv. tzset then makes the C library take up the new zone.
  explicit InTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Tells a variable that was unset from one that was set but empty, so the environment ends up
  // exactly as it was found.
  ~InTimeZone() {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(TickStamp, ALocalMomentIsSavedAsNegativeUtcTicksAndReadBackInTheCurrentZone) {
  std::string text;
  {
    // The inner scope restores the old zone before the text is read back, so only the text carries
    // the moment from one zone to the other.
    InTimeZone zone("ABC-02");
    LocalDateTime moment = LocalDateTime::FromUtcTicks(kNewYear2026);
    EXPECT_EQ(moment.ToString(), "2026-01-01 02:00:00");
    text = moment.StampText();
    // The stamp is the UTC tick count with the top bit set, read as a signed number:
    // 639028224000000000 - 2^63 = -8584343812854775808.
    EXPECT_EQ(text, "-8584343812854775808");
  }
  // POSIX offsets count westwards, so this zone is five hours behind UTC and midnight reads as
  // 19:00 on the day before.
  InTimeZone elsewhere("XYZ+05");
  auto back = LocalDateTime::ParseStamp(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->utcTicks(), kNewYear2026);
  EXPECT_EQ(back->ToString(), "2025-12-31 19:00:00");
  // Local times subtract as wall-clock readings.
  EXPECT_EQ((LocalDateTime::FromUtcTicks(kNewYear2026 + 25 * kHour) - *back).count(), 25 * kHour);
}

TEST(TickStamp, TextsThatAreNoLocalStampOfYearsOneToNineThousandNineHundredNinetyNineAreRefused) {
  // Valid tick counts are below 2^63, so a local stamp is always negative and "12" is refused.
  // Adding 2^63 to -5000000000000000000 gives 4223372036854775808 ticks, which lies past the end
  // of year 9999.
  for (const char* bad :
       {"", "now", "12", "-", "- 1", "-8584343812854775808 ", "+5", "1e9", "99999999999999999999",
        "-5000000000000000000", "-1", "-4611686018427387905"}) {
    EXPECT_FALSE(LocalDateTime::ParseStamp(bad)) << '"' << bad << '"';
  }
  // With no offset, the local readings of the first and last tick stay inside the supported years.
  InTimeZone zone("UTC0");
  for (int64_t ticks : {int64_t{0}, kNewYear2026, LocalDateTime::MaxTicks}) {
    auto back = LocalDateTime::ParseStamp(LocalDateTime::FromUtcTicks(ticks).StampText());
    ASSERT_TRUE(back) << ticks;
    EXPECT_EQ(back->utcTicks(), ticks);
  }
}

TEST(TimeSpanText, SpansWriteInTheSavedFormAndReadBackExactly) {
  constexpr int64_t s = LocalDateTime::TicksPerSecond;
  // The day part appears only when it is not zero, and the fraction is either absent or seven
  // digits long. The smallest value needs care in both directions, because its magnitude is one
  // more than the largest positive int64_t.
  const struct {
    int64_t ticks;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},
      {(((1 * 24 + 2) * 60 + 3) * 60 + 4) * s + s / 2, "1.02:03:04.5000000"},
      {-((((1 * 24 + 2) * 60 + 3) * 60 + 4) * s + s / 2), "-1.02:03:04.5000000"},
      {-s, "-00:00:01"},
      {1, "00:00:00.0000001"},
      {LocalDateTime::TicksPerDay - 1, "23:59:59.9999999"},
      {LocalDateTime::TicksPerDay, "1.00:00:00"},
      {(23 * 60 + 59) * 60 * s, "23:59:00"},
      {std::numeric_limits<int64_t>::max(), "10675199.02:48:05.4775807"},
      {std::numeric_limits<int64_t>::min(), "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeSpanText::Format(TimeSpan(c.ticks)), c.text);
    auto back = TimeSpanText::Parse(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->count(), c.ticks) << c.text;
  }
}

TEST(TimeSpanText, AnythingElseIsRefused) {
  // Only the exact form that Format writes is accepted, so one span has one text: a zero day part,
  // a leading zero in the days, an all-zero fraction and a negative zero are refused.
  // 18446744073709551616 is 2^64, which would wrap to zero days in unchecked 64-bit arithmetic.
  for (const char* bad : {"",
                          "garbage",
                          "0",
                          "1:02:03",
                          "001:02:03",
                          "24:00:00",
                          "00:60:00",
                          "00:00:60",
                          "1.24:00:00",
                          "00:00:00.5",
                          "00:00:00.12345678",
                          " 00:00:00",
                          "00:00:00 ",
                          "--00:00:01",
                          "+00:00:01",
                          "1.",
                          "1.2:03:04",
                          "10675199.02:48:05.4775808",
                          "99999999999.00:00:00",
                          "18446744073709551616.00:00:00",
                          "0.01:02:03",
                          "01.02:03:04",
                          "00:00:01.0000000",
                          "-00:00:00",
                          "-0.00:00:00"}) {
    // The quotes make leading and trailing spaces visible in a failure message.
    EXPECT_FALSE(TimeSpanText::Parse(bad)) << '"' << bad << '"';
  }
}

TEST(TimeSpanText, WholeDaysTruncateTowardsZeroAndSumsSaturate) {
  constexpr int64_t day = LocalDateTime::TicksPerDay;
  EXPECT_EQ(TimeSpanText::WholeDays(TimeSpan(day - 1)), 0);
  EXPECT_EQ(TimeSpanText::WholeDays(TimeSpan(day)), 1);
  // Rounding down would give -1 here; truncation keeps a count that is less than a day below zero
  // at 0 whole days.
  EXPECT_EQ(TimeSpanText::WholeDays(TimeSpan(-day + 1)), 0);
  EXPECT_EQ(TimeSpanText::WholeDays(TimeSpan(-2 * day - 1)), -2);
  constexpr auto max = std::numeric_limits<int64_t>::max();
  // A plain sum would overflow, which is undefined for signed integers; the result stops at the
  // limit on the side of the overflow instead.
  EXPECT_EQ(TimeSpanText::SaturatingAdd(TimeSpan(max), TimeSpan(day)).count(), max);
  EXPECT_EQ(TimeSpanText::SaturatingAdd(TimeSpan(-max), TimeSpan(-day)).count(),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(TimeSpanText::SaturatingAdd(TimeSpan(day), TimeSpan(-day)).count(), 0);
}

}  // namespace
