#pragma once
// Puts the mini-gun's marks where they belong on screen: the scanning and locked marks over the
// enemy the aim line touches, the green/red cross-hair on the aim point. The gun shows and hides
// the marks (scanning while the lock builds, locked while it holds); this places them, turns the
// scanning mark and closes it in as the scan runs, and hides everything while the gun is away.
#include "game/Prelude.h"

namespace engine {
class RectTransform;
}

namespace game {

class MiniGun_FireScript_Handler;

class LockOnMarks : public Component {
 public:
  MiniGun_FireScript_Handler* gun = nullptr;
  GameObject* marks = nullptr;  // the group of the four marks, shown while the gun is out
  // The HUD's fire control: the marks show only while it does, so an opening's camera never
  // shows a stray cross-hair. Null: the gun alone decides.
  GameObject* shownWith = nullptr;
  float chestHeight = 1.3f;  // m above an enemy's origin the marks sit on
  float scanTurn = 360;      // degrees a second the scanning mark turns

  void LateUpdate() override;

 private:
  void Place(GameObject* mark, Vector3 world);
  float scanAge_ = 0;
};

}  // namespace game
