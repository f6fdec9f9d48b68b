/*
 * Finds the number in the Text's string and, while a count runs, rebuilds that string each late
 * update with a smaller number in its place. Enabling starts a count from zero; after that
 * LateUpdate compares the Text with seen_ and calls Follow when they differ. Follow must set seen_
 * before it calls LateUpdate, or the two would call each other without end.
 */
#include "engine/ui/UiCountUp.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct Number {
  size_t begin = std::string::npos, end = 0;
  long long value = 0;
};

Number Find(const std::string& s) {
  Number n;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      n.begin = i;
      break;
    }
  if (n.begin == std::string::npos) return n;
  n.end = n.begin;
  // Fifteen digits always fit a long long; further digits are left to the text after the number.
  while (n.end < s.size() && std::isdigit(static_cast<unsigned char>(s[n.end])) &&
         n.end - n.begin < 15)
    n.value = n.value * 10 + (s[n.end++] - '0');
  return n;
}

}  // namespace

void UiCountUp::OnEnable() {
  Follow(true);
}

void UiCountUp::Follow(bool fromZero) {
  const Text* text = gameObject().GetComponent<Text>();
  seen_ = text ? text->text : std::string();
  const Number n = Find(seen_);
  counting_ = false;
  if (n.begin == std::string::npos) return;
  // When no count is running, to_ is the number on show, as the last count ended there.
  const long long shownNow = fromZero ? 0 : to_;
  if (n.value <= shownNow && !fromZero) {
    to_ = n.value;
    return;
  }
  from_ = fromZero ? 0 : shownNow;
  to_ = n.value;
  startedAt_ = Time::unscaledTime();
  counting_ = to_ > from_;
  LateUpdate();
}

void UiCountUp::LateUpdate() {
  const Text* text = gameObject().GetComponent<Text>();
  if (!text) return;
  if (text->text != seen_) {
    // A new value counts on from what was on show.
    if (counting_) {
      // Follow starts from to_, so a count cut short first puts the number on show there: at 60 on
      // the way to 100, a new 150 counts from 60 to 150.
      const Number n = Find(shown_);
      to_ = n.begin == std::string::npos ? to_ : n.value;
    }
    Follow(false);
    return;
  }
  if (!counting_) return;
  const float t =
      duration <= 0 ? 1
                    : std::clamp(static_cast<float>((Time::unscaledTime() - startedAt_) / duration),
                                 0.0f, 1.0f);
  if (t >= 1) {
    counting_ = false;
    return;
  }
  // Fast at first, then slowing: halfway in time is 0.75 of the way, so 60 to 150 shows 127.
  const float eased = 1 - (1 - t) * (1 - t);
  const long long value = from_ + static_cast<long long>(static_cast<double>(to_ - from_) * eased);
  const Number n = Find(seen_);
  shown_.assign(seen_, 0, n.begin);
  shown_ += std::to_string(value);
  shown_.append(seen_, n.end, std::string::npos);
}

}  // namespace engine
