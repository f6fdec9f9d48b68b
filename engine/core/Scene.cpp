/*
 * Owns a scene's game objects and decides when the hooks of their components run. RefreshComponent
 * turns changes of active state into Awake, OnEnable and OnDisable, RunPendingStarts gives Start,
 * and the update passes walk lists sorted by object id. Destroy only marks or schedules;
 * FlushDestroyed later takes the marked objects out of the scene's lists and frees them. Hooks may
 * call back into the scene, so state flags are set before the hook they guard, and loops that run
 * hooks go by index.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* current = nullptr;
}

Scene* Scene::Current() {
  return current;
}
void Scene::SetCurrent(Scene* scene) {
  current = scene;
}

Scene::Scene(std::string name) : name_(std::move(name)) {
  // The first scene made becomes current; while it stays so, a later one needs SetCurrent.
  if (!current) current = this;
}

Scene::~Scene() {
  UnloadAll();
  if (current == this) current = nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  // Ids rise with creation, so id order is creation order. The tag list and the hook lists are
  // sorted by it.
  auto obj = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject* raw = obj.get();
  // Set before components can be added, so that RefreshComponent holds back their hooks until
  // EndBuild.
  raw->buildPending_ = buildDepth_ > 0;
  objects_.push_back(std::move(obj));
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

// A plain name matches at any depth, but a path must begin at a root. For "A/B" the object must be
// named B and its parent A, and that parent must have no parent itself.
static bool PathMatches(const GameObject& o, std::string_view nameOrPath) {
  if (nameOrPath.find('/') == std::string_view::npos) return o.name() == nameOrPath;
  // Compare the path from the end without building strings.
  const Transform* t = &o.transform();
  std::string_view rest = nameOrPath;
  while (t) {
    size_t slash = rest.rfind('/');
    std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    if (t->gameObject().name() != last) return false;
    if (slash == std::string_view::npos) return t->parent() == nullptr;
    rest = rest.substr(0, slash);
    t = t->parent();
  }
  return false;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && PathMatches(*o, nameOrPath)) return o.get();
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && PathMatches(*o, nameOrPath)) return o.get();
  return nullptr;
}

// Calls visit(object) for the objects active in hierarchy carrying `tag`, in creation order,
// until it returns false.
template <typename Visit>
void Scene::VisitWithTag(std::string_view tag, Visit&& visit) const {
  auto check = [&](GameObject* o) {
    // Gives true for an object that does not match, so only a false from visit ends the walk.
    return !(o->activeInHierarchy() && o->tag() == tag) || visit(o);
  };
  // tagged_ leaves out objects whose tag is kUntagged, so a search for that tag has to scan all
  // objects.
  if (tag == kUntagged) {
    for (auto& o : objects_)
      if (!check(o.get())) return;
    return;
  }
  for (GameObject* o : tagged_)
    if (!check(o)) return;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitWithTag(tag, [&](GameObject* o) {
    found = o;
    return false;
  });
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitWithTag(tag, [&](GameObject* o) {
    out.push_back(o);
    return true;
  });
  return out;
}

void Scene::TagChanged(GameObject& object) {
  // The list is sorted by id, so a binary search finds both whether the object is listed and where
  // it belongs. A change from one real tag to another leaves the list as it is.
  auto at = std::lower_bound(tagged_.begin(), tagged_.end(), object.id(),
                             [](const GameObject* o, uint64_t id) { return o->id() < id; });
  const bool listed = at != tagged_.end() && *at == &object;
  const bool tagged = object.tag() != kUntagged;
  if (tagged && !listed) tagged_.insert(at, &object);
  if (!tagged && listed) tagged_.erase(at);
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
  return out;
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
  // Parents come before their children, so RefreshActivation serves a parent's components first.
  out.push_back(&object);
  for (Transform* c : object.transform().children()) CollectSubtree(c->gameObject(), out);
}

// Compares the state the component should have with what it was last told and calls hooks only for
// the difference, so a repeated call without a change runs none. Awake needs only an active
// object: a disabled component gets it too, but neither OnEnable nor a place in the Start queue.
void Scene::RefreshComponent(Component& c) {
  GameObject& go = *c.owner_;
  if (go.buildPending_ || c.destroyed_ || go.destroyed_) return;
  if (go.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Re-read the state: Awake may have changed it.
  bool want = go.activeInHierarchy_ && !go.destroyed_ && c.enabled_ && !c.destroyed_;
  if (want && !c.enableNotified_) {
    c.enableNotified_ = true;
    if (!c.started_ && !c.startQueued_) {
      // Prevents a second entry when the component is disabled and enabled again before its Start
      // has run.
      c.startQueued_ = true;
      pendingStart_.push_back(&c);
    }
    c.OnEnable();
  } else if (!want && c.enableNotified_) {
    c.enableNotified_ = false;
    c.OnDisable();
  }
  // Deactivating the object (not only disabling the component) ends its routines.
  if (!go.activeInHierarchy_) RoutineScheduler::Instance().StopAll(c);
}

void Scene::RefreshObject(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) RefreshComponent(*object.components_[i]);
}

void Scene::RefreshActivation(GameObject& object) {
  std::vector<GameObject*> subtree;
  // The tree is collected before any hook runs, since hooks may add or move children while the
  // list is walked.
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) RefreshObject(*o);
}

void Scene::BeginBuild() {
  // Only the outermost build notes where its objects begin; templates instantiated inside it join
  // the same batch.
  if (buildDepth_++ == 0) buildStart_ = objects_.size();
}

void Scene::EndBuild() {
  // A call without a matching BeginBuild does nothing, and a nested one leaves the hooks to the
  // outermost.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Fixed before the hooks run, as objects they create are not part of this batch. A hook that
  // starts a new build overwrites buildStart_, which the loop below has by then already read.
  const size_t end = objects_.size();
  // The whole batch is released before the first hook, so a hook that activates another object of
  // the batch is not ignored.
  for (size_t i = buildStart_; i < end; ++i) objects_[i]->buildPending_ = false;
  for (size_t i = buildStart_; i < end && i < objects_.size(); ++i) RefreshObject(*objects_[i]);
}

void Scene::RunPendingStarts() {
  // The size is read again each time, so a Start queued by another Start runs in the same call.
  // Served entries become null to keep indices steady, and those of inactive or disabled
  // components stay queued until they can run.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (c->destroyed_ || c->started_) {
      pendingStart_[i] = nullptr;
      continue;
    }
    if (c->isActiveAndEnabled()) {
      c->started_ = true;
      pendingStart_[i] = nullptr;
      c->Start();
    }
  }
  std::erase(pendingStart_, nullptr);
}

// Sorts by object id, then by attach order within the object: object 3 with attach order 9 comes
// before object 5 with attach order 2. A component that sorts last is appended without a search.
void Scene::InsertInOrder(std::vector<Component*>& list, Component* c) {
  auto HookOrderLess = [](const Component* a, const Component* b) {
    uint64_t ia = a->gameObject().id(), ib = b->gameObject().id();
    return ia != ib ? ia < ib : a->attachOrder_ < b->attachOrder_;
  };
  if (list.empty() || HookOrderLess(list.back(), c)) {
    list.push_back(c);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), c, HookOrderLess), c);
}

void Scene::RegisterHooks(Component& c) {
  // Taken now even when the insertion is put off, so the later merge gives the order of
  // attachment.
  c.attachOrder_ = nextAttachOrder_++;
  if (passDepth_ > 0) {
    pendingHooks_.push_back(&c);  // keeps the running pass's indices valid
    return;
  }
  if (c.hookMask_ & kHookFixedUpdate) InsertInOrder(fixedUpdaters_, &c);
  if (c.hookMask_ & kHookUpdate) InsertInOrder(updaters_, &c);
  if (c.hookMask_ & kHookLateUpdate) InsertInOrder(lateUpdaters_, &c);
}

void Scene::MergePendingHooks() {
  if (passDepth_ > 0 || pendingHooks_.empty()) return;
  auto pending = std::move(pendingHooks_);
  pendingHooks_.clear();
  for (Component* c : pending) {
    if (c->hookMask_ & kHookFixedUpdate) InsertInOrder(fixedUpdaters_, c);
    if (c->hookMask_ & kHookUpdate) InsertInOrder(updaters_, c);
    if (c->hookMask_ & kHookLateUpdate) InsertInOrder(lateUpdaters_, c);
  }
}

// Hooks may create objects (their components join after the pass and first run next frame) and
// destroy them (only marked until the end of the frame), so the list stays valid while it runs.
template <typename Hook>
void Scene::RunHook(std::vector<Component*>& list, Hook hook) {
  ++passDepth_;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // Tested just before each call, because an earlier hook of the same pass may have disabled,
    // deactivated or destroyed this component.
    if (!c->enabled_ || !c->started_ || c->destroyed_) continue;
    const GameObject* go = c->owner_;
    if (!go->activeInHierarchy_ || go->destroyed_) continue;
    hook(c);
  }
  --passDepth_;
  MergePendingHooks();
}

void Scene::FixedUpdateAll() {
  RunHook(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
}
void Scene::UpdateAll() {
  RunHook(updaters_, [](Component* c) { c->Update(); });
}
void Scene::LateUpdateAll() {
  RunHook(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
}

void Scene::ApplicationQuitAll() {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    // Disabled and inactive components are told too, provided they have had Awake.
    for (size_t k = 0; k < go->components_.size(); ++k)
      if (go->components_[k]->awoken_) go->components_[k]->OnApplicationQuit();
  }
}

void Scene::Destroy(GameObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0) {
    // The delay is in game time, and the object stays fully alive until FlushDestroyed finds it
    // due.
    delayedDestroys_.push_back({&object, Time::timeDouble() + delay});
    return;
  }
  MarkDestroyed(object);
}

void Scene::MarkDestroyed(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Children are marked along with their parent; FlushDestroyed counts on this when it unlinks
  // only from parents that survive.
  for (GameObject* o : subtree) o->destroyed_ = true;
  anyMarked_ = true;
}

void Scene::FlushDestroyed() {
  const double now = Time::timeDouble();
  for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
    auto& d = delayedDestroys_[i];
    // The tolerance lets a sum of frame times that falls just short of the due time count as
    // reached. Handled entries get a due time of -1 and are erased after the loop.
    if (d.due <= now + 1e-6) {
      if (GameObject* o = d.object.get()) MarkDestroyed(*o);
      d.due = -1;
    } else if (!d.object) {
      d.due = -1;
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });

  // Lone components.
  for (size_t i = 0; i < destroyedComponents_.size(); ++i) {
    Component* c = destroyedComponents_[i];
    if (c->owner_->destroyed_) continue;  // goes with its object below
    // OnDisable goes only to a component that was told OnEnable, and OnDestroy only to one that
    // had Awake.
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    RoutineScheduler::Instance().StopAll(*c);
    RoutineScheduler::Instance().CancelInvoke(*c);
    // The scene's lists hold raw pointers, so they must drop this one before the owner's list
    // frees the component below.
    std::erase(pendingStart_, c);
    for (auto* hooks : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &pendingHooks_})
      std::erase(*hooks, c);
    auto& list = c->owner_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  destroyedComponents_.clear();

  // Objects: OnDisable of all of them, then OnDestroy; hooks that destroy more are served too.
  for (int round = 0; anyMarked_ && round < 64; ++round) {
    anyMarked_ = false;
    std::vector<GameObject*> marked;
    for (auto& o : objects_)
      if (o->destroyed_) marked.push_back(o.get());
    for (GameObject* o : marked)
      for (size_t k = 0; k < o->components_.size(); ++k) {
        Component* c = o->components_[k].get();
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          c->OnDisable();
        }
      }
    for (GameObject* o : marked)
      for (size_t k = 0; k < o->components_.size(); ++k) {
        Component* c = o->components_[k].get();
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        // Comes after OnDestroy so that routines and delayed calls started by that hook end too.
        RoutineScheduler::Instance().StopAll(*c);
        RoutineScheduler::Instance().CancelInvoke(*c);
      }
    // pendingStart_ can hold nulls that RunPendingStarts has not erased yet.
    auto gone = [](Component* c) { return c && c->owner_->destroyed_; };
    std::erase_if(pendingStart_, gone);
    for (auto* hooks : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &pendingHooks_})
      std::erase_if(*hooks, gone);
    for (GameObject* o : marked) {
      Transform& t = o->transform();
      Transform* p = t.parent();
      // A surviving parent must drop the child or it would keep a pointer to a freed transform; a
      // parent that goes as well needs no unlinking.
      if (p && !p->gameObject().destroyed_) std::erase(p->children_, &t);
    }
    // Has to come before objects_ is erased, because the test reads the object's own flag.
    std::erase_if(tagged_, [](const GameObject* o) { return o->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
}

// Marks every object and lets FlushDestroyed run the last hooks, so components go through
// OnDisable and OnDestroy as in ordinary removal. Delayed destroys are dropped first because all
// their objects go now.
void Scene::UnloadAll() {
  unloading_ = true;
  for (auto& o : objects_) o->destroyed_ = true;
  anyMarked_ = !objects_.empty();
  delayedDestroys_.clear();
  FlushDestroyed();
  tagged_.clear();
  objects_.clear();
  pendingStart_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  pendingHooks_.clear();
  unloading_ = false;
}

}  // namespace engine
