/*
 * Each LateUpdate first decides whether the group shows at all, then projects two world points
 * through the current camera: the aim point for the cross-hairs and the enemy's chest for the
 * scanning and locked marks. Place does this for all four marks, and leaves a mark where it was
 * when there is no camera, no RectTransform or the point is behind the lens.
 */
#include "game/ui/LockOnMarks.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/MiniGun_FireScript_Handler.h"

namespace game {

void LockOnMarks::Place(GameObject* mark, Vector3 world) {
  Camera* camera = Camera::Current();
  auto* rect = mark ? mark->GetComponent<RectTransform>() : nullptr;
  if (!camera || !rect) return;
  RenderSystem* render = RenderSystem::Instance();
  const int w = render ? render->width() : 1280, h = render ? render->height() : 720;
  const Vector3 screen =
      camera->WorldToScreenPoint(world, Vector2(static_cast<float>(w), static_cast<float>(h)));
  if (screen.z <= 0) return;  // behind the lens
  const float scale = Canvas::DefaultScaleFor(w, h);
  // Both anchors go to the zero corner so that the position counts from there. Dividing pixels by
  // the canvas scale gives canvas units: at a scale of 1.5, pixel 960 becomes 640.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = {screen.x / scale, screen.y / scale};
}

void LockOnMarks::LateUpdate() {
  const bool out = gun && gun->gameObject().activeInHierarchy() &&
                   (!shownWith || shownWith->activeInHierarchy());
  if (marks && marks->activeSelf() != out) marks->SetActive(out);
  if (!out) return;
  // The aim point: where the line touches something, else its far end.
  Vector3 aim = gun->hit.gameObject ? gun->hit.point : gun->transform().position();
  if (!gun->hit.gameObject && gun->transform().childCount() > 0)
    aim = gun->transform().GetChild(0)->position();
  Place(gun->greenCrossHair, aim);
  Place(gun->redCrossHair, aim);

  GameObject* enemy = gun->hit.gameObject;
  const bool scanning = gun->scanner && gun->scanner->activeSelf();
  // Stands before the return for no enemy, so a frame without scanning resets the age even then
  // and the next scan starts large again.
  scanAge_ = scanning ? scanAge_ + Time::deltaTime() : 0;
  if (!enemy) return;
  const Vector3 chest = enemy->transform().position() + Vec3::up * chestHeight;
  Place(gun->scanner, chest);
  Place(gun->targetLocked, chest);
  if (auto* rect = gun->scanner ? gun->scanner->GetComponent<RectTransform>() : nullptr) {
    // Turning and closing in from twice its size to its own over the scan.
    const float f = Mathf::Clamp01(scanAge_ / MiniGun_FireScript_Handler::kScanTime);
    rect->rotationDegrees = scanAge_ * scanTurn;
    // The side goes from 300 through 225 at half time to 150, where the clamp holds it.
    const float size = 150 * (2 - f);
    rect->sizeDelta = {size, size};
  }
}

}  // namespace game
