/*
 * Walks NavMeshAgents over small built meshes and checks their paths, their distance from one
 * another, and what stopping, moving and disabling them does. Each scene builder sets the active
 * mesh before it makes its agents. The tests then find the agents by name, give them destinations
 * and step the world. Positions are read from the transforms, which the agents move as frames
 * pass.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/nav/NavTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// The object is placed before the component is added, so the agent starts out at the given point
// and not at the origin.
NavMeshAgent* MakeAgent(const char* name, const Vector3& at) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  return o->AddComponent<NavMeshAgent>();
}

NavMeshAgent* Agent(const char* name) {
  return GameObject::Find(name)->GetComponent<NavMeshAgent>();
}

class NavMeshAgentTest : public testing::Test {
 protected:
  // A fixture member outlives the worlds made in the test bodies, so the navigation set up here is
  // still there when a world and its agents are torn down.
  nav_test::ScopedNavigation nav;
};

TEST_F(NavMeshAgentTest, ReachesADestinationAroundAWallWithoutCrossingIt) {
  TestWorld world([](Scene&) {
    NavMesh::SetActive(NavMesh::Build(nav_test::FloorWithWall()));
    MakeAgent("Soldier", {-5, 0, 0});
  });
  NavMeshAgent* agent = Agent("Soldier");
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent->pathPending());
  // By way of the wall's end at z = 7 each half is the square root of 5 * 5 + 7 * 7, about 8.6 m,
  // so the way round is some 17 m.
  EXPECT_GT(agent->remainingDistance(), 16);  // known at once: the way round, not the 10 m line

  Transform& t = agent->transform();
  float furthestZ = 0;
  // The limit of 12 s ends the loop for an agent that never arrives, and the check after it then
  // fails.
  for (int frame = 0; frame < 60 * 12 && agent->hasPath(); ++frame) {
    world.Frame();
    Vector3 p = t.position();
    furthestZ = std::max(furthestZ, p.z);
    // Looked at in every frame, because the final position alone would not show a walk through the
    // wall.
    ASSERT_FALSE(std::abs(p.x) < 0.25f && p.z < 7) << "inside the wall at frame " << frame;
  }
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(Vec3::Distance(t.position(), {5, 0, 0}), 0.3f);
  EXPECT_NEAR(t.position().y, 0, 0.05f);
  EXPECT_GT(furthestZ, 7);                                                       // through the gap
  // The last stretch runs from about (0, 7) to (5, 0), close to the diagonal compared here; 0.5
  // allows 60 degrees either way.
  EXPECT_GT(Vec3::Dot(t.forward(), Vec3::Normalized(Vector3(1, 0, -1))), 0.5f);  // faced its way
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshIsNotOnItAndStaysPutUntilWarpedOn) {
  TestWorld world([](Scene&) {
    NavMesh::SetActive(NavMesh::Build(nav_test::FloorWithWall()));
    MakeAgent("Lost", {40, 0, 40});
  });
  NavMeshAgent* agent = Agent("Lost");
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  world.Frames(10);
  EXPECT_EQ(agent->transform().position(), Vector3(40, 0, 40));
  // A warp to a point off the mesh is refused, while the next one works although the agent is
  // still off the mesh when it is called.
  EXPECT_FALSE(agent->Warp({60, 0, 0}));
  EXPECT_TRUE(agent->Warp({-5, 0, -5}));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(Vec3::Distance(agent->transform().position(), {-5, 0, -5}), 0.05f);
}

TEST_F(NavMeshAgentTest, CrowdAgentsCrossingPathsDoNotOverlap) {
  // Two rows walking head-on through each other's places.
  TestWorld world([](Scene&) {
    NavMesh::SetActive(NavMesh::Build(nav_test::Floor(30)));
    for (int i = 0; i < 4; ++i) {
      // The rows stand at z = -1.8, -0.6, 0.6 and 1.8 on both sides, so each agent has another
      // coming straight at it.
      MakeAgent(("West" + std::to_string(i)).c_str(), {-8, 0, i * 1.2f - 1.8f});
      MakeAgent(("East" + std::to_string(i)).c_str(), {8, 0, i * 1.2f - 1.8f});
    }
  });
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    agents.push_back(Agent(("West" + std::to_string(i)).c_str()));
    agents.push_back(Agent(("East" + std::to_string(i)).c_str()));
    // The eastern agent was added last, so the western one of the pair is second from the end.
    ASSERT_TRUE(agents[agents.size() - 2]->SetDestination({8, 0, i * 1.2f - 1.8f}));
    ASSERT_TRUE(agents.back()->SetDestination({-8, 0, i * 1.2f - 1.8f}));
  }
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    world.Frame();
    // Takes each pair once, 28 for eight agents, and keeps the smallest distance of the whole
    // walk, so a brief overlap counts too.
    for (size_t a = 0; a < agents.size(); ++a)
      for (size_t b = a + 1; b < agents.size(); ++b)
        closest = std::min(closest, Vec3::Distance(agents[a]->transform().position(),
                                                   agents[b]->transform().position()));
  }
  EXPECT_GT(closest, 0.9f);  // two radii are 1 m; the crowd allows a small squeeze
  int arrived = 0;
  // Every agent was given a path above, so one without a path has finished its walk. Two of the
  // eight may still be busy getting past each other.
  for (NavMeshAgent* a : agents) arrived += !a->hasPath();
  EXPECT_GE(arrived, 6);
}

TEST_F(NavMeshAgentTest, AgentsPutOnOnePointStepApartToTheirRadiiAndStayThere) {
  // Three broad agents sent to one spot, standing still: none may stay inside another.
  TestWorld world([](Scene&) {
    NavMesh::SetActive(NavMesh::Build(nav_test::Floor(30)));
    // All three share exactly the same point, so their positions give no direction in which to
    // part.
    for (const char* name : {"A", "B", "C"}) MakeAgent(name, {2, 0, 3})->radius = 0.9f;
  });
  std::vector<NavMeshAgent*> agents = {Agent("A"), Agent("B"), Agent("C")};
  auto closest = [&] {
    float d = 1e9f;
    for (size_t a = 0; a < agents.size(); ++a)
      for (size_t b = a + 1; b < agents.size(); ++b)
        d = std::min(d, Vec3::Distance(agents[a]->transform().position(),
                                       agents[b]->transform().position()));
    return d;
  };
  world.Seconds(1);
  EXPECT_GT(closest(), 1.7f);  // two radii are 1.8 m
  // Measured again later, as agents pushed apart could still drift back together.
  world.Seconds(2);
  EXPECT_GT(closest(), 1.7f);
  // The other limit: they may step apart but not wander off from the spot.
  for (NavMeshAgent* a : agents)
    EXPECT_LT(Vec3::Distance(a->transform().position(), {2, 0, 3}), 2.5f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsItsPathAndGoesOnWhenReleased) {
  TestWorld world([](Scene&) {
    NavMesh::SetActive(NavMesh::Build(nav_test::Floor(30)));
    MakeAgent("Soldier", {-10, 0, 0});
  });
  NavMeshAgent* agent = Agent("Soldier");
  agent->speed = 4;
  // Full speed is reached in 4 / 60 of a second, so the times below can be worked out as if the
  // speed were constant.
  agent->acceleration = 60;
  agent->stoppingDistance = 2;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  world.Seconds(1);
  agent->isStopped = true;
  // Gives the agent time to come to rest before its place is noted.
  world.Seconds(0.5);
  Vector3 held = agent->transform().position();
  world.Seconds(1);
  EXPECT_LT(Vec3::Distance(agent->transform().position(), held), 0.05f);
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  // About 14 m are left to x = 8, which takes 3.5 s at 4 m/s, so 6 s is ample.
  world.Seconds(6);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->transform().position().x, 8, 0.3f);  // stopped short by stoppingDistance
}

TEST_F(NavMeshAgentTest, MovingTheTransformPlacesTheAgentThereAndDisablingLeavesTheCrowd) {
  TestWorld world([](Scene&) {
    NavMesh::SetActive(NavMesh::Build(nav_test::Floor(30)));
    MakeAgent("Soldier", {0, 0, 0});
  });
  NavMeshAgent* agent = Agent("Soldier");
  // Set on the transform without a warp and with no frame in between: the destination asked for
  // next must already be planned from here.
  agent->transform().SetPosition({6, 0, 6});
  ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
  world.Seconds(0.5);
  // A path planned from the old place at the origin would show as an x well short of 6.
  EXPECT_NEAR(agent->transform().position().x, 6, 0.1f);
  EXPECT_LT(agent->transform().position().z, 6);

  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  Vector3 left = agent->transform().position();
  world.Seconds(0.5);
  EXPECT_EQ(agent->transform().position(), left);
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  // Enabling puts the agent back on the mesh where it stands, but the path it had before is gone
  // and a new destination is needed.
  EXPECT_FALSE(agent->hasPath());
}

}  // namespace
