#pragma once
// Counts the heap allocations of a benchmark process, to show that steady frames make none.
// Include it from exactly one file of a benchmark executable: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocationCount{0};

// Allocations made since it was constructed.
class AllocationsSince {
 public:
  AllocationsSince() : start_(allocationCount.load(std::memory_order_relaxed)) {}
  long long count() const { return allocationCount.load(std::memory_order_relaxed) - start_; }

 private:
  long long start_;
};
}  // namespace bench

// malloc-backed on purpose; GCC cannot see that these new and delete pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
