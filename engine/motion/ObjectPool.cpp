/*
 * Reuses inactive instances instead of building new ones. Calls by name first fetch the current
 * scene's pools, then the named pool with its dead handles removed, so their loops can dereference
 * what is left. Whether an instance is free is not stored but read from its active flag, so
 * deactivating it by other means than Despawn frees it too.
 */
#include "engine/motion/ObjectPool.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

struct Pool {
  std::vector<Handle<GameObject>> instances;
};

struct Pools {
  std::map<std::string, Pool, std::less<>> byName;
  std::map<uint64_t, std::string> owner;  // instance id -> pool name
  int sceneLoad = -1;
};

// The pools of the current scene: emptied when another scene has been loaded since.
Pools& Current() {
  static Pools pools;
  if (pools.sceneLoad != SceneManager::LoadCount()) {
    pools.byName.clear();
    pools.owner.clear();
    pools.sceneLoad = SceneManager::LoadCount();
  }
  return pools;
}

// Drops instances destroyed by someone else.
Pool& PoolNamed(Pools& pools, std::string_view name) {
  auto it = pools.byName.find(name);
  if (it == pools.byName.end()) it = pools.byName.emplace(std::string(name), Pool{}).first;
  std::erase_if(it->second.instances, [](const Handle<GameObject>& h) { return !h; });
  return it->second;
}

GameObject* Make(Pools& pools, Pool& pool, std::string_view name, const Vector3& position,
                 const Quaternion& rotation) {
  GameObject* o = Instantiate(name, position, rotation);
  if (!o) return nullptr;
  pool.instances.emplace_back(o);
  // Despawn looks the id up here to tell pooled instances from other objects.
  pools.owner[o->id()] = std::string(name);
  return o;
}

}  // namespace

GameObject* ObjectPool::Spawn(std::string_view name, const Vector3& position,
                              const Quaternion& rotation) {
  Pools& pools = Current();
  Pool& pool = PoolNamed(pools, name);
  for (Handle<GameObject>& h : pool.instances) {
    GameObject* o = h.get();
    // A handle can still resolve for an object already marked destroyed, so an inactive one is not
    // enough.
    if (o->activeSelf() || o->IsDestroyed()) continue;
    // Placed before it is activated, so that code run by OnEnable sees the new pose.
    o->transform().SetPositionAndRotation(position, rotation);
    o->SetActive(true);
    return o;
  }
  return Make(pools, pool, name, position, rotation);
}

void ObjectPool::Despawn(GameObject* instance) {
  if (!instance) return;
  Pools& pools = Current();
  if (!pools.owner.contains(instance->id())) {
    Log::Warning("ObjectPool: '" + instance->Path() + "' was not spawned by a pool");
    return;
  }
  instance->SetActive(false);
}

void ObjectPool::Prewarm(std::string_view name, int count) {
  Pools& pools = Current();
  Pool& pool = PoolNamed(pools, name);
  // The count is a total that includes instances in use: with 3 in the pool, a count of 5 makes 2
  // more and a count of 2 makes none.
  for (int i = static_cast<int>(pool.instances.size()); i < count; ++i) {
    GameObject* o = Make(pools, pool, name, Vec3::zero, Quat::identity);
    if (!o) return;
    o->SetActive(false);
  }
}

int ObjectPool::Size(std::string_view name) {
  Pools& pools = Current();
  return static_cast<int>(PoolNamed(pools, name).instances.size());
}

int ObjectPool::Available(std::string_view name) {
  Pools& pools = Current();
  int n = 0;
  for (const Handle<GameObject>& h : PoolNamed(pools, name).instances)
    n += !h->activeSelf() && !h->IsDestroyed();
  return n;
}

}  // namespace engine
