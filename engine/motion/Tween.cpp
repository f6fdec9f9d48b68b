#include "engine/motion/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Tween* Tween::MoveTo(GameObject& object, const Vector3& position, float time,
                     std::string onComplete, Ease ease) {
  Tween* t = object.GetComponent<Tween>();
  if (!t) t = object.AddComponent<Tween>();
  t->from_ = object.transform().position();
  t->to_ = position;
  t->elapsed_ = 0;
  t->duration_ = time > 0 ? time : 0;
  t->startFrame_ = Time::frameCount();
  t->onComplete_ = std::move(onComplete);
  t->ease_ = ease;
  t->running_ = true;
  return t;
}

void Tween::Cancel(GameObject& object) {
  if (Tween* t = object.GetComponent<Tween>()) t->running_ = false;
}

bool Tween::IsTweening(const GameObject& object) {
  Tween* t = object.GetComponent<Tween>();
  return t && t->running_;
}

float Tween::Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  return ease == Ease::Linear ? t : t * t * (3 - 2 * t);
}

void Tween::Update() {
  // The frame of the call has already advanced its time: count from the next one.
  if (!running_ || Time::frameCount() == startFrame_) return;
  elapsed_ += Time::deltaTime();
  // Frame times summed in float fall a hair short of round durations.
  if (elapsed_ + 1e-5 * (1 + duration_) < duration_) {
    transform().SetPosition(
        Vec3::Lerp(from_, to_, Evaluate(ease_, static_cast<float>(elapsed_ / duration_))));
    return;
  }
  running_ = false;
  transform().SetPosition(to_);
  if (onComplete_.empty()) return;
  std::string handler = onComplete_;  // the handler may start the next tween
  if (!gameObject().SendMessage(handler))
    Log::Warning("Tween on '" + gameObject().Path() + "' finished, but nothing handles '" +
                 handler + "'");
}

}  // namespace engine
