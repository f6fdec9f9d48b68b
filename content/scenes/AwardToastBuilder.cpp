#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/core/Strings.h"
#include "game/ui/AwardToast.h"

// "AwardToast": over every screen, the banner ("Banner", with "Name") that tells of an award
// unlocked. It takes no touches, and it drops from the top edge so it never covers a dialog's
// title; in play it sits below the time bar and the enemy counter (`hud` is shown while they are).
namespace content {
using namespace engine;

GameObject* BuildAwardToast(Transform* canvas, GameObject* hud) {
  GameObject* holder = UiFactory::Group(canvas, "AwardToast");
  // Narrow enough to leave the HUD's bars at the top left clear while it shows.
  auto* toast = holder->AddComponent<game::AwardToast>();
  GameObject* banner = UiFactory::Image(&holder->transform(), "Banner",
                                        {{0.5f, 0}, {0, 96}, {700, 124}}, MenuStyle::windowEdge);
  MenuStyle::Round(banner->GetComponent<Image>(), 30, MenuStyle::windowEdge,
                   MenuStyle::Lit(MenuStyle::windowEdge, 0.6f), 24)
      ->raycastTarget = false;
  GameObject* face = UiFactory::Image(&banner->transform(), "Face",
                                      {{0.5f, 0.5f}, {0, 0}, {692, 116}}, MenuStyle::window);
  MenuStyle::Round(face->GetComponent<Image>(), 27, MenuStyle::window, MenuStyle::windowLow)
      ->raycastTarget = false;
  Transform* f = &face->transform();
  MenuStyle::Icon(f, "Star", {{0, 0.5f}, {70, 0}, {80, 80}}, UiIcon::Star, MenuStyle::gold);
  UiFactory::Text(f, "Heading", {{0, 0}, {400, 34}, {560, 40}}, Strings::Get("awards.toast"), 28,
                  MenuStyle::gold, TextAnchor::MiddleLeft);
  toast->awardName = UiFactory::Text(f, "Name", {{0, 0}, {400, 80}, {560, 48}}, "", 40,
                                     MenuStyle::text, TextAnchor::MiddleLeft);
  MenuStyle::Appear(banner, {0, -80});
  toast->banner = banner;
  toast->hud = hud;
  toast->belowHud = 160;  // its top then clears the counters' bottom edge, 170 down
  banner->SetActive(false);
  return holder;
}

}  // namespace content
