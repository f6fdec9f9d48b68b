/*
 * Builds navigation meshes from small in-memory scenes and checks sampling, ray casts, paths, the
 * build cache and the refusal of bad input. Every test starts from FloorWithWall(), whose wall
 * spans z from -10 to 7, so the expected numbers follow from that geometry and the margin kept for
 * the agent. The cache and the build counter are static and outlive a single test, so the caching
 * tests clear the cache first and compare counts as differences.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using nav_test::FloorWithWall;

TEST(NavMesh, SamplesTheFloorAndNotInsideObstacles) {
  auto mesh = NavMesh::Build(FloorWithWall());
  ASSERT_TRUE(mesh);
  NavMeshHit hit;
  ASSERT_TRUE(mesh->SamplePosition({-5, 0.5f, 0}, hit, 1));
  EXPECT_NEAR(hit.position.x, -5, 0.05f);
  EXPECT_NEAR(hit.position.y, 0, 0.05f);  // on the floor, not a voxel above it
  // The wall's footprint grown by the agent radius is not walkable.
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, hit, 0.6f));
  // The walkable floor ends near x = 9.5, about 20 m short of this point and far outside the 2 m
  // search.
  EXPECT_FALSE(mesh->SamplePosition({30, 0, 0}, hit, 2));

  // The surface covers the floor less the wall and the margins: 19 x 19 less about 1.6 x 17.
  double area = 0;
  mesh->ForEachTriangle([&](const Vector3& a, const Vector3& b, const Vector3& c) {
    area += 0.5 * Vec3::Magnitude(glm::cross(b - a, c - a));
  });
  EXPECT_NEAR(area, 19 * 19 - 1.6 * 17, 12);
}

TEST(NavMesh, RaysStopAtTheWallAndPathsGoRoundIt) {
  auto mesh = NavMesh::Build(FloorWithWall());
  ASSERT_TRUE(mesh);
  NavMeshHit hit;
  EXPECT_TRUE(mesh->Raycast({-5, 0, 0}, {5, 0, 0}, hit));
  EXPECT_NEAR(hit.position.x, -0.8f, 0.25f);  // wall face less the agent radius
  // At z = 8.5 the ray runs through the gap, so nothing blocks it and the result is false.
  EXPECT_FALSE(mesh->Raycast({-5, 0, 8.5f}, {5, 0, 8.5f}, hit));

  NavMeshPath path;
  ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i)
    length += Vec3::Distance(path.corners[i - 1], path.corners[i]);
  // The straight line is 10 m. Turning at (0, 7.5) gives 2 * sqrt(5^2 + 7.5^2), about 18 m, so 16
  // leaves room for a cut corner but not for a path through the wall.
  EXPECT_GT(length, 16);  // up to the gap at z ~ 7.5 and back down
  EXPECT_NEAR(path.corners.back().x, 5, 0.05f);
}

TEST(NavMesh, SameInputIsBuiltOnceAndChangedInputAgain) {
  NavMesh::ClearCache();
  int before = NavMesh::BuildCount();
  NavMeshBuildInput in = FloorWithWall();
  auto first = NavMesh::Build(in);
  in.settings.buildThreads = 1;  // how it is built is not what is built
  auto second = NavMesh::Build(in);
  EXPECT_EQ(first, second);
  EXPECT_EQ(NavMesh::BuildCount(), before + 1);
  in.AddObstacle({5, 1, 5}, {1, 1, 1});
  EXPECT_NE(NavMesh::Build(in), first);
  EXPECT_EQ(NavMesh::BuildCount(), before + 2);
}

TEST(NavMesh, SceneReloadReusesTheCachedMesh) {
  nav_test::ScopedNavigation nav;
  NavMesh::ClearCache();
  testing_support::TestWorld world([](Scene&) {
    // This callback runs again on LoadScene, so Build is called a second time with equal input and
    // has to be served from the cache.
    NavMesh::SetActive(NavMesh::Build(FloorWithWall()));
    GameObject::Create("Soldier")->AddComponent<NavMeshAgent>();
  });
  int builds = NavMesh::BuildCount();
  ASSERT_TRUE(SceneManager::LoadScene("Test"));
  world.Frame();
  EXPECT_EQ(NavMesh::BuildCount(), builds);
  auto* agent = GameObject::Find("Soldier")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({-5, 0, 5}));
}

TEST(NavMesh, BadInputIsRefusedWithAReason) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    // The lambdas capture nothing and so convert to a plain function pointer; nan is usable inside
    // them because it is constexpr.
    void (*spoil)(NavMeshBuildInput&);
  } cases[] = {
      {"no ground", [](NavMeshBuildInput& in) { in.triangles.clear(); }},
      {"index out of range", [](NavMeshBuildInput& in) { in.triangles[0] = 99; }},
      {"NaN vertex", [](NavMeshBuildInput& in) { in.vertices[1].x = nan; }},
      {"negative radius", [](NavMeshBuildInput& in) { in.settings.agentRadius = -1; }},
      {"NaN obstacle", [](NavMeshBuildInput& in) { in.obstacles[0].center.y = nan; }},
      {"too many tiles",
       [](NavMeshBuildInput& in) {
         in.AddRectangle({0, 0, 0}, 1e6f, 1e6f);
       }},
      {"too many cells",
       [](NavMeshBuildInput& in) {
         // Even at one cell per metre, 1e12 cells along a side is beyond a 32-bit count.
         in.AddRectangle({0, 0, 0}, 1e12f, 1e12f);
       }},
  };
  for (const Case& c : cases) {
    // A fresh input and log per case keep one case's damage or message from satisfying the next.
    NavMeshBuildInput in = FloorWithWall();
    c.spoil(in);
    LogCapture log;
    EXPECT_EQ(NavMesh::Build(in), nullptr) << c.name;
    EXPECT_TRUE(log.Contains("NavMesh build")) << c.name;
  }
}

}  // namespace
