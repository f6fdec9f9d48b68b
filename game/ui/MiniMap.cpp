/*
 * Each LateUpdate walks the shown markers and then the registry's enemies, asks ToMap for each
 * spot and hands out blips from the front of the matching pool. HideFrom then switches off the
 * unused rest, so blips left from the last frame vanish. The registry is looked up once, in Start;
 * without one no enemy blip shows.
 */
#include "game/ui/MiniMap.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AI.h"
#include "game/combat/NPCRegistry.h"
#include "game/ui/MapMarker.h"

namespace game {
namespace {

void Place(Image& blip, const Vector2& at) {
  if (auto* rect = blip.GetComponent<RectTransform>()) rect->anchoredPosition = at;
  if (!blip.gameObject().activeSelf()) blip.gameObject().SetActive(true);
}

void HideFrom(std::vector<Image*>& blips, size_t first) {
  for (size_t i = first; i < blips.size(); ++i)
    if (blips[i]->gameObject().activeSelf()) blips[i]->gameObject().SetActive(false);
}

}  // namespace

void MiniMap::Start() {
  enemies_ = NPCRegistry::Find();
}

bool MiniMap::ToMap(const Vector3& world, Vector2& at) const {
  Vector3 forward = view ? view->forward() : player->forward();
  forward.y = 0;
  // A view straight up or down has no heading once flattened, so world +z stands in.
  forward = Vec3::SqrMagnitude(forward) > 1e-6f ? Vec3::Normalized(forward) : Vector3{0, 0, 1};
  const Vector3 right = Vec3::Cross(Vec3::up, forward);
  Vector3 offset = world - player->position();
  offset.y = 0;
  // With the defaults, a point 60 m ahead lands at (0, -57.5).
  const float scale = radius / range;
  // Canvas y grows downwards: ahead is up.
  at = {Vec3::Dot(offset, right) * scale, -Vec3::Dot(offset, forward) * scale};
  const float length = std::sqrt(at.x * at.x + at.y * at.y);
  if (length <= radius) return true;
  // Shortens the vector to the rim and keeps its direction: (230, 0) becomes (115, 0) at radius
  // 115.
  at *= radius / length;
  return false;
}

void MiniMap::LateUpdate() {
  if (!player) return;
  size_t used = 0;
  for (MapMarker* marker : MapMarker::Shown()) {
    // When the pool runs out, the remaining markers get no blip.
    if (used == markerBlips.size()) break;
    Vector2 at;
    // The result is not needed: a marker beyond the range keeps its blip, on the rim.
    ToMap(marker->transform().position(), at);
    markerBlips[used]->color = marker->colour;
    Place(*markerBlips[used++], at);
  }
  HideFrom(markerBlips, used);

  used = 0;
  if (enemies_)
    for (AI* npc : enemies_->Npcs) {
      if (used == enemyBlips.size()) break;
      Vector2 at;
      // A skipped enemy takes no blip, as used grows only when one is placed.
      if (npc->dead || !npc->gameObject().activeInHierarchy() ||
          !ToMap(npc->transform().position(), at))
        continue;
      Place(*enemyBlips[used++], at);
    }
  HideFrom(enemyBlips, used);
}

}  // namespace game
