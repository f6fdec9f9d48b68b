// Per-frame cost of animation: 30 animators, each a 20-joint model with two layers (a 2D
// locomotion blend tree on the base layer, a masked upper-body layer at half weight), their
// parameters damped every frame as a controller script would. Also counts heap allocations
// per steady frame (expected: none).
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"


namespace {
using namespace engine;

constexpr int kAnimators = 30;
constexpr int kJoints = 20;

// The clips, the upper layer's mask and the scene's objects all get their joint names here, so
// they agree.
std::string JointName(int j) {
  return "Joint" + std::to_string(j);
}

// Gives each joint five keys, at 0, 0.25, 0.5, 0.75 and 1. The factor 6.283 is about one full
// turn, so the last key nearly equals the first and the loop closes: joint 0 at phase 0 gets about
// 0, 30, 0, -30, 0.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float phase, Vector3 velocity) {
  auto c = std::make_shared<AnimationClip>(name, 1.0f, true);
  c->rootVelocity = velocity;
  for (int j = 0; j < kJoints; ++j)
    for (int k = 0; k <= 4; ++k) {
      float t = k * 0.25f;
      c->AddEulerKey(JointName(j), t, {30 * std::sin(6.283f * (t + phase + j * 0.05f)), 0, 0});
    }
  c->AddEvent(0.5f, "Step");
  return c;
}

std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>("Bench");
  c->AddFloat("AxisX");
  c->AddFloat("AxisY");
  auto& base = c->AddLayer("Base Layer");
  BlendTree& tree =
      base.AddState("WalkTree.TreeW").SetBlendTree(BlendTreeType::Freeform2D, "AxisX", "AxisY");
  // Idle sits at the centre and the four directions one unit out on the axes, so the moving
  // parameters keep changing the blend.
  tree.Add2D(MakeClip("idle", 0, {}), {0, 0});
  tree.Add2D(MakeClip("fwd", 0.1f, {0, 0, 1.5f}), {0, 1});
  tree.Add2D(MakeClip("back", 0.2f, {0, 0, -1}), {0, -1});
  tree.Add2D(MakeClip("left", 0.3f, {-1, 0, 0}), {-1, 0});
  tree.Add2D(MakeClip("right", 0.4f, {1, 0, 0}), {1, 0});
  auto& upper = c->AddLayer("Upper", 0.5f);
  // Masks joints 10 to 19, which are the second of the two chains built in the scene.
  for (int j = kJoints / 2; j < kJoints; ++j) upper.mask.push_back(JointName(j));
  upper.AddState("Aim", MakeClip("aim", 0.5f, {}));
  // Finalize returns an error text, empty on success; aborting avoids timing a broken controller.
  if (std::string e = c->Finalize(); !e.empty()) std::abort();
  return c;
}

// Filled while the scene is built and not owned here, so the pointers hold only as long as that
// scene's objects live.
std::vector<Animator*> gAnimators;

void BuildScene() {
  // The benchmark library may call the function several times to settle the iteration count;
  // without this guard a later call would boot again and append to gAnimators again.
  static bool built = false;
  if (built) return;
  built = true;
  auto controller = MakeController();
  SceneManager::Register("AnimBench", [controller](Scene&) {
    for (int i = 0; i < kAnimators; ++i) {
      GameObject* robot = GameObject::Create("Robot" + std::to_string(i));
      robot->transform().SetPosition({i * 2.0f, 0, 0});
      Transform* parent = &robot->transform();
      for (int j = 0; j < kJoints; ++j) {
        // Two chains of ten joints, as legs and spine would be.
        if (j == kJoints / 2) parent = &robot->transform();
        parent = &GameObject::Create(JointName(j), parent)->transform();
      }
      Animator* a = robot->AddComponent<Animator>(controller);
      // An empty operation under the name of the event that the clips carry at 0.5.
      robot->AddComponent<Component>()->RegisterOperation("Step", [] {});
      gAnimators.push_back(a);
    }
  });
  Runtime::Instance().Boot("AnimBench");
}

void Drive(int frame) {
  const float dt = 1 / 60.f;
  for (size_t i = 0; i < gAnimators.size(); ++i) {
    // Each animator runs one second ahead of the one before, so they don't all blend alike: at
    // frame 60, animator 2 has t = 1 + 2 = 3.
    float t = frame * dt + static_cast<float>(i);
    gAnimators[i]->SetFloat("AxisX", std::sin(t * 0.7f), 0.15f, dt);
    gAnimators[i]->SetFloat("AxisY", std::cos(t * 0.4f), 0.15f, dt);
  }
  AnimationSystem::EvaluateAll(dt);
}

void BM_AnimatorFrame(benchmark::State& state) {
  BuildScene();
  int frame = 0;
  for (int i = 0; i < 120; ++i) Drive(frame++);  // warm up: joints bound, buffers sized
  // Constructed after the warm-up, so the allocations made there are not counted.
  bench::AllocationsSince allocations;
  for (auto _ : state) Drive(frame++);
  state.counters["animators"] = kAnimators;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
  // Rate and invert together give time divided by the count: 1000 frames taking 0.3 s make 30000
  // animator updates, so 10 microseconds each.
  state.counters["us_per_animator"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kAnimators,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
