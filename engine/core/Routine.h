#pragma once
// Timed routines on C++20 coroutines:
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
// A routine runs synchronously until its first wait. Waits are in scaled game time unless named
// otherwise. A routine may await another routine and continues when that one ends. Routines are
// owned by the scheduler; they stop when their component's object is deactivated or destroyed
// and are never resumed after that.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      return Attach(child, parent.promise().task, parent);
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

 private:
  static std::coroutine_handle<> Attach(Handle child, RoutineTask* task,
                                        std::coroutine_handle<> parent) noexcept;
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, RealtimeSeconds, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double until = 0;  // seconds, scaled or unscaled per kind
  std::function<bool()> predicate;
};

namespace detail {
void SetWait(RoutineTask* task, WaitRequest request, std::coroutine_handle<> current);
}

template <typename Derived>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::SetWait(h.promise().task, static_cast<Derived*>(this)->Request(), h);
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (a wait of 0 or less still yields one frame).
struct WaitForSeconds : WaitAwaiter<WaitForSeconds> {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  WaitRequest Request() const;
};

// Waits `seconds` of unscaled time (continues while the game is paused).
struct WaitForSecondsRealtime : WaitAwaiter<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  WaitRequest Request() const;
};

// Continues on the next frame, after that frame's Update.
struct NextFrame : WaitAwaiter<NextFrame> {
  WaitRequest Request() const { return {WaitKind::NextFrame, 0, {}}; }
};

// Checks the predicate once a frame and continues when it holds.
struct WaitUntil : WaitAwaiter<WaitUntil> {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  WaitRequest Request() const { return {WaitKind::Until, 0, predicate}; }
};

// Identifies one started routine, for StopCoroutine.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
