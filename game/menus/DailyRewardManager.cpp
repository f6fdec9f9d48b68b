/*
 * Keeps a running time span in GameConstants::difference, fed from two saved texts: the moment of
 * the last save and the span counted up to it. Start adds the time since that moment and checks
 * for a whole day; SetDetails adds the time of this run and writes both texts back, on a claim and
 * on quitting.
 */
#include "game/menus/DailyRewardManager.h"

#include "engine/prefs/Prefs.h"
#include "game/menus/TimeSpanText.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/MyPlayerPrefs.h"

namespace game {

void DailyRewardManager::Start() {
  if (Prefs::GetInt(MyPlayerPrefs::playingForTheFirstTime, 0) == 0) {
    // Set before the award is even shown, so this first offer is made once and not repeated on
    // later starts.
    Prefs::SetInt(MyPlayerPrefs::playingForTheFirstTime, 1);
    StartCoroutine(AwardRoutine());
  }
  const LocalDateTime now = LocalDateTime::Now();
  // The flag outlives this component, so a second Start in the same process keeps the first start
  // time.
  if (!GameConstants::adjustTimer) {
    GameConstants::adjustTimer = true;
    GameConstants::gameStartTime = now.ToBinary();
  }
  currentDate = now;

  // With nothing saved yet the default is the present moment, which makes the elapsed time about
  // zero.
  const std::string saved = Prefs::GetString(sysStringKey, now.StampText());
  if (auto date = LocalDateTime::ParseStamp(saved)) {
    oldDate = *date;
  } else {
    Log::Info("Daily reward: the saved moment '" + saved + "' cannot be read; counting from now");
    oldDate = now;
  }
  const TimeSpan elapsed = currentDate - oldDate;

  const std::string savedSpan = Prefs::GetString(differnceKey, TimeSpanText::Format(elapsed));
  TimeSpan accumulated{0};
  if (auto span = TimeSpanText::Parse(savedSpan))
    accumulated = *span;
  else
    Log::Info("Daily reward: the saved time span '" + savedSpan +
              "' cannot be read; counting from zero");
  GameConstants::difference = TimeSpanText::SaturatingAdd(accumulated, elapsed);

  const int64_t days = TimeSpanText::WholeDays(GameConstants::difference);
  Log::Info("Difference of Days: " + std::to_string(days));
  // A saved span of 20 hours plus 5 hours away makes 25, one whole day. The span is cleared before
  // SetDetails saves it, otherwise the next start would read the old count and award again; the
  // hour left over is dropped.
  if (days > 0) {
    Log::Info("Claim Reward");
    CustomAnalytics::logDesignEvent("DailyReward_Claimed");
    GameConstants::difference = TimeSpan(0);
    StartCoroutine(AwardRoutine());
    SetDetails();
  }
}

void DailyRewardManager::SetDetails() {
  currentDate = LocalDateTime::Now();
  // A start time that was never taken counts as now, adding nothing.
  oldDate = LocalDateTime::FromBinary(GameConstants::gameStartTime).value_or(currentDate);
  GameConstants::difference =
      TimeSpanText::SaturatingAdd(GameConstants::difference, currentDate - oldDate);
  Log::Info(std::to_string(TimeSpanText::WholeDays(GameConstants::difference)));
  // The two texts belong together: the span is counted up to the saved moment, so a new one beside
  // an old one would lose time or count it twice.
  Prefs::Transaction together;
  Prefs::SetString(sysStringKey, currentDate.StampText());
  Prefs::SetString(differnceKey, TimeSpanText::Format(GameConstants::difference));
}

Routine DailyRewardManager::AwardRoutine() {
  co_await WaitForSeconds(1);
  OnClaimReward.Raise();
}

}  // namespace game
