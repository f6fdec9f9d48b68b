/*
 * Keeps routines and delayed calls in two lists and walks both once per Tick, resuming or firing
 * what is due. Stopping and cancelling leave the records in place; Compact removes them when no
 * Tick is walking the lists. Each entry pairs its raw owner pointer with a weak life token, which
 * Tick tests before it uses the pointer.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Waits compare accumulated frame times; allow for rounding so 120 frames of 1/60 s end a 2 s wait.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler& RoutineScheduler::Instance() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = &owner;
  task->ownerLife = owner.LifeToken();
  task->name = std::move(name);
  task->root = routine.Release();
  task->root.promise().task = task.get();
  task->current = task->root;
  RoutineTask* raw = task.get();
  const RoutineId id{raw->id};
  tasks_.push_back(std::move(task));
  Resume(*raw);  // may finish and free the task
  return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.running = true;
  task.wait = {};
  // The routine may start others and so grow tasks_. The reference survives that because each task
  // is its own heap allocation.
  task.current.resume();
  task.running = false;
  if ((task.finished || task.stopped) && task.root) {
    task.root.destroy();
    task.root = {};
    task.finished = true;
  }
  if (ticking_ == 0) Compact();
}

static void StopTask(RoutineTask& task) {
  if (task.finished) return;
  task.stopped = true;
  // A frame cannot be destroyed while it is executing, so a routine that stops itself is only
  // marked here and Resume destroys it after control returns.
  if (!task.running && task.root) {
    task.root.destroy();
    task.root = {};
    task.finished = true;
  }
}

// The name must match exactly, so an empty one stops just the owner's unnamed routines, whereas in
// CancelInvoke and IsInvoking an empty name matches every call of the owner.
void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  for (auto& t : tasks_)
    if (t->owner == &owner && t->name == name) StopTask(*t);
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& t : tasks_)
    if (t->owner == &owner) StopTask(*t);
  if (ticking_ == 0) Compact();
}

void RoutineScheduler::Invoke(Component& owner, std::string name, float delay, float repeatRate) {
  calls_.push_back({&owner, owner.LifeToken(), std::move(name), Time::timeDouble() + delay,
                    repeatRate, false});
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& c : calls_)
    if (c.owner == &owner && (name.empty() || c.name == name)) c.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.cancelled && c.owner == &owner && (name.empty() || c.name == name);
  });
}

bool RoutineScheduler::Ready(const RoutineTask& task) {
  // A wait begun in frame 10 is first tested in frame 11, so even a wait of 0 gives up one frame.
  if (Time::frameCount() <= task.startFrame) return false;
  switch (task.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return Time::timeDouble() + kTimeEpsilon >= task.wait.until;
    case WaitKind::RealtimeSeconds:
      return Time::unscaledTime() + kTimeEpsilon >= task.wait.until;
    case WaitKind::Until:
      return !task.wait.predicate || task.wait.predicate();
  }
  return true;
}

void RoutineScheduler::Tick() {
  ++ticking_;
  // The count is taken once: a routine started during the walk has already run to its first wait
  // inside Start and is looked at again in the next Tick. Indices stay valid because Compact does
  // nothing while ticking_ is above 0.
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.finished || t.stopped) continue;
    if (t.ownerLife.expired() || !t.owner->gameObject().activeInHierarchy()) {
      StopTask(t);
      continue;
    }
    if (Ready(t)) Resume(t);
  }
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].cancelled) continue;
    if (calls_[i].ownerLife.expired()) {
      calls_[i].cancelled = true;
      continue;
    }
    if (Time::timeDouble() + kTimeEpsilon < calls_[i].due) continue;
    Component* owner = calls_[i].owner;
    // The operation may call Invoke and reallocate calls_, so the owner and name are copied out
    // and the entry is updated before the call.
    std::string name = calls_[i].name;
    // The next time counts from the due time, not from now: a call due at 1.0 that repeats every
    // 0.5 and fires at 1.02 is next due at 1.5. One call fires per Tick, so those missed in a long
    // frame follow in later frames.
    if (calls_[i].repeat > 0)
      calls_[i].due += calls_[i].repeat;
    else
      calls_[i].cancelled = true;
    owner->CallOperation(name);
  }
  --ticking_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (ticking_ > 0) return;
  // A task stopped while running is not finished yet, so it stays until its Resume has destroyed
  // the frame.
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                           [](auto& t) { return !t->finished && !t->stopped; }));
}

void RoutineScheduler::Clear() {
  for (auto& t : tasks_) StopTask(*t);
  calls_.clear();
  Compact();
}

}  // namespace engine
