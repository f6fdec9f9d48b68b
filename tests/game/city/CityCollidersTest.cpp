#include "content/city/CityColliders.h"

#include <gtest/gtest.h>

#include "content/city/CityDecor.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using content::CityPlan;
using testing_support::TestWorld;

// The city switched on, as entering play does.
struct CityInWorld {
  ScopedPhysics physics;
  TestWorld world{[](Scene&) { content::BuildEnvironment()->SetActive(true); }};
  CityInWorld() { world.Frames(1); }
};

// Straight down from high above `x, z`: the first static surface hit.
RaycastHit Down(float x, float z) {
  RaycastHit hit;
  EXPECT_TRUE(
      Physics::Raycast({x, 200, z}, Vec3::down, hit, 400, 1 << content::kStaticEnvironmentLayer))
      << x << ", " << z;
  return hit;
}

TEST(CityColliders, EveryBuildingStopsARayDownOnItsRoof) {
  CityInWorld city;
  const CityPlan& plan = CityPlan::Default();
  ASSERT_GT(plan.buildings.size(), 200u);
  for (const content::Building& b : plan.buildings) {
    // Near a corner as well as in the middle, so the whole footprint is solid.
    for (auto [x, z] : {std::pair{b.footprint.CentreX(), b.footprint.CentreZ()},
                        std::pair{b.footprint.minX + 0.3f, b.footprint.maxZ - 0.3f}}) {
      const RaycastHit hit = Down(x, z);
      ASSERT_NEAR(hit.point.y, b.height, 0.01f) << "building " << b.id;
      ASSERT_EQ(hit.gameObject->layer(), content::kStaticEnvironmentLayer);
    }
  }
}

TEST(CityColliders, LandmarksTheirDetailsTreesAndTheGroundAreSolid) {
  CityInWorld city;
  const CityPlan& plan = CityPlan::Default();
  std::vector<content::Box> solids;
  for (const content::Landmark& l : plan.landmarks)
    solids.insert(solids.end(), l.structures.begin(), l.structures.end());
  for (const content::DecorSolid& d : content::CityDecorSolids(plan)) solids.push_back(d.box);
  ASSERT_GT(solids.size(), 60u);
  for (const content::Box& s : solids) {
    // The topmost solid over this point decides the height (the canopy over the pumps, the
    // portico over the museum's columns).
    float top = s.Top();
    for (const content::Box& o : solids)
      if (o.Footprint().Contains(s.centre.x, s.centre.z)) top = std::max(top, o.Top());
    EXPECT_NEAR(Down(s.centre.x, s.centre.z).point.y, top, 0.01f)
        << s.centre.x << ", " << s.centre.z;
  }
  for (const content::Park& p : plan.parks)
    for (const content::Box& t : p.trees)
      EXPECT_NEAR(Down(t.centre.x, t.centre.z).point.y, t.Top(), 0.01f) << p.name;
  // Streets, crossings and the land round the map.
  for (auto [x, z] : {std::pair{0.f, 25.f}, std::pair{-50.f, -50.f}, std::pair{260.f, 0.f}})
    EXPECT_NEAR(Down(x, z).point.y, 0, 0.01f);
}

}  // namespace
