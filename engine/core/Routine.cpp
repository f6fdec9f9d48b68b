/*
 * Connects coroutine frames to the scheduler's task record, which all frames of one chain of
 * awaited routines share. The task's `current` is the frame to resume next: a wait or a child
 * routine sets it, and a child that ends sets it back to its parent. Only the end of the outermost
 * frame marks the task finished.
 */
#include "engine/core/Routine.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.task) p.task->current = p.parent;
    return p.parent;
  }
  if (p.task) p.task->finished = true;
  // The frame stays suspended at its end and is not freed here; the scheduler's Resume destroys it
  // once control is back there.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Game code reports no errors by exceptions; one escaping a routine is a bug, but it must not
  // take the game down with it.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
  // Control still passes through final suspension, so an awaiting parent runs on to its next wait
  // before the scheduler sees this flag and ends the whole task.
  if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::Attach(Handle child, RoutineTask* task,
                                        std::coroutine_handle<> parent) noexcept {
  child.promise().task = task;
  child.promise().parent = parent;
  if (task) task->current = child;
  return child;
}

namespace detail {
void SetWait(RoutineTask* task, WaitRequest request, std::coroutine_handle<> current) {
  if (!task) return;
  task->wait = std::move(request);
  task->current = current;
  task->startFrame = Time::frameCount();
}
}  // namespace detail

WaitRequest WaitForSeconds::Request() const {
  return {WaitKind::Seconds, Time::timeDouble() + seconds, {}};
}

WaitRequest WaitForSecondsRealtime::Request() const {
  return {WaitKind::RealtimeSeconds, Time::unscaledTime() + seconds, {}};
}

}  // namespace engine
