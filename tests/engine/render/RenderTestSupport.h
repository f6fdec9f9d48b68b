/*
 * Puts a render system into the engine's frame loop for the length of a scope and builds cameras
 * and mesh objects for the scene. A frame run by the test then plans and draws them through the
 * real renderer, whose results are read through the scoped object.
 */
#pragma once
// Helpers for renderer tests: the render system installed in the frame loop for one test, and
// one-line scene objects.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace render_test {

class ScopedRenderSystem {
 public:
  ScopedRenderSystem() { engine::Runtime::Instance().AddSystem(&system_); }
  // The runtime was given the address of the member, so it has to let go of it here, before the
  // member is destroyed.
  ~ScopedRenderSystem() { engine::Runtime::Instance().RemoveSystem(&system_); }
  engine::RenderSystem& operator*() { return system_; }
  engine::RenderSystem* operator->() { return &system_; }

 private:
  engine::RenderSystem system_;
};

// A higher depth wins when several cameras are active: one at 5 renders in place of one at 0.
inline engine::Camera* MakeCamera(const char* name, engine::Vector3 position, float depth = 0) {
  auto* o = engine::GameObject::Create(name);
  o->transform().SetPosition(position);
  auto* c = o->AddComponent<engine::Camera>();
  c->depth = depth;
  return c;
}

inline engine::MeshRenderer* MakeRenderer(const char* name, engine::Vector3 position,
                                          engine::MaterialRef material, bool isStatic = false,
                                          engine::MeshRef mesh = engine::Meshes::Box()) {
  auto* o = engine::GameObject::Create(name);
  o->transform().SetPosition(position);
  // The object is placed before the renderer is added, while isStatic is set just after, so the
  // component cannot read that flag while it is being added.
  auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  r->isStatic = isStatic;
  return r;
}

}  // namespace render_test
