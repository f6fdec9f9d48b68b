/*
 * Implements what a component offers besides its hooks: enabling, routines, delayed calls and
 * named entry points. Scheduling is handed to the RoutineScheduler together with this component,
 * and changes of the enabled flag to the object's scene. Enabling, activity checks and starting
 * routines go through owner_, so the component must be attached to an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
  delete routines_;
  delete operations_;
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the scene is told, so that RefreshComponent already sees the new value.
  enabled_ = value;
  owner_->scene().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (!owner_->activeInHierarchy()) {
    Log::Warning("Routine not started: object '" + owner_->name() + "' is inactive");
    return {};
  }
  return RoutineScheduler::Instance().Start(*this, std::move(routine));
}

RoutineId Component::StartCoroutine(std::string_view name) {
  // With no table there is nothing to search, so a default iterator of the same type stands in;
  // the test below checks routines_ before it looks at the iterator.
  auto it = routines_ ? routines_->find(name) : decltype(routines_->find(name)){};
  if (!routines_ || it == routines_->end()) {
    Log::Error("No routine named '" + std::string(name) + "' on '" + owner_->name() + "'");
    return {};
  }
  if (!owner_->activeInHierarchy()) {
    Log::Warning("Routine '" + std::string(name) + "' not started: object '" + owner_->name() +
                 "' is inactive");
    return {};
  }
  // The factory runs for each start, so each gets a fresh routine, and it does not run when the
  // object is inactive.
  return RoutineScheduler::Instance().Start(*this, it->second(), std::string(name));
}

void Component::StopCoroutine(std::string_view name) {
  RoutineScheduler::Instance().Stop(*this, name);
}
void Component::StopAllCoroutines() { RoutineScheduler::Instance().StopAll(*this); }

void Component::Invoke(std::string_view operation, float delay) {
  RoutineScheduler::Instance().Invoke(*this, std::string(operation), delay);
}
void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
  RoutineScheduler::Instance().Invoke(*this, std::string(operation), delay, rate);
}
void Component::CancelInvoke(std::string_view operation) {
  RoutineScheduler::Instance().CancelInvoke(*this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
  return RoutineScheduler::Instance().IsInvoking(*this, operation);
}

// Registering a name again replaces its factory; routines already started are not touched here.
void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  if (!routines_) routines_ = new std::remove_pointer_t<decltype(routines_)>();
  (*routines_)[std::move(name)] = std::move(factory);
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  if (!operations_) operations_ = new std::remove_pointer_t<decltype(operations_)>();
  (*operations_)[std::move(name)] = std::move(operation);
}

bool Component::CallOperation(std::string_view name) {
  if (!operations_) return false;
  auto it = operations_->find(name);
  // An unknown name is reported by the result alone, without a log line, unlike StartCoroutine by
  // name.
  if (it == operations_->end()) return false;
  auto op = it->second;  // the operation may register others
  op();
  return true;
}

}  // namespace engine
