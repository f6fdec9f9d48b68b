#include "app/Systems.h"

#include <memory>
#include <vector>

#include "content/services/ServicesUi.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/MediaPause.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/AutoPilot.h"

namespace app {
namespace {
std::vector<std::unique_ptr<engine::EngineSystem>>& Installed() {
  static std::vector<std::unique_ptr<engine::EngineSystem>> systems;
  return systems;
}
void Add(std::unique_ptr<engine::EngineSystem> s) {
  engine::Runtime::Instance().AddSystem(s.get());
  Installed().push_back(std::move(s));
}
}  // namespace

void InstallSystems(const CommandLine& cl) {
  const bool headless = cl.headless;
  Add(std::make_unique<engine::InputSystem>());
  Add(std::make_unique<engine::UiSystem>());  // after the event pump, to publish its drags at once
  Add(std::make_unique<engine::PadNavigator>());   // after the UI, so menus see this frame's pad
  Add(std::make_unique<engine::BackKeyRouter>());  // after the pad, whose B is the back key
  Add(std::make_unique<engine::NavigationSystem>());
  Add(std::make_unique<engine::AudioSystem>(headless ? engine::AudioSystem::Device::Null
                                                     : engine::AudioSystem::Device::Output));
  Add(std::make_unique<engine::PhysicsSystem>());
  Add(std::make_unique<engine::AnimationSystem>());
  Add(content::MakeServicesSystem(headless, cl.dataDir));
  // A rewarded video mutes the game below it.
  engine::MediaPause::audioHook = [](bool paused) { engine::AudioSystem::SetPaused(paused); };
  Add(std::make_unique<engine::RenderSystem>());  // null backend; the windowed loop brings GL
  engine::RenderSystem::Instance()->renderer().SetUiSource(&engine::UiSystem::BuildDrawList);
  engine::RenderSystem::Instance()->SetPlanOnDemand(headless);  // no screen: only for the dump
  if (cl.autoplay) Add(std::make_unique<game::AutoPilot>());
}

void RemoveSystems() {
  for (auto& s : Installed()) engine::Runtime::Instance().RemoveSystem(s.get());
  Installed().clear();
}

}  // namespace app
