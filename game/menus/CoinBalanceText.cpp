/*
 * Refreshes the balance at once when shown and then every quarter second of unscaled time, so it
 * also follows changes while the game is paused.
 */
#include "game/menus/CoinBalanceText.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/state/MyPlayerPrefs.h"

namespace game {

namespace {
constexpr float kRefreshSeconds = 0.25f;
}

void CoinBalanceText::OnEnable() {
  Refresh();
}

void CoinBalanceText::Update() {
  sinceRefresh_ += Time::unscaledDeltaTime();
  if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void CoinBalanceText::Refresh() {
  sinceRefresh_ = 0;
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  const std::string shown = std::to_string(Prefs::GetInt(MyPlayerPrefs::coins, 0));
  // Assigned only when the number differs, so an unchanged balance leaves the Text untouched.
  if (text->text != shown) text->text = shown;
}

}  // namespace game
