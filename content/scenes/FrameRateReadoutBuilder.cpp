#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "game/ui/FrameRateReadout.h"

// "FrameRateCanvas": the frame-rate readout on a canvas of its own above every screen, so it
// shows in the menus and in play alike, top left where no screen puts anything. It takes no
// touches.
namespace content {
using namespace engine;

GameObject* BuildFrameRateReadout() {
  GameObject* canvas = UiFactory::Canvas("FrameRateCanvas", 200);
  auto* readout = canvas->AddComponent<game::FrameRateReadout>();
  GameObject* box =
      UiFactory::Image(&canvas->transform(), "FrameRate", {{0, 0}, {82, 21}, {144, 34}}, {});
  Image* back =
      MenuStyle::Round(box->GetComponent<Image>(), 10, {0, 0, 0, 0.55f}, {0, 0, 0, 0.55f});
  back->raycastTarget = false;
  readout->readout = box;
  readout->text = UiFactory::Text(&box->transform(), "Text", {{0.5f, 0.5f}, {0, 0}, {136, 34}}, "",
                                  24, MenuStyle::text);
  box->SetActive(false);
  return canvas;
}

}  // namespace content
