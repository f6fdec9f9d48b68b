/*
 * Answers the about panel's buttons by handing a settings pointer to one shared helper, which
 * plays the click and opens the page. More apps first asks the ad mediation for an address and
 * uses the settings entry when none comes back.
 */
#include "game/menus/AboutUsHandler.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/UrlOpener.h"
#include "game/menus/SoundManager.h"
#include "game/menus/WebPages.h"

namespace game {

void AboutUsHandler::ClickAndOpen(std::string_view settingPointer) {
  SoundManager::instance->PlayButtonClickSound();
  WebPages::Open(settingPointer);
}

void AboutUsHandler::Fb() {
  ClickAndOpen("/socialPages/0");
}
void AboutUsHandler::Yt() {
  ClickAndOpen("/socialPages/1");
}
void AboutUsHandler::Gplus() {
  ClickAndOpen("/socialPages/2");
}
void AboutUsHandler::Tw() {
  ClickAndOpen("/socialPages/3");
}
void AboutUsHandler::MoreAppsButton() {
  const std::string address = engine::AdMediation::Instance().MoreAppsUrl();
  // Leaves before the click sound below because ClickAndOpen plays its own, so either path clicks
  // once.
  if (address.empty()) return ClickAndOpen("/adStandIn/moreAppsUrl");
  SoundManager::instance->PlayButtonClickSound();
  engine::UrlOpener::Open(address);
}
void AboutUsHandler::PrivacyPolicy() {
  ClickAndOpen("/privacyLink");
}

void AboutUsHandler::BackButtonClicked() {
  SoundManager::instance->PlayButtonClickSound();
  SceneManager::LoadScene("GamePlay");
}

}  // namespace game
