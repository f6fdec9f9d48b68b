/*
 * Builds the start scene: a canvas whose dark layer is handed to the LoadingHandler on that same
 * canvas, and a separate object whose SplashVideo is given "GamePlay" as the scene to load.
 */
#include "content/scenes/StartScene.h"

#include "engine/ui/UiFactory.h"
#include "game/flow/LoadingHandler.h"
#include "game/flow/SplashVideo.h"

namespace content {
using namespace engine;

void BuildStartScene(Scene&) {
  GameObject* canvas = UiFactory::Canvas("Canvas");
  auto* layer = UiFactory::Panel(&canvas->transform(), "LoadingLayer", {0.05f, 0.05f, 0.08f, 1})
                    ->GetComponent<Image>();
  auto* fade = canvas->AddComponent<game::LoadingHandler>();
  fade->LoadingLayer = layer;
  fade->alphaDecreaseAmount = 0.1f;
  auto* splash = GameObject::Create("SplashVideo")->AddComponent<game::SplashVideo>();
  splash->sceneToLoad = "GamePlay";
}

}  // namespace content
