/*
 * Sums one pointer's movement between frames and turns it into two input axes once a frame.
 * Pointer events only add to moved_; CommitFrame then has each enabled area scale, clamp, publish
 * and clear its sum. The static list behind CommitFrame is filled by OnEnable and emptied by
 * OnDisable.
 */
#include "engine/ui/DragArea.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {
std::vector<DragArea*>& Registry() {
  static std::vector<DragArea*> areas;
  return areas;
}
constexpr float kReferenceFrame = 1.0f / 60.0f;
}  // namespace

void DragArea::OnPointerDown(const PointerEvent& e) {
  if (pointerId_ < 0) pointerId_ = e.pointerId;
}

void DragArea::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointerId_) moved_ += e.delta;
}

void DragArea::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  moved_ += e.delta;  // the last stretch still counts; the next frame reads 0
  pointerId_ = -1;
}

void DragArea::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void DragArea::OnDisable() {
  std::erase(Registry(), this);
  pointerId_ = -1;
  moved_ = {0, 0};
  if (value_ != Vector2{0, 0}) Write({0, 0});
}

void DragArea::CommitFrame(float frameSeconds) {
  for (DragArea* a : Registry()) a->Commit(frameSeconds);
}

void DragArea::Commit(float frameSeconds) {
  // A longer frame gathers more movement, so the sum is scaled to 1/60 s: 20 units in 1/30 s at
  // sensitivity 0.05 give 20 * 0.05 * 0.5 = 0.5.
  float perFrame = frameSeconds > 0 ? kReferenceFrame / frameSeconds : 1;
  Vector2 v = moved_ * (sensitivity * perFrame);
  v = {std::clamp(v.x, -1.f, 1.f), std::clamp(-v.y, -1.f, 1.f)};  // canvas y grows downwards
  moved_ = {0, 0};
  // Testing the old value_ as well publishes one final zero when movement stops.
  if (v != Vector2{0, 0} || value_ != Vector2{0, 0}) Write(v);
}

void DragArea::Write(Vector2 v) {
  value_ = v;
  if (!horizontalAxis.empty()) Input::SetAxis(horizontalAxis, v.x);
  if (!verticalAxis.empty()) Input::SetAxis(verticalAxis, v.y);
}

}  // namespace engine
