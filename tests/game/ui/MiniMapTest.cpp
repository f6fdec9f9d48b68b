#include "game/ui/MiniMap.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AI.h"
#include "game/combat/NPCRegistry.h"
#include "game/ui/MapMarker.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::MapMarker;
using game::MiniMap;
using testing_support::TestWorld;

// The robot at the origin, a camera whose heading is the map's up, a map 120 m / 120 units in
// radius (one unit a metre) with two blips of each kind.
struct MapWorld {
  MiniMap* map = nullptr;
  Transform* view = nullptr;
  std::unique_ptr<TestWorld> world;

  explicit MapWorld(const std::function<void()>& scenery) {
    world = std::make_unique<TestWorld>([&](Scene&) {
      GameObject::Create("NPC Manager")->AddComponent<game::NPCRegistry>();
      GameObject* robot = GameObject::Create("RobotHero");
      view = &GameObject::Create("MainCamera")->transform();
      map = GameObject::Create("Map")->AddComponent<MiniMap>();
      map->player = &robot->transform();
      map->view = view;
      map->range = map->radius = 120;
      for (auto* pool : {&map->markerBlips, &map->enemyBlips})
        for (int i = 0; i < 2; ++i) {
          GameObject* blip = GameObject::Create("Blip", &map->transform());
          blip->AddComponent<RectTransform>();
          pool->push_back(blip->AddComponent<Image>());
          blip->SetActive(false);
        }
      scenery();
    });
    world->Frames(2);
  }
  static GameObject* Marker(const Vector3& at, Color colour = {0, 1, 0, 1}) {
    GameObject* o = GameObject::Create("Beacon");
    o->transform().SetPosition(at);
    o->AddComponent<MapMarker>()->colour = colour;
    return o;
  }
  static GameObject* Enemy(const Vector3& at) {
    GameObject* o = GameObject::Create("Soldier");
    o->transform().SetPosition(at);
    o->AddComponent<game::AI>();
    return o;
  }
  std::vector<Vector2> Shown(const std::vector<Image*>& blips) const {
    std::vector<Vector2> at;
    for (Image* b : blips)
      if (b->gameObject().activeSelf()) at.push_back(b->GetComponent<RectTransform>()->anchoredPosition);
    return at;
  }
};

void ExpectAt(const std::vector<Vector2>& shown, size_t i, Vector2 expected) {
  ASSERT_LT(i, shown.size());
  EXPECT_NEAR(shown[i].x, expected.x, 0.01f);
  EXPECT_NEAR(shown[i].y, expected.y, 0.01f);
}

TEST(MiniMap, MarksPlacesAroundTheRobotWithTheViewUpAndFarOnesOnTheRim) {
  GameObject* hidden = nullptr;
  MapWorld w([&] {
    MapWorld::Marker({0, 5, 60}, {0, 1, 0, 1});      // 60 m ahead
    MapWorld::Marker({600, 0, 0}, {1, 0.5f, 0, 1});  // far to the right
    hidden = MapWorld::Marker({-30, 0, 0});
    hidden->SetActive(false);  // a spot not in play yet
  });
  auto shown = w.Shown(w.map->markerBlips);
  ASSERT_EQ(shown.size(), 2u) << "the inactive place has no blip";
  ExpectAt(shown, 0, {0, -60});  // up is ahead (canvas y grows downwards)
  ExpectAt(shown, 1, {120, 0});  // beyond the range: on the rim, in its direction
  EXPECT_FLOAT_EQ(w.map->markerBlips[1]->color.g, 0.5f) << "in the place's colour";

  // The camera turns to look along +X: the far place is now straight ahead.
  w.view->SetRotation(Quat::Euler(0, 90, 0));
  hidden->SetActive(true);
  w.world->Frames(1);
  shown = w.Shown(w.map->markerBlips);
  ASSERT_EQ(shown.size(), 2u) << "two blips in the pool: the third place waits for one";
  ExpectAt(shown, 0, {-60, 0});
  ExpectAt(shown, 1, {0, -120});
}

TEST(MiniMap, ShowsLivingEnemiesInRangeOnly) {
  GameObject* near = nullptr;
  MapWorld w([&] {
    near = MapWorld::Enemy({-20, 0, -10});
    MapWorld::Enemy({0, 0, 500});  // out of range: not on the rim
  });
  auto shown = w.Shown(w.map->enemyBlips);
  ASSERT_EQ(shown.size(), 1u);
  ExpectAt(shown, 0, {-20, 10});
  near->GetComponent<game::AI>()->dead = true;
  w.world->Frames(1);
  EXPECT_TRUE(w.Shown(w.map->enemyBlips).empty());
}

}  // namespace
