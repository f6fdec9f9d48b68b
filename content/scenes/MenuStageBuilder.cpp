#include <algorithm>
#include <string>
#include <vector>

#include "content/city/CityMaterials.h"
#include "content/robot/RobotLooks.h"
#include "content/robot/RobotModel.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/core/WorkAhead.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/GameConstants.h"

// "MenuStage": the 3D view behind the main menu, shown while it is open: a city street of the
// game's own facades and roads under the sky, and the player's robot standing in it, left of the
// menu's buttons ("Robots/Robot<n>" for the current robot n, made when first shown). It stands far
// below the city and the showroom, which are off while the menu shows.
namespace content {
using namespace engine;

namespace {

constexpr Vector3 kStage{0, -1000, 0};
constexpr float kFacadeUv = 1 / 12.f;  // a facade tile (4 x 4 windows) spans 12 m, as in the city

void Solid(Transform* parent, const char* name, Vector3 at, const MeshRef& mesh,
           const MaterialRef& material) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->AddComponent<MeshRenderer>(mesh, material);
}

// Two rows of towers along the street, heights and looks varied by a fixed pattern.
void Street(Transform* stage) {
  const CityMaterials& m = CityMaterials::Get();
  Solid(stage, "Road", {0, 0, 60}, Meshes::Plane({14, 200}, {1, 25}), m.road);
  Solid(stage, "PavementLeft", {-9.5f, 0.1f, 60}, Meshes::Box({5, 0.2f, 200}, {0.25f, 0.25f}),
        m.pavement);
  Solid(stage, "PavementRight", {9.5f, 0.1f, 60}, Meshes::Box({5, 0.2f, 200}, {0.25f, 0.25f}),
        m.pavement);
  static constexpr float heights[] = {34, 58, 26, 46, 70, 30, 52, 40, 64, 36};
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -20 : 20;
    for (int i = 0; i < 10; ++i) {
      const float h = heights[(i * 3 + side * 5) % 10];
      const Vector3 size{18, h, 16};
      Solid(stage, "Tower", {x, h / 2, 4.0f + 19 * i}, Meshes::Box(size, {kFacadeUv, kFacadeUv}),
            m.facades[(i + side * 2) % 4]);
    }
  }
}

// Shows the robot the player flies (GameConstants::currentRobot) each time the stage shows,
// building each robot's model the first time it is needed so the menu starts quickly.
class CurrentRobotOnStage : public Component {
 public:
  void OnEnable() override {
    const int robot = std::clamp(game::GameConstants::currentRobot, 0,
                                 static_cast<int>(RobotLookTextures().size()) - 1);
    for (Transform* child : transform().children()) child->gameObject().SetActive(false);
    const std::string name = "Robot" + std::to_string(robot);
    if (Transform* built = transform().Find(name)) {
      built->gameObject().SetActive(true);
      return;
    }
    GameObject* model = GameObject::Create(name, &transform());
    BuildRobotModel(model->transform(), robot,
                    MakeMaterial({1, 1, 1, 1}, RobotLookTextures()[static_cast<size_t>(robot)]));
  }
};

}  // namespace

void MakeMenuStageLooksInBackground() {
  const CityMaterials& m = CityMaterials::Get();  // registers the city's looks here
  RegisterRobotLooks();
  std::vector<std::string> textures{m.road->mainTextureName(), m.pavement->mainTextureName()};
  for (const MaterialRef& facade : m.facades) textures.push_back(facade->mainTextureName());
  const int robot = std::clamp(game::GameConstants::currentRobot, 0,
                               static_cast<int>(RobotLookTextures().size()) - 1);
  textures.push_back(RobotLookTextures()[static_cast<size_t>(robot)]);
  WorkAhead::Run([textures = std::move(textures)] {
    Font::Pack();
    for (const std::string& name : textures) Textures::Get(name);
  });
}

GameObject* BuildMenuStage() {
  GameObject* root = GameObject::Create("MenuStage");
  root->transform().SetPosition(kStage);
  Transform* stage = &root->transform();

  GameObject* lens = GameObject::Create("Lens", stage);
  lens->transform().SetLocalPosition({1.5f, 2.5f, -11});
  lens->transform().SetLocalRotation(Quat::Euler(-1, -6, 0));
  auto* camera = lens->AddComponent<Camera>();
  camera->depth = 5;  // above the follow camera, below the robot selection's showroom
  camera->fieldOfView = 50;
  camera->farClipPlane = 400;

  GameObject* light = GameObject::Create("Sun", stage);
  light->transform().SetLocalEulerAngles({35, -40, 0});
  auto* sun = light->AddComponent<DirectionalLight>();
  sun->intensity = 1.15f;
  sun->shadowDistance = 40;

  Street(stage);

  GameObject* robots = GameObject::Create("Robots", stage);
  robots->transform().SetLocalPosition({-4.4f, 0.2f, -1});
  robots->transform().SetLocalEulerAngles({0, 160, 0});
  RegisterRobotLooks();
  robots->AddComponent<CurrentRobotOnStage>();
  return root;
}

}  // namespace content
