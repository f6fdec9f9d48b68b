#pragma once
// A control's listener list (click, value changed), the editor-bound kind of event: listeners
// are plain callables added by the scene's builder or by code.
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) {
    auto snapshot = listeners_;  // a listener may rebind the control
    for (auto& f : snapshot) f(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
