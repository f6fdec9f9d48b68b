/*
 * Queues unlocked awards and shows them on a banner one at a time. An arriving award starts the
 * banner if it is idle, otherwise it waits until Update has counted the current one down. A left_
 * above zero is what marks an award as showing.
 */
#include "game/ui/AwardToast.h"

#include "engine/core/Strings.h"
#include "engine/platform/GameService.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/SoundManager.h"

namespace game {
using engine::GameService;

void AwardToast::Awake() {
  // Read before Place first moves the banner, since Place adds its offset to this height.
  if (auto* rect = banner ? banner->GetComponent<engine::RectTransform>() : nullptr)
    topY_ = rect->anchoredPosition.y;
}

void AwardToast::OnEnable() {
  GameService::Instance().onAwardUnlocked.Add(
      GameService::AwardUnlocked(this, &AwardToast::AwardUnlocked));
  // Disabling keeps the queue and the time left, so an interrupted banner comes back here.
  if (banner) banner->SetActive(left_ > 0);
}

void AwardToast::OnDisable() {
  GameService::Instance().onAwardUnlocked.Remove(
      GameService::AwardUnlocked(this, &AwardToast::AwardUnlocked));
}

void AwardToast::AwardUnlocked(const std::string& award) {
  waiting_.push_back(award);
  if (left_ <= 0) ShowNext();
}

void AwardToast::ShowNext() {
  if (waiting_.empty()) {
    left_ = 0;
    if (banner) banner->SetActive(false);
    return;
  }
  const std::string award = waiting_.front();
  waiting_.pop_front();
  Log::Info("Award unlocked: " + award);
  if (awardName) awardName->text = engine::Strings::Get("awards." + award);
  left_ = seconds;
  if (banner) {
    // Positioned before it is switched on, so it doesn't appear at the previous award's height.
    Place();
    // Off and on again, so the banner moves in for each award.
    banner->SetActive(false);
    banner->SetActive(true);
  }
  if (SoundManager::instance) SoundManager::instance->PlaycoinSound();
}

void AwardToast::Place() {
  const bool inPlay = hud && hud->activeInHierarchy();
  if (auto* rect = banner->GetComponent<engine::RectTransform>())
    rect->anchoredPosition.y = topY_ + (inPlay ? belowHud : 0);
}

void AwardToast::Update() {
  if (left_ <= 0) return;
  Place();  // a dialog that opens meanwhile (a level's end) sends it back up, above its title
  left_ -= Time::unscaledDeltaTime();
  // ShowNext either restarts the countdown for the next award or hides the banner.
  if (left_ <= 0) ShowNext();
}

}  // namespace game
