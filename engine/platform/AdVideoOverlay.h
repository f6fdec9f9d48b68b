#pragma once
// The stand-in ad service's video surface: a full-screen panel with a countdown and a close
// button. While it plays the game below is paused and muted (MediaPause). Reaching the end of
// the countdown counts as watched; the close button ends it early. The component sits on an
// object that stays active; `screen` is the panel it shows and hides.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/LocalAdMediation.h"

namespace engine {

class GameObject;
class Text;

class AdVideoOverlay : public Component, public AdVideoPresenter {
 public:
  GameObject* screen = nullptr;
  Text* countdownText = nullptr;  // "Video ends in N" while playing
  Text* titleText = nullptr;      // names the placement

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void PlayVideo(int placement, float seconds, std::function<void(bool)> done) override;
  void CloseClicked();  // the close button: ends the video early
  bool playing() const { return static_cast<bool>(done_); }

 private:
  void Finish(bool watchedToEnd);
  void ShowRemaining();

  float remaining_ = 0;
  std::function<void(bool)> done_;
};

}  // namespace engine
