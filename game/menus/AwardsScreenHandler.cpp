/*
 * Redraws the whole screen from the game service on each enable, pairing rules and cards by index,
 * so nothing is kept between openings.
 */
#include "game/menus/AwardsScreenHandler.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/platform/GameService.h"
#include "game/menus/SoundManager.h"
#include "game/services/AwardRules.h"

namespace game {
using engine::GameService;

namespace {
constexpr Color kLockedIcon{0.5f, 0.54f, 0.62f, 1};
constexpr Color kUnlockedIcon{1, 0.8f, 0.18f, 1};
constexpr Color kLockedFace{0.14f, 0.17f, 0.26f, 0.96f}, kLockedFaceLow{0.08f, 0.1f, 0.16f, 0.96f};
constexpr Color kUnlockedFace{0.32f, 0.26f, 0.12f, 0.98f},
    kUnlockedFaceLow{0.18f, 0.14f, 0.07f, 0.98f};
}  // namespace

void AwardsScreenHandler::OnEnable() {
  const GameService& service = GameService::Instance();
  const auto rules = AwardRules::All();
  int unlocked = 0;
  // Stops at the shorter of the two lists; the summary below still shows the number of rules as
  // its total.
  for (size_t i = 0; i < rules.size() && i < cards.size(); ++i) {
    const AwardRule& rule = rules[i];
    const Card& card = cards[i];
    const bool done = service.IsAwardUnlocked(rule.id);
    // An unlocked award counts as full whatever its stored steps, and a locked one is capped at
    // the goal so the bar cannot pass 1. With a goal of 10, 4 steps give a fill of 0.4 and the
    // text "4/10".
    const int steps = done ? rule.goal : std::min(service.AwardSteps(rule.id), rule.goal);
    unlocked += done;
    card.progressBar->fillAmount = static_cast<float>(steps) / static_cast<float>(rule.goal);
    card.progress->text = done ? engine::Strings::Get("awards.unlocked")
                               : std::to_string(steps) + "/" + std::to_string(rule.goal);
    card.icon->color = done ? kUnlockedIcon : kLockedIcon;
    card.face->color = done ? kUnlockedFace : kLockedFace;
    card.face->gradientBottom = done ? kUnlockedFaceLow : kLockedFaceLow;
  }
  summary->text = std::to_string(unlocked) + " / " + std::to_string(rules.size());
}

void AwardsScreenHandler::BackButtonClicked() {
  SoundManager::instance->PlayButtonClickSound();
  gameObject().SetActive(false);
}

}  // namespace game
