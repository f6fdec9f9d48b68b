#pragma once
// A static event: an ordered list of delegates. Duplicates are allowed; Remove takes away the
// last matching one. Raise calls the handlers present when it started, skips any removed during
// the raise, and never calls a handler whose target was destroyed (that is a missing Remove:
// reported through EventDiagnostics, then dropped).
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

struct EventDiagnostics {
  // Called once per stale handler found by a raise. The default logs the fault; debug builds
  // then abort so the missing Remove is found at once.
  using StaleHandler = void (*)();
  static StaleHandler onStaleHandler;
  static void DefaultStaleHandler();
};

template <typename D>
class Event;

template <typename... Args>
class Event<Delegate<Args...>> {
 public:
  using DelegateType = Delegate<Args...>;

  void Add(const DelegateType& d) { entries_.push_back({d, false}); }

  void Remove(const DelegateType& d) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (!entries_[i].removed && entries_[i].delegate == d) {
        entries_[i].removed = true;
        ++removedCount_;
        break;
      }
    }
    if (raiseDepth_ == 0) Compact();
  }

  Event& operator+=(const DelegateType& d) {
    Add(d);
    return *this;
  }
  Event& operator-=(const DelegateType& d) {
    Remove(d);
    return *this;
  }

  int Count() const { return static_cast<int>(entries_.size() - removedCount_); }
  bool HasSubscribers() const { return Count() > 0; }
  // Handlers that are member functions of T, so one listener's share of an event can be told.
  template <typename T>
  int CountBoundTo() const {
    int n = 0;
    for (auto& e : entries_) n += !e.removed && e.delegate.template IsBoundTo<T>();
    return n;
  }
  bool Contains(const DelegateType& d) const {
    for (auto& e : entries_)
      if (!e.removed && e.delegate == d) return true;
    return false;
  }
  void Clear() {
    if (raiseDepth_ > 0) {
      for (auto& e : entries_)
        if (!e.removed) e.removed = true, ++removedCount_;
    } else {
      entries_.clear();
      removedCount_ = 0;
    }
  }

  // Returns false (and calls nothing) when there are no subscribers.
  bool Raise(Args... args) {
    if (!HasSubscribers()) return false;
    ++raiseDepth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].removed) continue;
      if (entries_[i].delegate.IsStale()) {
        entries_[i].removed = true;
        ++removedCount_;
        EventDiagnostics::onStaleHandler();
        continue;
      }
      // Copy: a handler may add subscribers and so move the list.
      DelegateType d = entries_[i].delegate;
      d(static_cast<Args>(args)...);
    }
    if (--raiseDepth_ == 0) Compact();
    return true;
  }

 private:
  struct Entry {
    DelegateType delegate;
    bool removed;
  };
  void Compact() {
    if (removedCount_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r)
      if (!entries_[r].removed) entries_[w++] = entries_[r];
    entries_.resize(w);
    removedCount_ = 0;
  }

  std::vector<Entry> entries_;
  size_t removedCount_ = 0;
  int raiseDepth_ = 0;
};

// Adds or removes `owner`'s `method` as a handler of `event`: one table of subscriptions, walked
// with add true on enable and false on disable, keeps the two in step.
template <typename E, typename Owner, typename Method>
void SetHandler(E& event, Owner* owner, Method method, bool add) {
  const typename E::DelegateType handler(owner, method);
  if (add)
    event.Add(handler);
  else
    event.Remove(handler);
}

}  // namespace engine
