#include "content/robot/RobotModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/robot/MechArmour.h"
#include "content/robot/MechPlan.h"
#include "content/robot/RobotData.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;

// World bounds of the visible armour under `root` (inactive parts included when asked).
Bounds ArmourBounds(GameObject& root, bool includeInactive = false) {
  std::vector<MeshRenderer*> parts;
  root.GetComponentsInChildren(parts, includeInactive);
  bool any = false;
  Bounds b;
  for (MeshRenderer* r : parts)
    for (const Vertex& v : r->mesh->vertices()) {
      const Vector3 p = r->transform().TransformPoint(v.position);
      if (!any) b = Bounds::FromMinMax(p, p), any = true;
      b.Encapsulate(p);
    }
  return b;
}

struct Built {
  GameObject* robot = nullptr;
  content::RobotModel model;
};

// The five plans side by side, 10 m apart along X.
class RobotModel : public testing::Test {
 protected:
  std::array<Built, content::kMechPlanCount> robots;
  testing_support::TestWorld w{[this](Scene&) {
    for (int i = 0; i < content::kMechPlanCount; ++i) {
      Built& b = robots[static_cast<size_t>(i)];
      b.robot = GameObject::Create("Robot" + std::to_string(i));
      b.robot->transform().SetPosition({10.f * static_cast<float>(i), 0, 0});
      b.model = content::BuildRobotModel(b.robot->transform(), i, MakeMaterial({1, 1, 1, 1}));
    }
  }};
};

TEST_F(RobotModel, EveryBodyPlanHasTheSkeletonTheClipsDriveArmouredInFewMeshes) {
  for (int i = 0; i < content::kMechPlanCount; ++i) {
    SCOPED_TRACE("plan " + std::to_string(i));
    Transform& model = *robots[i].robot->transform().Find("Model");
    for (const auto& entry : content::RobotJoints()) {
      const std::string& joint = entry.first;  // a plain name: clang cannot capture a binding
      std::vector<Transform*> found;
      std::function<void(Transform&)> walk = [&](Transform& t) {
        if (t.gameObject().name() == joint) found.push_back(&t);
        for (Transform* c : t.children()) walk(*c);
      };
      walk(model);
      ASSERT_EQ(found.size(), 1u) << joint;
      if (joint != "Pelvis") {
        EXPECT_TRUE(found[0]->Find(joint + "Armour")) << joint;
      }
    }
    // One mesh a joint, the lights of the head and spine, the two weapons: a robot draws in
    // at most 19 calls however detailed its armour.
    std::vector<MeshRenderer*> parts;
    robots[i].robot->GetComponentsInChildren(parts, true);
    EXPECT_LE(parts.size(), 19u);
  }
}

TEST_F(RobotModel, TheFiveBodyPlansHaveSilhouettesOfTheirOwnAndStandOnTheGround) {
  // Outline measures a player reads at a glance: overall height, width and depth, the head's
  // height, the shoulder span and the foot's length.
  std::array<std::array<float, 6>, content::kMechPlanCount> outline{};
  for (int i = 0; i < content::kMechPlanCount; ++i) {
    SCOPED_TRACE("plan " + std::to_string(i));
    GameObject& r = *robots[i].robot;
    const Bounds all = ArmourBounds(r);
    const float x = 10.f * i;
    EXPECT_NEAR(all.min().y, 0, 0.12f) << "the feet float or sink";
    EXPECT_GT(all.size().y, 3.0f);
    EXPECT_LT(all.size().y, 4.4f);
    const Bounds head = ArmourBounds(*GameObject::Find(r.name() + "/Model/Pelvis/Hips/Spine/head"));
    const Bounds arm = ArmourBounds(
        *GameObject::Find(r.name() + "/Model/Pelvis/Hips/Spine/RightArm/RightArmArmour"));
    const Bounds foot = ArmourBounds(*GameObject::Find(
        r.name() + "/Model/Pelvis/Hips/RightUpLeg/RightLeg/RightFoot/RightFootArmour"));
    outline[i] = {all.size().y, all.size().x,          all.size().z,
                  head.max().y, 2 * (arm.max().x - x), foot.size().z};
  }
  // The tall body stands above the others; the hunched one carries its head lowest.
  const int tall = static_cast<int>(content::MechBody::Tall),
            hunched = static_cast<int>(content::MechBody::Hunched);
  for (int i = 0; i < content::kMechPlanCount; ++i) {
    EXPECT_NEAR(content::MechHeight(i), outline[i][3], 0.02f) << "plan " << i;
    if (i == tall) continue;
    EXPECT_GT(outline[tall][0], outline[i][0] + 0.2f) << "plan " << i;
    if (i != hunched) {
      EXPECT_LT(outline[hunched][3], outline[i][3] - 0.2f) << "plan " << i;
    }
  }
  for (int i = 0; i < content::kMechPlanCount; ++i)
    for (int j = i + 1; j < content::kMechPlanCount; ++j) {
      float differs = 0;
      for (size_t k = 0; k < outline[i].size(); ++k)
        differs = std::max(differs, std::abs(outline[i][k] - outline[j][k]));
      EXPECT_GT(differs, 0.15f) << "plans " << i << " and " << j << " share one outline";
    }
}

TEST_F(RobotModel, TheGunFiresFromItsBarrelsAndRocketsLeaveThePodsMouth) {
  for (int i = 0; i < content::kMechPlanCount; ++i) {
    SCOPED_TRACE("plan " + std::to_string(i));
    GameObject& gun = *robots[i].model.miniGun;
    GameObject& pod = *robots[i].model.rocketLauncher;
    gun.SetActive(true);
    pod.SetActive(true);
    // Measured in the mounts' own frames, where +Z is the line of fire.
    auto local = [](GameObject& mount) {
      Bounds b;
      bool any = false;
      std::vector<MeshRenderer*> parts;
      mount.GetComponentsInChildren(parts);
      for (MeshRenderer* r : parts)
        for (const Vertex& v : r->mesh->vertices()) {
          const Vector3 p =
              mount.transform().InverseTransformPoint(r->transform().TransformPoint(v.position));
          if (!any) b = Bounds::FromMinMax(p, p), any = true;
          b.Encapsulate(p);
        }
      return b;
    };
    const Bounds barrels = local(gun), tubes = local(pod);
    const Vector3 muzzle = gun.transform().Find("Muzzle")->localPosition();
    EXPECT_NEAR(muzzle.z, barrels.max().z, 0.06f);
    EXPECT_LT(std::abs(muzzle.x - barrels.center.x), 0.05f);
    EXPECT_LT(std::abs(muzzle.y - barrels.center.y), 0.12f);
    const Vector3 launch = pod.transform().Find("LaunchPoint")->localPosition();
    EXPECT_GT(launch.z, tubes.max().z - 0.02f);
    EXPECT_LT(launch.z, tubes.max().z + 0.25f);
    EXPECT_TRUE(std::abs(launch.x) < tubes.extents.x && std::abs(launch.y) < tubes.extents.y);
    // Both sit up on the shoulders, clear of the head, where a player sees them fire.
    const Bounds head = ArmourBounds(robots[i].model.head->Find("headArmour")->gameObject());
    const float gx = gun.transform().position().x - 10.f * i;
    const float px = pod.transform().position().x - 10.f * i;
    EXPECT_GT(gx, head.max().x - 10.f * i);
    EXPECT_LT(px, head.min().x - 10.f * i);
    EXPECT_GT(gun.transform().position().y, 2.6f);
  }
}

}  // namespace
