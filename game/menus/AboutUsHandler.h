#pragma once
// The about panel: the maker's four social pages, more apps, the privacy policy, and Back, which
// reloads "GamePlay" onto the main menu.
#include "game/Prelude.h"

namespace game {

class AboutUsHandler : public Component {
 public:
  void Fb();
  void Yt();
  void Gplus();
  void Tw();
  void MoreAppsButton();
  void PrivacyPolicy();
  void BackButtonClicked();

 private:
  static void ClickAndOpen(std::string_view settingPointer);
};

}  // namespace game
