/*
 * Connects the physics world to the frame loop, stepping it on each fixed step and returning it to
 * default settings on unload, on quit and when a ScopedPhysics ends.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsSystem::FixedStep(float dt) {
  PhysicsWorld::Instance().Step(dt);
}
void PhysicsSystem::SceneUnloaded() {
  PhysicsWorld& world = PhysicsWorld::Instance();
  // Clearing first leaves no records for ResetIgnores to mark for a rebuild.
  world.Clear();
  world.ResetIgnores();
  world.SetGravity(btVector3(0, -9.81f, 0));
  Physics::queriesHitTriggers = true;
}
void PhysicsSystem::Quit() {
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.Clear();
  world.ResetIgnores();
  world.SetGravity(btVector3(0, -9.81f, 0));
  Physics::queriesHitTriggers = true;
}

ScopedPhysics::ScopedPhysics() {
  Runtime::Instance().AddSystem(&system_);
}
ScopedPhysics::~ScopedPhysics() {
  // The system leaves the frame loop before its member is destroyed.
  Runtime::Instance().RemoveSystem(&system_);
  PhysicsWorld& world = PhysicsWorld::Instance();
  world.Clear();
  world.ResetIgnores();
  world.SetGravity(btVector3(0, -9.81f, 0));
  Physics::queriesHitTriggers = true;
}

}  // namespace engine
