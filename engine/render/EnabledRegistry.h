#pragma once
// The components of one type that are enabled on active objects, in the order they were enabled.
// Components add themselves in OnEnable and leave in OnDisable.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class EnabledRegistry {
 public:
  static void Add(T* c) {
    if (std::find(List().begin(), List().end(), c) == List().end()) List().push_back(c);
  }
  static void Remove(T* c) { std::erase(List(), c); }
  static T* First() { return List().empty() ? nullptr : List().front(); }
  static const std::vector<T*>& All() { return List(); }

 private:
  // Never destroyed: a scene torn down during static destruction still unregisters here.
  static std::vector<T*>& List() {
    static auto* list = new std::vector<T*>;
    return *list;
  }
};

}  // namespace engine
