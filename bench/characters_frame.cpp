// The characters' cost to the renderer: draw calls, triangles and the CPU time to plan and
// submit a frame (null backend) for each kind alone and for a fight of thirty.
//   BM_CharactersFrame/0   the player's robot alone (each of the five bodies: /0../4 of arg 2)
//   BM_CharactersFrame/1   one soldier
//   BM_CharactersFrame/2   one enemy robot
//   BM_CharactersFrame/3   a fight: the robot, 15 soldiers, 15 enemy robots, 6 people, a dog
//   BM_CharactersFrame/4   the empty stage (camera, sun, floor): the floor of the figures above
// Counters: drawCalls (every call of the frame, shadows included), meshDraws, triangles.
#include <benchmark/benchmark.h>

#include "bench/RenderCounters.h"
#include "content/combat/FighterModel.h"
#include "content/figures/DogFigure.h"
#include "content/missions/MissionBuild.h"
#include "content/robot/RobotModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

int what = 0, body = 0;

GameObject* At(const char* name, Vector3 p, float yaw = 180) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(p);
  o->transform().SetEulerAngles({0, yaw, 0});
  return o;
}

void BuildStage(Scene&) {
  GameObject::Create("Environment")->AddComponent<Environment>();
  GameObject::Create("Sun")->AddComponent<DirectionalLight>();
  GameObject* cam = At("Main Camera", {0, 6, -14}, 0);
  cam->transform().LookAt({0, 1.5f, 10});
  cam->AddComponent<Camera>();
  GameObject::Create("Floor")->AddComponent<MeshRenderer>(Meshes::Plane({200, 200}),
                                                          MakeMaterial({0.4f, 0.4f, 0.4f, 1}));
  if (what == 0 || what == 3)
    content::BuildRobotModel(At("Robot", {0, 0, 0}, 0)->transform(), body);
  if (what == 1)
    content::BuildFighterModel(*At("Soldier", {0, 0, 6}), content::FighterLook::Soldier, 1);
  if (what == 2)
    content::BuildFighterModel(*At("EnemyRobot", {0, 0, 8}), content::FighterLook::Robot, 2.4f);
  if (what != 3) return;
  for (int i = 0; i < 15; ++i) {
    const float x = -14 + 2.f * i;
    content::BuildFighterModel(*At("Soldier", {x, 0, 10}), content::FighterLook::Soldier, 1);
    content::BuildFighterModel(*At("EnemyRobot", {x, 0, 22}), content::FighterLook::Robot, 2.4f);
  }
  for (int i = 0; i < 6; ++i)
    content::missions::Person(
        nullptr, "Person", {{-6.f + 2.f * i, 0, 4}, 180},
        i % 2 ? content::missions::palette::kCivilian : content::missions::palette::kCriminal,
        i == 5);
  content::BuildDog(At("Dog", {6, 0, 4})->transform(), "Dog");
}

void BM_CharactersFrame(benchmark::State& state) {
  what = static_cast<int>(state.range(0));
  body = static_cast<int>(state.range(1));
  SceneManager::Register("Stage", BuildStage);
  Runtime::Instance().Boot("Stage");
  Runtime::Instance().Tick(1.0 / 60);
  {
    Renderer renderer;
    renderer.RenderFrame(1280, 720);
    for (auto _ : state) renderer.RenderFrame(1280, 720);
    bench::ReportRenderStats(state, renderer);
  }
  Runtime::Instance().Reset();
}
BENCHMARK(BM_CharactersFrame)
    ->ArgsProduct({{0}, {0, 1, 2, 3, 4}})
    ->ArgsProduct({{1, 2, 3, 4}, {0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
