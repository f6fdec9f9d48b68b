/*
 * Keeps an object's active state, tag and components, and reports changes to the owning scene,
 * which refreshes the hooks. Activity is cached per object and pushed down the tree whenever a
 * flag or a parent changes, so reading it needs no walk up the parents.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = Scene::Current();
  if (!scene) {
    Log::Error("GameObject::Create without a current scene");
    return nullptr;
  }
  return scene->CreateObject(std::move(name), parent);
}

GameObject::GameObject(Scene& scene, std::string name, uint64_t id)
    : scene_(scene), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() {
  // Handles to this object must read null before its components are destroyed, since their
  // destructors may still look at it.
  EndLife();
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  activeSelf_ = value;
  UpdateHierarchyActive();
  scene_.RefreshActivation(*this);
}

void GameObject::UpdateHierarchyActive() {
  Transform* p = transform_.parent();
  // The parent's cached flag is read, so parents must be updated before children; the recursion
  // below keeps that order.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  for (Transform* c : transform_.children()) c->gameObject().UpdateHierarchyActive();
}

void GameObject::OnParentChanged() {
  bool before = activeInHierarchy_;
  UpdateHierarchyActive();
  // Moving between two active parents changes nothing, so no refresh is sent.
  if (before != activeInHierarchy_) scene_.RefreshActivation(*this);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hookMask) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->hookMask_ = hookMask;
  // Owner, mask and list entry are all in place before the scene sees the component, because the
  // refresh may run its hooks at once.
  components_.push_back(std::move(c));
  scene_.RegisterHooks(*raw);
  scene_.RefreshComponent(*raw);
}

bool GameObject::SendMessage(std::string_view name) {
  bool any = false;
  // Indexing with a fresh size each turn survives an operation that adds components and so moves
  // the list.
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->CallOperation(name);
  return any;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Scene* s = Scene::Current();
  return s ? s->Find(nameOrPath) : nullptr;
}

void GameObject::SetTag(std::string tag) {
  tag_ = std::move(tag);
  scene_.TagChanged(*this);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Scene* s = Scene::Current();
  return s ? s->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  Scene* s = Scene::Current();
  return s ? s->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
