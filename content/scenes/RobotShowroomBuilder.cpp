#include <algorithm>

#include "content/robot/MechArmour.h"
#include "content/robot/RobotLooks.h"
#include "content/robot/RobotModel.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MenuStyle.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/Turntable.h"
#include "game/robot/screenRotation.h"

// "RobotShowroom": the 3D stage behind the robot selection screen, shown while that screen is
// open: its own camera and light, and the five robots (each its own body) on a turning plinth,
// "Stage/Spin/Plinth/Robot0".."Robot4", each in its own paint and hidden until the screen's picture
// of it shows it. It stands well below the city, which is switched off while menus show.
namespace content {
using namespace engine;

namespace {

constexpr Vector3 kStage{0, -500, 0};
// The robot selection shows its robot in the left part of the screen, the stats on the right:
// the camera stands in front of the robot and looks past it to its right.
constexpr float kLookPast = 14;  // degrees
constexpr float kDistance = 10;  // metres in front of the robot

GameObject* StageRobot(Transform& plinth, int index) {
  GameObject* robot = GameObject::Create("Robot" + std::to_string(index), &plinth);
  robot->transform().SetLocalPosition({0, 0.25f, 0});
  // The camera frames robots up to this height under the screen's header; a taller body is
  // shown a little smaller, whole.
  constexpr float kFramed = 3.6f;
  robot->transform().SetLocalScale(Vector3(std::min(1.0f, kFramed / MechHeight(index))));
  MaterialRef paint = MakeMaterial({1, 1, 1, 1}, RobotLookTextures()[static_cast<size_t>(index)]);
  BuildRobotModel(robot->transform(), index, paint);
  robot->SetActive(false);
  return robot;
}

}  // namespace

GameObject* BuildRobotShowroom() {
  GameObject* root = GameObject::Create("RobotShowroom");
  root->transform().SetPosition(kStage);

  GameObject* lens = GameObject::Create("Lens", &root->transform());
  lens->transform().SetLocalPosition({0, 2.4f, -kDistance});
  lens->transform().SetLocalRotation(Quat::Euler(5, kLookPast, 0));
  auto* camera = lens->AddComponent<Camera>();
  camera->depth = 10;  // above the menu and the follow cameras while the screen shows
  camera->fieldOfView = 40;
  camera->farClipPlane = 100;
  camera->clearToSky = false;
  camera->backgroundColor = MenuStyle::backdrop;

  GameObject* light = GameObject::Create("StageLight", &root->transform());
  light->transform().SetLocalEulerAngles({38, 30, 0});
  auto* sun = light->AddComponent<DirectionalLight>();
  sun->intensity = 1.25f;
  sun->shadowDistance = 25;

  GameObject* stage = GameObject::Create("Stage", &root->transform());
  static const MaterialRef floor = MakeMaterial({0.1f, 0.13f, 0.2f, 1});
  static const MaterialRef rim = MakeMaterial({0.95f, 0.55f, 0.1f, 1});
  GameObject* ground = GameObject::Create("Floor", &stage->transform());
  ground->transform().SetLocalPosition({0, -0.05f, 0});
  ground->AddComponent<MeshRenderer>(Meshes::Box({30, 0.1f, 30}), floor);

  // A drag across the robot selection's picture turns the plinth (the screen's drag area writes
  // the touch axis); it also turns slowly by itself.
  GameObject* spin = GameObject::Create("Spin", &stage->transform());
  spin->AddComponent<game::screenRotation>();
  GameObject* plinth = GameObject::Create("Plinth", &spin->transform());
  plinth->AddComponent<game::Turntable>();
  GameObject* top = GameObject::Create("Top", &plinth->transform());
  top->transform().SetLocalPosition({0, 0.12f, 0});
  top->AddComponent<MeshRenderer>(Meshes::Cylinder(1.7f, 0.25f, 40), floor);
  GameObject* edge = GameObject::Create("Edge", &plinth->transform());
  edge->transform().SetLocalPosition({0, 0.03f, 0});
  edge->AddComponent<MeshRenderer>(Meshes::Cylinder(1.78f, 0.06f, 40), rim);

  RegisterRobotLooks();
  for (int i = 0; i < static_cast<int>(RobotLookTextures().size()); ++i)
    StageRobot(plinth->transform(), i);
  return root;
}

}  // namespace content
