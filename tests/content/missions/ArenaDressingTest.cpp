/*
 * Builds the missions into a bare level handler and checks the dressing of the arenas of levels 17
 * to 20: enough geometry, colliders that leave the spawn points and the centre free, and a mean
 * colour unlike the others. One world serves all four levels, and no group is switched on by the
 * test. The colours are compared in pairs after the loop, since that needs all four of them.
 */
#include "content/missions/ArenaDressing.h"

#include <gtest/gtest.h>

#include <array>

#include "content/city/LevelTable.h"
#include "content/missions/Missions.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;

// Plain average over the vertices, not weighted by area, so finely divided props count for more
// than large flat ones. The divisor is at least 1, which makes an empty mesh black instead of
// dividing by zero.
Color MeanColour(const Mesh& mesh) {
  Color sum{0, 0, 0, 0};
  for (const Vertex& v : mesh.vertices())
    sum = {sum.r + v.color.r, sum.g + v.color.g, sum.b + v.color.b, 1};
  const float n = static_cast<float>(std::max<size_t>(mesh.vertices().size(), 1));
  return {sum.r / n, sum.g / n, sum.b / n, 1};
}

TEST(ArenaDressing, EachRobotBattleHasAnArenaOfItsOwnClearOfTheEnemiesWayIn) {
  GameObject* levels = nullptr;
  testing_support::TestWorld world([&](Scene&) {
    game::GameConstants::currentLevel = 17;
    Prefs::Open("");
    Prefs::DeleteAll();
    content::BuildSoundManager();
    GameObject* robot = GameObject::Create("RobotHero");
    levels = GameObject::Create("LevelHandler");
    content::MissionWiring wiring;
    wiring.robot = &robot->transform();
    content::BuildMissions(&levels->transform(), wiring);
  });
  // The level is static and outlives this world, so it is put back before another test can read
  // it.
  game::GameConstants::currentLevel = 0;
  std::array<Color, 4> palette{};
  for (int level = 17; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const content::LevelRecord& record = content::LevelTable::Shipped().At(level);
    Transform* dressing = levels->transform().GetChild(level)->Find("Mission/Dressing");
    ASSERT_TRUE(dressing);
    Transform* props = dressing->Find("Props");
    ASSERT_TRUE(props && dressing->Find("Lights"));
    const MeshRenderer* drawn = props->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->mesh);
    EXPECT_GT(drawn->mesh->triangleCount(), 500u) << "dressed, not bare";
    // Levels 17 to 20 fill slots 0 to 3.
    palette[static_cast<size_t>(level - 17)] = MeanColour(*drawn->mesh);

    // Nothing solid where the enemy robots step in or at the centre where the fight starts.
    const content::SpawnGroup* spawns =
        content::CityPlan::Default().FindSpawnGroup(record.spawnGroup);
    ASSERT_TRUE(spawns);
    std::vector<Collider*> solids;
    dressing->gameObject().GetComponentsInChildren(solids, true);
    EXPECT_GT(solids.size(), 3u) << "the props stop the robot";
    const Vector3 centre =
        content::CityPlan::Default().anchors.at(record.site + ".centre").position;
    for (Collider* c : solids) {
      Bounds b = c->bounds();
      // Extents are half sizes, so the box grows by 1.2 on each side. A prop 1 wide, with an
      // extent of 0.5, then covers 1.7 either way from its centre.
      b.extents += Vector3(1.2f, 0, 1.2f);  // an enemy robot's girth
      // The point takes the box's own centre height, so only the footprint decides: a prop hanging
      // high above a spawn point fails just like one standing on it.
      for (const content::Pose& p : spawns->points)
        EXPECT_FALSE(b.Contains({p.position.x, b.center.y, p.position.z}))
            << "a prop stands on the spawn point at " << p.position.x << "," << p.position.z
            << " box " << b.center.x << "," << b.center.z << " ext " << b.extents.x << ","
            << b.extents.z;
      EXPECT_FALSE(b.Contains({centre.x, b.center.y, centre.z}));
    }
  }
  for (size_t i = 0; i < palette.size(); ++i)
    for (size_t j = i + 1; j < palette.size(); ++j) {
      // Adds up the differences of the three channels, so many small ones can be enough: 0.04 in
      // each gives 0.12 and passes, while 0.09 in one channel alone does not.
      const float d = std::abs(palette[i].r - palette[j].r) +
                      std::abs(palette[i].g - palette[j].g) + std::abs(palette[i].b - palette[j].b);
      EXPECT_GT(d, 0.1f) << "arenas " << i + 17 << " and " << j + 17 << " share one palette";
    }
}

}  // namespace
