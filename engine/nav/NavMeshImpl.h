#pragma once
// Private to the navigation module (and its benchmark): the Detour objects behind a NavMesh.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace engine {

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // shared by every query on the main thread
  dtQueryFilter filter;

  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Builds the tiles of `input` with Recast (in parallel) into a Detour mesh; null with `error`
// set when it cannot.
dtNavMesh* BuildDetourNavMesh(const NavMeshBuildInput& input, std::string& error);

}  // namespace engine
