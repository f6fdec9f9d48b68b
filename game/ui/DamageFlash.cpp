/*
 * Turns the position of a hit into one of four screen edges, sets that edge to full strength and
 * lets Update fade it. Each edge has its own entry in alpha_, so hits from several sides fade
 * independently.
 */
#include "game/ui/DamageFlash.h"

#include <cmath>

#include "engine/ui/Image.h"

namespace game {

DamageFlash::Side DamageFlash::SideOf(Vector3 from, Vector3 at, Vector3 forward) {
  Vector3 d = from - at, f = forward;
  d.y = f.y = 0;
  // Looking straight up or down leaves no level direction to normalize, so world forward stands
  // in.
  if (Vec3::SqrMagnitude(f) < 1e-6f) f = Vec3::forward;
  f = Vec3::Normalized(f);
  const Vector3 right{f.z, 0, -f.x};  // y up: forward turned a quarter clockwise
  const float ahead = Vec3::Dot(d, f), side = Vec3::Dot(d, right);
  // Ties count as ahead or behind, and a hit from the viewer's own spot shows at the top.
  if (std::abs(side) > std::abs(ahead)) return side > 0 ? Right : Left;
  return ahead >= 0 ? Top : Bottom;
}

void DamageFlash::Flash(Vector3 from) {
  const Vector3 at = view ? view->position() : transform().position();
  const Vector3 forward = view ? view->forward() : Vec3::forward;
  alpha_[SideOf(from, at, forward)] = peakAlpha;
}

void DamageFlash::Update() {
  const float fade = fadeTime > 0 ? Time::unscaledDeltaTime() * peakAlpha / fadeTime : 1;
  for (size_t i = 0; i < edges.size(); ++i) {
    Image* edge = edges[i];
    if (!edge) continue;
    const bool on = alpha_[i] > 0;
    if (edge->gameObject().activeSelf() != on) edge->gameObject().SetActive(on);
    edge->color.a = alpha_[i];
    // Lowered after drawing, so a new hit is seen once at its full peak.
    alpha_[i] = std::max(0.0f, alpha_[i] - fade);
  }
}

}  // namespace game
