#pragma once
// A named node of a scene: tag, layer (0-31), a Transform, an active flag and an ordered list of
// components. Active in hierarchy = active itself and every parent. Objects are created in the
// current scene and removed with Destroy (deferred to the end of the frame).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

namespace engine {

inline constexpr std::string_view kUntagged = "Untagged";  // the tag of an object given none

class Component;
class Scene;

class GameObject : public Lifetime {
 public:
  // Creates an object in the current scene, under `parent` when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  GameObject(Scene& scene, std::string name, uint64_t id);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  uint64_t id() const { return id_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  // Runs Awake / OnEnable (or OnDisable) of the affected components at once.
  void SetActive(bool value);

  bool IsDestroyed() const { return destroyed_; }
  std::string Path() const;  // "Canvas/MainMenu/Play"

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c), Component::HookMaskOf<T>());
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Searches this object, then its descendants depth first.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (Transform* c : transform_.children())
      c->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the registered operation `name` on every component that has one; false if none did.
  bool SendMessage(std::string_view name);

  // Scene-wide look-ups in the current scene. Find takes a name or a full path; only objects
  // active in hierarchy are found, as game code expects.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c, uint8_t hookMask);
  void OnParentChanged();
  void UpdateHierarchyActive();

  Scene& scene_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  uint64_t id_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool buildPending_ = false;  // created inside an open build batch: hooks wait for its end
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
