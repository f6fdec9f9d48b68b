#include "content/city/CityColliders.h"
#include "content/city/CityLife.h"
#include "content/city/CityLook.h"
#include "content/city/CityNavigation.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"

// "Environment": the city of CityPlan::Default(). Children: "Sun"; "City" (one static renderer
// per city material: roads, pavements, facades, roofs, details, lamps, signs, placed when play
// first switches it on); "Solids" (the static colliders); "TrafficCars", "Pedestrians" and
// "TrafficHandler". Switching it on also makes the city's navigation mesh the active one.
namespace content {
using namespace engine;

GameObject* BuildEnvironment() {
  const CityPlan& plan = CityPlan::Default();
  GameObject* environment = GameObject::Create("Environment");
  EnvironmentSettings& look = environment->AddComponent<Environment>()->settings;
  look.fogStart = 150;
  look.fogEnd = 700;
  environment->AddComponent<CityNavMesh>()->plan = &plan;

  GameObject* sun = GameObject::Create("Sun", &environment->transform());
  sun->transform().SetEulerAngles({52, -35, 0});
  auto* light = sun->AddComponent<DirectionalLight>();
  light->shadowDistance = 160;

  GameObject::Create("City", &environment->transform())->AddComponent<CityLook>()->plan = &plan;
  AddCityColliders(*GameObject::Create("Solids", &environment->transform()), plan);
  BuildCityLife(*environment, plan);
  return environment;
}

}  // namespace content
