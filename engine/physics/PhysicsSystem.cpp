#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSystem::FixedStep(float dt) {
  PhysicsWorld::Instance().Step(dt);
}
void PhysicsSystem::SceneUnloaded() {
  PhysicsWorld::Instance().Clear();
}
void PhysicsSystem::Quit() {
  PhysicsWorld::Instance().Clear();
}

ScopedPhysics::ScopedPhysics() {
  Runtime::Instance().AddSystem(&system_);
}
ScopedPhysics::~ScopedPhysics() {
  Runtime::Instance().RemoveSystem(&system_);
  PhysicsWorld::Instance().Clear();
}

}  // namespace engine
