#pragma once
// A navigation mesh built with Recast from a NavMeshBuildInput, and the queries agents and game
// code make on it. Built meshes are immutable and cached for the process, keyed by their input,
// so reloading a scene reuses its mesh. The scene's active mesh is the one agents walk on; it is
// dropped when the scene unloads (the cache keeps it). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

struct NavMeshHit {
  Vector3 position{0};
  Vector3 normal{0};  // Raycast: the boundary's normal at the hit
  float distance = 0;
  bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
  std::vector<Vector3> corners;  // start, turns, end
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

class NavMesh {
 public:
  // The mesh for `input`, built now or taken from the cache. Null, with a log line, when the
  // input is invalid or too large for its cell size.
  static std::shared_ptr<const NavMesh> Build(const NavMeshBuildInput& input);
  static int BuildCount();  // meshes actually built by this process
  static void ClearCache();

  // The mesh agents of the current scene use; null until a scene sets one.
  static void SetActive(std::shared_ptr<const NavMesh> mesh);
  static const NavMesh* Active();

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshBuildSettings& settings() const { return settings_; }
  int tileCount() const;
  int polygonCount() const;

  // The nearest point of the mesh within maxDistance of `source`.
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
  // Walks the surface from `from` towards `to`; true when a boundary stops it (hit says where).
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;
  // The straight path between the mesh points nearest to `from` and `to`; false when either is
  // off the mesh. A target that cannot be reached gives a Partial path to the nearest point.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

  // Every surface triangle, for debug drawing.
  using TriangleVisitor = std::function<void(const Vector3&, const Vector3&, const Vector3&)>;
  void ForEachTriangle(const TriangleVisitor& visit) const;

  // The Detour objects behind this mesh, for the navigation module's own code.
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  NavMesh();
  std::unique_ptr<Impl> impl_;
  NavMeshBuildSettings settings_;
};

}  // namespace engine
