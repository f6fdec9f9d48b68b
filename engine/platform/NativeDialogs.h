#pragma once
// Stand-in for the maker's native utility class: registers its static methods on the native
// bridge while enabled. "showExitDialog" shows a modal exit dialog whose Quit ends the app
// through the normal quit path and whose Cancel closes it; "showToast" shows a text at the
// bottom of the screen for toastSeconds of real time.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Text;

class NativeDialogs : public Component {
 public:
  std::string className;             // the native class these methods stand in for
  GameObject* exitDialog = nullptr;  // holds its own full-screen blocker
  GameObject* toast = nullptr;
  Text* toastText = nullptr;
  float toastSeconds = 2;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void ShowExitDialog();
  void ShowToast(const std::string& text);
  void ShowToast(const std::string& text, float seconds);
  void QuitClicked();
  void CancelClicked();

 private:
  int exitId_ = 0;
  int toastId_ = 0;
  float toastLeft_ = 0;
};

}  // namespace engine
