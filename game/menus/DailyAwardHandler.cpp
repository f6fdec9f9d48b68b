/*
 * Settles a claim in a fixed order, coins, event, hiding, so the event goes out after the payment
 * and while the dialog is still active.
 */
#include "game/menus/DailyAwardHandler.h"

#include "game/menus/SoundManager.h"
#include "game/state/SavedProgress.h"

namespace game {

void DailyAwardHandler::ClaimAwardClicked() {
  SoundManager::instance->PlayClaimRewardSound();
  SavedProgress::EarnCoins(reward);
  OnRewardClaimed.Raise();
  gameObject().SetActive(false);
}

void DailyAwardHandler::playStampSound() {
  SoundManager::instance->PlayStampSound();
}
void DailyAwardHandler::playScrollSound() {
  SoundManager::instance->PlayScrollSound();
}

}  // namespace game
