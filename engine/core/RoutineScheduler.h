#pragma once
// Owns every running routine and delayed call of the process and resumes them once a frame,
// after Update. Entries belong to a component; they end with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerLife;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> current;
  WaitRequest wait;
  int64_t startFrame = 0;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

  RoutineId Start(Component& owner, Routine routine, std::string name = {});
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);

  // Delayed calls of registered operations; repeatRate > 0 repeats.
  void Invoke(Component& owner, std::string name, float delay, float repeatRate = 0);
  void CancelInvoke(const Component& owner, std::string_view name = {});
  bool IsInvoking(const Component& owner, std::string_view name = {}) const;

  // Resumes every routine whose wait is over and fires due calls. Called by the frame loop.
  void Tick();

  size_t RunningCount() const;
  void Clear();  // ends everything (process shutdown, tests)

 private:
  struct DelayedCall {
    Component* owner;
    std::weak_ptr<const void> ownerLife;
    std::string name;
    double due;
    float repeat;
    bool cancelled;
  };
  static bool Ready(const RoutineTask& task);
  void Resume(RoutineTask& task);
  void Compact();

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::vector<DelayedCall> calls_;
  uint64_t nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace engine
