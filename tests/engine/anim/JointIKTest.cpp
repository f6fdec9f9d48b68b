/*
 * Checks inverse kinematics at two levels: the two-bone solver called directly on a leg, and the
 * animator applying goals that a component sets in its IK callback. Both use the same leg, whose
 * hip is 1 m up and whose bones give it a reach of 1 m. In the second test the goals must be set
 * anew each frame, and without them the joints return to rest.
 */
#include "engine/anim/JointIK.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimTestKit.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace animtest;
using testing_support::TestWorld;

namespace {
struct Leg {
  GameObject* root;
  Transform *hip, *knee, *foot;
};
// A leg of two 0.5 m bones hanging from 1 m, bent slightly forward at the knee.
Leg MakeLeg() {
  Leg l;
  l.root = GameObject::Create("Robot");
  l.hip = &GameObject::Create("Hip", &l.root->transform())->transform();
  l.hip->SetLocalPosition({0, 1, 0});
  l.knee = &GameObject::Create("Knee", l.hip)->transform();
  l.knee->SetLocalPosition({0, -0.5f, 0});
  l.knee->SetLocalRotation(Quat::Euler(-10, 0, 0));
  l.foot = &GameObject::Create("Foot", l.knee)->transform();
  l.foot->SetLocalPosition({0, -0.5f, 0});
  return l;
}
}  // namespace

TEST(JointIK, TwoBoneChainReachesGoalsInReachAndPointsAtOnesBeyond) {
  struct Case {
    Vector3 goal;
    // Distance from the hip at (0, 1, 0) against the 1 m reach. The first three goals are about
    // 0.73, 0.5 and 0.94 m away, the last two 3 m and 1.5 m.
    bool inReach;
  } cases[] = {{{0.2f, 0.3f, 0.1f}, true},
               {{0, 0.6f, 0.3f}, true},
               {{-0.4f, 0.2f, -0.3f}, true},
               {{0, -2, 0}, false},
               {{1.5f, 1, 0}, false}};
  for (const Case& k : cases) {
    TestWorld w;
    Leg l = MakeLeg();
    JointIK::SolveTwoBone(*l.hip, *l.knee, *l.foot, k.goal, 1);
    const Vector3 foot = l.foot->position();
    if (k.inReach) {
      EXPECT_LT(Vec3::Distance(foot, k.goal), 2e-3f) << k.goal.x << "," << k.goal.y;
    } else {
      Vector3 hip = l.hip->position();
      // Out of reach, the leg straightens to its full 0.5 + 0.5 m and the foot lies on the line
      // from the hip to the goal.
      EXPECT_NEAR(Vec3::Distance(hip, foot), 1, 2e-3f);
      EXPECT_LT(Vec3::Angle(foot - hip, k.goal - hip), 0.5f);
    }
    // The bones keep their lengths.
    EXPECT_NEAR(Vec3::Distance(l.knee->position(), foot), 0.5f, 1e-4f);
  }
}

TEST(JointIK, AnimatorAppliesFootGoalsAndLookAtOnlyWhileTheyAreSet) {
  AnimationSystemScope sys;
  struct Ik : Component {
    void OnAnimatorIK(int) override {
      // Returning early sets nothing, which tests that goals from an earlier frame do not linger.
      if (!on) return;
      auto* a = GetComponent<Animator>();
      a->SetIKPosition(AvatarIKGoal::LeftFoot, {0.2f, 0.3f, 0.1f});
      a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
      // Level with the head at 1.7 m and straight out along +X, so a head that looks at it has
      // Vec3::right as its forward.
      a->SetLookAtPosition({5, 1.7f, 0});
      a->SetLookAtWeight(1, 0, 1, 0, 0);
    }
    bool on = true;
  };
  auto c = std::make_shared<AnimatorController>("Legs");
  c->AddLayer("Base Layer").AddState("Stand", Clip("stand", 1, true));
  c->AddLayer("Feet").ikPass = true;
  c->layers[1].AddState("Stand", Clip("stand", 1, true));
  ASSERT_EQ(c->Finalize(), "");
  Leg l{};
  Transform* head = nullptr;
  Ik* ik = nullptr;
  TestWorld w([&](Scene&) {
    l = MakeLeg();
    head = &GameObject::Create("Head", &l.root->transform())->transform();
    head->SetLocalPosition({0, 1.7f, 0});
    Animator* a = l.root->AddComponent<Animator>(c);
    a->SetIKChain(AvatarIKGoal::LeftFoot, "Hip", "Knee", "Foot");
    a->SetLookAtJoint("Head");
    ik = l.root->AddComponent<Ik>();
  });
  // Read before the frames that apply the goal, as the pose to return to later.
  const Vector3 restFoot = l.foot->position();
  w.Frames(2);
  EXPECT_LT(Vec3::Distance(l.foot->position(), {0.2f, 0.3f, 0.1f}), 2e-3f);
  EXPECT_LT(Vec3::Angle(head->forward(), Vec3::right), 0.5f);
  ik->on = false;
  // The "stand" clip has no tracks, so nothing in it would put the leg or head back. The animator
  // itself has to restore the rest pose once the goals are gone.
  w.Frame();
  EXPECT_LT(Vec3::Distance(l.foot->position(), restFoot), 1e-4f);
  EXPECT_LT(Vec3::Angle(head->forward(), Vec3::forward), 0.5f);
}
