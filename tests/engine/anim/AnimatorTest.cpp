/*
 * Runs Animator over small controllers built in code and checks states, transitions, parameters,
 * events, root motion, layers and IK callbacks. A typical test builds a controller, finalizes it,
 * puts it on an object inside the TestWorld callback, sets parameters and then steps time. Tests
 * that step frames install an AnimationSystemScope first. The controller holds the shared
 * description, while each animator keeps its own parameter values and playback position, which is
 * why one controller can serve several worlds.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "tests/engine/anim/AnimTestKit.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace animtest;
using testing_support::TestWorld;

namespace {

// Idle -(Walking, exit 0.5, 0.25 s)-> Walk -(Jump trigger)-> Jump -(exit 1)-> Idle.
std::shared_ptr<AnimatorController> Locomotion() {
  auto c = std::make_shared<AnimatorController>("Locomotion");
  c->AddBool("Walking");
  c->AddTrigger("Jump");
  // The default is neither 0 nor a value the tests set, so a parameter that fell back to its
  // default would show.
  c->AddFloat("AxisY", 0.5f);
  auto& base = c->AddLayer("Base Layer");
  base.AddState("Idle", Clip("idle", 2, true)).tag = "Still";
  auto& walk = base.AddState("WalkTree.TreeW", Clip("walk", 1, true, {0, 0, 1.5f}));
  walk.tag = "MoveTree";
  base.AddState("Jump", Clip("jump", 0.5f, false));
  base.states[0]
      .AddTransition("WalkTree.TreeW")
      .When(AnimatorConditionMode::If, "Walking")
      .ExitTime(0.5f)
      .Duration(0.25f);
  // Duration 0 means no blend, so one frame is enough to be in Jump.
  base.states[1].AddTransition("Jump").When(AnimatorConditionMode::If, "Jump").Duration(0);
  // No condition here: the exit time alone sends Jump back to Idle once its 0.5 s clip has played
  // through.
  base.states[2].AddTransition("Idle").ExitTime(1).Duration(0);
  // Finalize returns an error text, empty on success. EXPECT is used because ASSERT returns from a
  // void function and would not compile in one that returns a value.
  EXPECT_EQ(c->Finalize(), "");
  return c;
}

struct Rig {
  Animator* animator = nullptr;
  Probe* probe = nullptr;
  GameObject* object = nullptr;
};

Rig MakeRig(Scene&, std::shared_ptr<const AnimatorController> c) {
  Rig r;
  r.object = GameObject::Create("Robot");
  r.animator = r.object->AddComponent<Animator>(std::move(c));
  // The probe sits on the animator's own object, where the clip's events look for an operation of
  // their name.
  r.probe = r.object->AddComponent<Probe>();
  return r;
}

}  // namespace

TEST(Animator, DampedFloatFollowsAFirstOrderLagWhateverTheStep) {
  // After two time constants a lag covers 1 - e^-2 of the way, at any step length.
  for (float dt : {1 / 30.f, 1 / 60.f, 0.02f, 1 / 240.f}) {
    TestWorld w;
    Animator* a = GameObject::Create("A")->AddComponent<Animator>(Locomotion());
    // Moves the parameter off its default of 0.5, so that the lag covers the full distance from 0
    // to 1.
    a->SetFloat("AxisY", 0);
    // Rounded rather than cut off, since a float quotient just under a whole number would lose a
    // step. The four step lengths give 9, 18, 15 and 72 steps for the same 0.3 s.
    const int steps = static_cast<int>(std::lround(0.3f / dt));
    // The damping happens inside the call, from the time step passed in, so no frame has to run.
    for (int i = 0; i < steps; ++i) a->SetFloat("AxisY", 1, 0.15f, dt);
    EXPECT_NEAR(a->GetFloat("AxisY"), 1 - std::exp(-2.f), 0.035f) << "dt " << dt;
    // Another 12 s, or 80 time constants, by which time the value must have settled on its target.
    for (int i = 0; i < 40 * steps; ++i) a->SetFloat("AxisY", 1, 0.15f, dt);
    EXPECT_NEAR(a->GetFloat("AxisY"), 1, 1e-4f);
  }
  TestWorld w;
  Animator* a = GameObject::Create("A")->AddComponent<Animator>(Locomotion());
  a->SetFloat("AxisY", 0.2f, 0, 0.02f);  // no damping time: at once
  EXPECT_FLOAT_EQ(a->GetFloat("AxisY"), 0.2f);
}

TEST(Animator, ControllerSwapKeepsParametersByNameAndRestartsInTheDefaultState) {
  AnimationSystemScope sys;
  auto fly = std::make_shared<AnimatorController>("Fly");
  fly->AddFloat("AxisY");
  fly->AddInt("Walking");  // same name, other type: back to its default
  fly->AddBool("Hover", true);
  fly->AddLayer("Base Layer").AddState("Fly.Hover", Clip("hover", 1, true));
  ASSERT_EQ(fly->Finalize(), "");
  auto walkC = Locomotion();

  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, walkC); });
  r.animator->SetFloat("AxisY", 0.8f);
  r.animator->SetBool("Walking", true);
  // Idle's exit point is at 1 s and the blend lasts 0.25 s, so at 1.5 s the walk state is reached
  // and the swap starts from a state other than the default.
  w.Seconds(1.5);
  ASSERT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("WalkTree.TreeW"));

  // The effects are checked without stepping a frame: values with the same name and type carry
  // over, and the new default state is current at once.
  r.animator->SetRuntimeAnimatorController(fly);
  EXPECT_EQ(r.animator->runtimeAnimatorController(), fly);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("AxisY"), 0.8f);
  EXPECT_EQ(r.animator->GetInteger("Walking"), 0);
  EXPECT_TRUE(r.animator->GetBool("Hover"));
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Fly.Hover"));
  // Changed while the other controller is in place, so the swap back must bring the latest value
  // and not the 0.8 from before.
  r.animator->SetFloat("AxisY", 0.3f);

  r.animator->SetRuntimeAnimatorController(walkC);
  EXPECT_FLOAT_EQ(r.animator->GetFloat("AxisY"), 0.3f);
  // The animator was walking when this controller was taken away; putting it back starts from the
  // default state and does not resume.
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(r.animator->HasParameter("Walking"));
  EXPECT_FALSE(r.animator->HasParameter("Hover"));
}

TEST(Animator, BoolTransitionWaitsForExitTimeAndBlendsForItsDuration) {
  AnimationSystemScope sys;
  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, Locomotion()); });
  r.animator->SetBool("Walking", true);
  // Idle is 2 s long: exit at 0.5 is 1 s in, then 0.25 s of blend.
  w.Seconds(0.9);
  EXPECT_FALSE(r.animator->IsInTransition(0));
  // With no transition running there is no next state, and the returned info says so through its
  // valid flag.
  EXPECT_FALSE(r.animator->GetNextAnimatorStateInfo(0).valid);
  w.Seconds(0.2);
  ASSERT_TRUE(r.animator->IsInTransition(0));
  AnimatorStateInfo cur = r.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(cur.IsName("Idle"));
  // The state being left keeps its own clock during the blend: 1.1 s into a 2 s clip is 0.55.
  EXPECT_NEAR(cur.normalizedTime, 1.1 / 2, 0.02);
  // A state answers to its short name, to its path and, as checked further down, to its path with
  // the layer name in front.
  EXPECT_TRUE(r.animator->GetNextAnimatorStateInfo(0).IsName("TreeW"));
  EXPECT_TRUE(r.animator->GetNextAnimatorStateInfo(0).IsTag("MoveTree"));
  w.Seconds(0.1);
  EXPECT_TRUE(r.animator->IsInTransition(0));
  w.Seconds(0.1);  // 1.3 s: the blend ended at 1.25 s
  EXPECT_FALSE(r.animator->IsInTransition(0));
  AnimatorStateInfo walk = r.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(walk.IsName("WalkTree.TreeW"));
  EXPECT_TRUE(walk.IsName("Base Layer.WalkTree.TreeW"));
  EXPECT_FALSE(walk.IsName("Idle"));
  EXPECT_TRUE(walk.IsTag("MoveTree"));
  EXPECT_FLOAT_EQ(walk.length, 1);
}

TEST(Animator, LoopingExitTimeIsOfferedOncePerPassNotHeld) {
  AnimationSystemScope sys;
  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, Locomotion()); });
  w.Seconds(1.2);  // past Idle's exit point while "Walking" is false
  r.animator->SetBool("Walking", true);
  // 1.7 s in total, still in the first pass. A test of "at or past the exit time" would have left
  // Idle here; the exit point counts only in the moment it is crossed.
  w.Seconds(0.5);
  EXPECT_FALSE(r.animator->IsInTransition(0));
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  w.Seconds(1.5);  // the next pass's exit point, at 3 s
  // At 3.2 s the 0.25 s blend that began at 3 s is about to end, so either side of its end is
  // accepted.
  EXPECT_TRUE(r.animator->IsInTransition(0) ||
              r.animator->GetCurrentAnimatorStateInfo(0).IsName("WalkTree.TreeW"));
}

TEST(Animator, TriggerIsConsumedByTheTransitionItFires) {
  AnimationSystemScope sys;
  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, Locomotion()); });
  r.animator->Play("WalkTree.TreeW");
  r.animator->SetTrigger("Jump");
  // A trigger that is waiting reads as true; firing the transition is what clears it.
  EXPECT_TRUE(r.animator->GetBool("Jump"));
  w.Frame();
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_FALSE(r.animator->GetBool("Jump"));
  // Jump ends at its exit time and returns to Idle; nothing takes it to Jump again.
  r.animator->Play("WalkTree.TreeW");
  // Long enough for a leftover trigger to show: one would have taken Walk to Jump in the first
  // frame.
  w.Seconds(1);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("WalkTree.TreeW"));
  // Set and reset before any frame runs, so no transition gets to see it.
  r.animator->SetTrigger("Jump");
  r.animator->ResetTrigger("Jump");
  w.Frames(3);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("WalkTree.TreeW"));
}

TEST(Animator, EventFiresOncePerPassAlsoWhenALongFrameSkipsPasses) {
  auto c = std::make_shared<AnimatorController>("Steps");
  auto step = Clip("step", 0.1f, true);
  step->AddEvent(0.05f, "Step");
  step->AddEvent(0, "Start");
  c->AddLayer("Base Layer").AddState("Run", step);
  ASSERT_EQ(c->Finalize(), "");
  struct Case {
    double frame;
    int frames;
    int steps;
  } cases[] = {{1 / 60.0, 60, 10}, {0.22, 1, 2}, {0.3, 3, 9}};
  for (const Case& k : cases) {
    AnimationSystemScope sys;
    Rig r;
    TestWorld w([&](Scene& s) {
      r = MakeRig(s, c);
      // Registered before the first frame, because "Start" at time 0 is met as soon as the state
      // is entered.
      r.probe->Listen("Step");
      r.probe->Listen("Start");
    });
    w.Frames(k.frames, k.frame);
    EXPECT_EQ(r.probe->calls["Step"], k.steps) << k.frame << " s frames";
    // Time 0 is met on entry and at each loop's start.
    EXPECT_GE(r.probe->calls["Start"], 1);
  }
}

TEST(Animator, RootMotionMovesTheTransformAtTheClipsVelocityInItsFacing) {
  AnimationSystemScope sys;
  Rig r;
  TestWorld w([&](Scene& s) {
    r = MakeRig(s, Locomotion());
    r.object->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +X
  });
  r.animator->Play("WalkTree.TreeW");
  r.animator->speed = 2;
  // The clip moves along its own +Z at 1.5 m/s; turned by 90 degrees that is world +X. The
  // tolerance of 0.06 m is just over one frame's travel, 3 m/s times 1/60 s.
  w.Seconds(1);
  Vector3 p = r.object->transform().position();
  EXPECT_NEAR(p.x, 3.0f, 0.06f);  // 1.5 m/s at double speed
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_NEAR(Vec3::Magnitude(r.animator->velocity()), 3.0f, 1e-3f);

  // The clip plays on, but the position must stay where p recorded it.
  r.animator->applyRootMotion = false;
  w.Seconds(0.5);
  EXPECT_NEAR(r.object->transform().position().x, p.x, 1e-5f);
}

TEST(Animator, OnAnimatorMoveReceivesTheDeltaInsteadOfTheTransform) {
  AnimationSystemScope sys;
  Rig r;
  MoveProbe* mover = nullptr;
  TestWorld w([&](Scene& s) {
    r = MakeRig(s, Locomotion());
    mover = r.object->AddComponent<MoveProbe>();
  });
  r.animator->Play("WalkTree.TreeW");
  w.Frames(30);
  // One call a frame. Thirty frames are 0.5 s, so the deltas add up to 0.75 m.
  EXPECT_EQ(mover->moves, 30);
  EXPECT_NEAR(mover->total.z, 1.5f * 0.5f, 0.02f);
  // Compared exactly: with a receiver present the animator leaves the transform alone, and
  // MoveProbe only adds up the deltas.
  EXPECT_EQ(r.object->transform().position(), Vec3::zero);
}

TEST(Animator, RotationTracksDriveNamedJointsAndLayersBlendByWeight) {
  AnimationSystemScope sys;
  auto swing = Clip("swing", 1, true);
  swing->AddEulerKey("ArmL", 0, {0, 0, 0});
  swing->AddEulerKey("ArmL", 0.5f, {90, 0, 0});
  swing->AddEulerKey("ArmL", 1, {0, 0, 0});
  auto aim = Clip("aim", 1, true);
  aim->AddEulerKey("ArmL", 0, {0, 0, 0});
  auto c = std::make_shared<AnimatorController>("Arms");
  c->AddLayer("Base Layer").AddState("Swing", swing);
  auto& upper = c->AddLayer("Upper", 0.5f);
  upper.AddState("Aim", aim);
  ASSERT_EQ(c->Finalize(), "");

  GameObject* arm = nullptr;
  Rig r;
  TestWorld w([&](Scene& s) {
    r = MakeRig(s, c);
    GameObject* body = GameObject::Create("Body", &r.object->transform());
    // The arm is a grandchild of the animator's object, yet the track says just "ArmL", so the
    // joint has to be found by name below its parent.
    arm = GameObject::Create("ArmL", &body->transform());
  });
  // Weight 0 takes the upper layer out, which leaves the swing alone to be checked first.
  r.animator->SetLayerWeight(1, 0);
  w.Seconds(0.25);  // a quarter in: 45 degrees
  EXPECT_NEAR(Quat::Angle(arm->transform().localRotation(), Quat::Euler(45, 0, 0)), 0, 1.5f);
  r.animator->SetLayerWeight(1, 0.5f);
  // Starts the 1 s swing at half its length, where the arm is at 90 degrees. The upper layer holds
  // 0 at weight 0.5, so the blend gives 45.
  r.animator->Play("Swing", 0, 0.5f);
  // A frame has to run for the pose to be written; one this short leaves the swing practically at
  // its peak.
  w.Frame(1e-4);
  EXPECT_NEAR(Quat::Angle(arm->transform().localRotation(), Quat::Euler(45, 0, 0)), 0, 1.f);
}

TEST(Animator, IkPassReachesLayersThatAskForItAndRecordsGoals) {
  AnimationSystemScope sys;
  struct Feet : Component {
    void OnAnimatorIK(int layer) override {
      layers.push_back(layer);
      auto* a = GetComponent<Animator>();
      a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.7f);
      a->SetIKPosition(AvatarIKGoal::LeftFoot, {1, 0, 2});
      a->SetLookAtWeight(1);
    }
    std::vector<int> layers;
  };
  auto c = std::make_shared<AnimatorController>("Ik");
  c->AddLayer("Base Layer").AddState("Idle", Clip("idle", 1, true));
  c->AddLayer("Feet").ikPass = true;
  c->layers[1].AddState("Idle", Clip("idle", 1, true));
  ASSERT_EQ(c->Finalize(), "");
  Rig r;
  Feet* feet = nullptr;
  TestWorld w([&](Scene& s) {
    r = MakeRig(s, c);
    feet = r.object->AddComponent<Feet>();
  });
  w.Frames(2);
  // Two frames give one call each, both for layer 1. The base layer did not ask for the pass and
  // gets none.
  EXPECT_EQ(feet->layers, (std::vector<int>{1, 1}));
  // This rig names no IK chain, so the goals are only read back here and move no joint.
  EXPECT_FLOAT_EQ(r.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.7f);
  EXPECT_EQ(r.animator->GetIKPosition(AvatarIKGoal::LeftFoot), Vector3(1, 0, 2));
  EXPECT_FLOAT_EQ(r.animator->lookAt().weight, 1);
}

TEST(Animator, EventHandlerSwappingTheControllerEndsThePassSafely) {
  AnimationSystemScope sys;
  auto pick = Clip("pick", 0.2f, false);
  pick->AddEvent(0.1f, "pickupAnimHandler");
  // Same time as the event before it, so it is next in line in the same pass. Once the handler has
  // swapped the controller, it must be dropped.
  pick->AddEvent(0.1f, "Never");
  auto carrying = std::make_shared<AnimatorController>("Carrying");
  carrying->AddLayer("Base Layer").AddState("Carry", Clip("carry", 1, true));
  ASSERT_EQ(carrying->Finalize(), "");
  Rig r;
  TestWorld w([&](Scene& s) {
    // The swap can therefore release the last reference to this controller while its own event is
    // still being handled, which is the case under test.
    auto c = std::make_shared<AnimatorController>("Base");  // only the animator holds it
    c->AddLayer("Base Layer").AddState("PickUp", pick);
    EXPECT_EQ(c->Finalize(), "");
    r = MakeRig(s, c);
    r.probe->Listen("Never");
    // The handler runs later, during Seconds, and refers to r and carrying by reference, so both
    // are declared outside this callback.
    r.probe->RegisterOperation("pickupAnimHandler",
                               [&] { r.animator->SetRuntimeAnimatorController(carrying); });
  });
  w.Seconds(0.3);
  EXPECT_EQ(r.animator->runtimeAnimatorController(), carrying);
  EXPECT_EQ(r.probe->calls["Never"], 0);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Carry"));
}

TEST(Animator, UnknownParametersAndStatesAreReportedNotFatal) {
  // Declared before the world, so it captures from setup onwards and outlives the animator.
  LogCapture log;
  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, Locomotion()); });
  r.animator->SetBool("Sword", true);
  r.animator->SetBool("Sword", false);
  r.animator->Play("Nowhere");
  // Two calls with the same unknown name produce one message, which keeps a script that sets it
  // every frame from flooding the log.
  EXPECT_EQ(log.Count("no parameter \"Sword\""), 1);
  EXPECT_TRUE(log.Contains("no state \"Nowhere\""));
  EXPECT_FALSE(r.animator->GetBool("Sword"));
  // The failed Play leaves the animator in the state it was in.
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(Animator, StateDumpShowsEachLayersStateAndTransition) {
  AnimationSystemScope sys;
  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, Locomotion()); });
  r.animator->SetBool("Walking", true);
  // 1.1 s falls inside the blend from 1 to 1.25 s, the span in which the dump has both a state and
  // a next state to show.
  w.Seconds(1.1);
  nlohmann::json dump = StateDump::Collect().at("animation");
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0]["object"], "Robot");
  EXPECT_EQ(dump[0]["controller"], "Locomotion");
  EXPECT_EQ(dump[0]["layers"][0]["state"], "Idle");
  EXPECT_EQ(dump[0]["layers"][0]["next"], "WalkTree.TreeW");
}

TEST(Animator, SwappingControllersKeepsTheJointsRestPose) {
  AnimationSystemScope sys;
  auto bend = Clip("bend", 1, true);
  bend->AddEulerKey("Spine", 0, {50, 0, 0});
  auto half = Clip("half", 1, true);  // covers the spine with half its weight via a blend tree
  auto a = std::make_shared<AnimatorController>("A");
  a->AddLayer("Base Layer").AddState("Bend", bend);
  ASSERT_EQ(a->Finalize(), "");
  auto b = std::make_shared<AnimatorController>("B");
  b->AddFloat("Mix", 0.5f);
  BlendTree& tree =
      b->AddLayer("Base Layer").AddState("Mix").SetBlendTree(BlendTreeType::Simple1D, "Mix");
  // Mix is 0.5, midway between the children at 0 and 1, so each gets half the weight. Only "bend"
  // has a key for the spine.
  tree.Add1D(bend, 0);
  tree.Add1D(half, 1);
  ASSERT_EQ(b->Finalize(), "");
  GameObject* spine = nullptr;
  Rig r;
  TestWorld w([&](Scene& s) {
    r = MakeRig(s, a);
    spine = GameObject::Create("Spine", &r.object->transform());
  });
  // Gives A time to bend the spine to 50 degrees. If the swap took that for the rest pose, the
  // result below would be 50 and not 25.
  w.Frames(2);
  r.animator->SetRuntimeAnimatorController(b);
  w.Frames(2);
  // Half of 50 degrees over the rest pose (0), not over the 50 degrees left by A.
  EXPECT_NEAR(Quat::Angle(spine->transform().localRotation(), Quat::identity), 25, 0.5f);
}

TEST(Animator, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
  AnimationSystemScope sys;
  auto c = Locomotion();
  c->AddInt("RandomM");
  c->layers[0].AddAnyStateTransition("Jump").When(AnimatorConditionMode::Equals, "RandomM", 3);
  // Removes the blend so that the single frame below completes the change.
  c->layers[0].anyStateTransitions.back().duration = 0;
  // Locomotion returned the controller already finalized; a parameter and a transition were added
  // since, so it is finalized again.
  ASSERT_EQ(c->Finalize(), "");
  Rig r;
  TestWorld w([&](Scene& s) { r = MakeRig(s, c); });
  r.animator->Play("WalkTree.TreeW");
  r.animator->SetInteger("RandomM", 3);
  w.Frame();
  ASSERT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // RandomM is still 3, so the condition holds in every frame. Half of Jump's 0.5 s has played; a
  // restart in each frame would keep the normalized time near 0.
  w.Seconds(0.25);
  EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f);
}
