/*
 * Starts one thread per job and keeps it in a process-wide list until a wait joins it.
 */
#include "engine/core/WorkAhead.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine::WorkAhead {
namespace {
struct Workers {
  std::mutex mutex;
  std::vector<std::thread> threads;
  ~Workers() { Wait(); }
  void Wait() {
    std::vector<std::thread> running;
    {
      // The lock covers just the swap, so a job that itself calls Run does not deadlock against
      // the joins.
      std::lock_guard lock(mutex);
      running.swap(threads);
    }
    for (std::thread& t : running) t.join();
  }
};
Workers& W() {
  static Workers workers;
  return workers;
}
}  // namespace

void Run(std::function<void()> job) {
  Workers& w = W();
  std::lock_guard lock(w.mutex);
  w.threads.emplace_back(std::move(job));
}

void Wait() {
  W().Wait();
}

}  // namespace engine::WorkAhead
