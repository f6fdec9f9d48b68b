/*
 * Loads the GamePlay scene three times in one world and checks that the city's navmesh is built on
 * the first load and reused on the later ones, then probes that mesh with point samples and one
 * path. Builds are counted relative to the counter's value before the first load, so earlier tests
 * in the same process do not disturb the result.
 */
#include "content/city/CityNavigation.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/Prefs.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::GameConstants;

TEST(CityNavigation, PlayBuildsTheNavMeshOnceAcrossGamePlayReloads) {
  GameConstants::ResetToInitial();
  Prefs::Open("");
  Prefs::DeleteAll();
  content::RegisterContent();
  // With a mesh still cached from an earlier test, the first load could reuse it and the count
  // would stay at `before`.
  NavMesh::ClearCache();
  const int before = NavMesh::BuildCount();
  {
    testing_support::TestWorld w;
    for (int load = 0; load < 3; ++load) {
      GameConstants::PlayLevel = true;
      GameConstants::currentLevel = 3;
      SceneManager::LoadScene("GamePlay");
      w.Frames(2);
      ASSERT_NE(NavMesh::Active(), nullptr) << "load " << load;
      EXPECT_EQ(NavMesh::BuildCount(), before + 1) << "load " << load;
    }
    // The mesh covers the streets and the landable roofs, not the inside of buildings.
    const NavMesh& mesh = *NavMesh::Active();
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({0, 0, 25}, hit, 0.5f));
    EXPECT_TRUE(mesh.SamplePosition({25, 22, 33}, hit, 0.5f));  // the hospital's roof
    EXPECT_FALSE(mesh.SamplePosition({25, 5, 33}, hit, 2.0f));  // inside the hospital
    NavMeshPath path;
    EXPECT_TRUE(mesh.CalculatePath({-25, 0, -37}, {25, 0, 17}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  }
  GameConstants::ResetToInitial();
}

}  // namespace
