#pragma once
// A scene owns its game objects (in creation order, which is also the update order) and runs
// their hooks. Objects made inside a build batch (a scene builder, a template) get their Awake
// and OnEnable when the batch ends, so builders can wire fields first, as an editor would.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();  // unloads what is left
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene new objects go into and look-ups search.
  static Scene* Current();
  static void SetCurrent(Scene* scene);

  const std::string& name() const { return name_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);

  // Look-ups over objects active in hierarchy unless said otherwise.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  std::vector<GameObject*> Roots() const;
  // Every live object in creation order (inactive ones included).
  size_t ObjectCount() const { return objects_.size(); }
  GameObject* ObjectAt(size_t i) const { return objects_[i].get(); }

  // Removes the object and its children at the end of the frame (or after `delay` seconds of
  // scaled time). It counts as destroyed (inactive, not found) from the call on.
  void Destroy(GameObject& object, float delay = 0);

  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Frame passes, called by the frame loop.
  void RunPendingStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  void ApplicationQuitAll();
  void FlushDestroyed();  // due delayed destroys, then every marked object
  void UnloadAll();       // disables every object, then destroys them all

  // Brings every component of `object`'s subtree in line with its active and enabled state.
  void RefreshActivation(GameObject& object);
  void RefreshComponent(Component& c);
  void RefreshObject(GameObject& object);  // its own components only

 private:
  friend class GameObject;
  friend class Component;
  void MarkDestroyed(GameObject& object);
  void RegisterHooks(Component& c);
  void InsertInOrder(std::vector<Component*>& list, Component* c);
  void MergePendingHooks();
  template <typename Hook>
  void RunHook(std::vector<Component*>& list, Hook hook);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
  void TagChanged(GameObject& object);
  template <typename Visit>
  void VisitWithTag(std::string_view tag, Visit&& visit) const;

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The objects with a tag other than "Untagged", in creation order: tag look-ups run every
  // frame and only a few objects carry one.
  std::vector<GameObject*> tagged_;
  std::vector<Component*> pendingStart_;
  // Components that override each per-frame hook, in object creation order then attach order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> pendingHooks_;  // attached while a pass was running
  int passDepth_ = 0;
  uint64_t nextAttachOrder_ = 1;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Component*> destroyedComponents_;
  bool anyMarked_ = false;
  int buildDepth_ = 0;
  size_t buildStart_ = 0;
  uint64_t nextId_ = 1;
  bool unloading_ = false;
};

}  // namespace engine
