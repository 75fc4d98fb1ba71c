#pragma once
// Builds a tiled navigation mesh from ground boxes. It reads only what it is given, so a bake can
// run on a worker thread while the stage goes on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/render/Mesh.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// The walker every bake is made for, and the voxels it is made of.
struct NavMeshBuildSettings {
  float agentRadius = 0.2f;
  float agentHeight = 1.0f;
  float agentClimb = 0.3f;
  float agentSlope = 45.0f;
  float voxelSize = 0.05f;
  int tileSize = 64;
  // In voxels: smaller islands are dropped.
  int minRegionArea = 400;
  // Threads that build tiles side by side within one bake.
  int bakeThreads = 4;
};

// A baked mesh with the query that searches it.
class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  int tileCount() const { return tileCount_; }

 private:
  friend class NavMeshBaker;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int tileCount_ = 0;
};

class NavMeshBaker {
 public:
  struct Result {
    std::unique_ptr<NavMeshData> data;
    std::string error;
  };

  // Bakes the walkable surface of the boxes inside bounds. An empty mesh is no error: there is
  // simply nowhere to walk.
  static Result Bake(const std::vector<NavMeshBuildSource>& sources,
                     const NavMeshBuildSettings& settings, const engine::Bounds& bounds);
  // The triangles of the boxes, three indices each, wound so that the tops face up.
  static void Triangulate(const std::vector<NavMeshBuildSource>& sources, std::vector<float>& verts,
                          std::vector<int>& tris);
};

}  // namespace engine
