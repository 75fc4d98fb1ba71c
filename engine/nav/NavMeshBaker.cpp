/*
 * Bakes a set of boxes into a tiled Detour navigation mesh. Bake derives the Recast settings, has
 * Triangulate turn the boxes into triangles, marks those flat enough to walk on, and lets several
 * threads run BuildTile on the tiles the boxes reach. The threads share the triangles read-only
 * and each tile has its own result slot, so no lock is needed; the mesh itself is filled by the
 * calling thread after they have joined. A tile without a result is skipped, while a mesh or query
 * that cannot be set up ends the bake with an error and no data.
 */
#include "engine/nav/NavMeshBaker.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {

namespace {

constexpr int kMaxPolysPerTile = 1 << 10;
// Size of the node pool for one search. Detour ends a search that uses it up with the best partial
// route so far.
constexpr int kQueryNodes = 2048;
constexpr unsigned short kWalkFlag = 1;

// Recast's own objects, freed by its own functions.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The corner of a box of half size h: bit 0 picks x, bit 1 y, bit 2 z.
engine::Vec3 Corner(const engine::Vec3& h, int bits) {
  // For example, bits 5 gives +x, -y, +z.
  return {(bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z};
}

// Holds references, so the vectors must outlive the threads and stay unchanged while they run.
struct TileInput {
  const std::vector<float>& verts;
  const std::vector<int>& tris;
  const std::vector<unsigned char>& areas;
};

// One tile's polygons, or none when nothing walkable lies in it.
bool BuildTile(rcContext& ctx, const rcConfig& base, const TileInput& input, int tx, int ty,
               unsigned char*& data, int& dataSize, const NavMeshBuildSettings& settings) {
  // A copy, because the bounds and size below differ by tile while base is shared between threads.
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Each tile is built with a margin of its neighbours' ground, so that erosion and edges agree
  // across the seam. With 64 cells of 0.25 and a border of 5 cells, a tile is 16 wide and the
  // border 1.25, so tile 1 covers 14.75 to 33.25, which is 74 cells.
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(ty) * tileWorld - border;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return false;
  }
  const int vertCount = static_cast<int>(input.verts.size() / 3);
  const int triCount = static_cast<int>(input.tris.size() / 3);
  if (!rcRasterizeTriangles(&ctx, input.verts.data(), vertCount, input.tris.data(),
                            input.areas.data(), triCount, *solid, cfg.walkableClimb)) {
    return false;
  }
  // Bumps low enough to climb become walkable first; then spans at drops and spans without
  // headroom are taken away, so a bump under a low ceiling still ends up unwalkable.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return false;
  }
  // The compact field holds what the later steps need. Freeing this one early lowers the peak
  // memory, which counts when several threads build at once.
  solid.reset();
  if (compact->spanCount == 0) return false;
  // Pulls the walkable area back from walls and drops by the agent's radius, so that the mesh
  // describes where its centre may go. It has to precede the regions, which are cut from what
  // remains.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return false;
  // rcBuildRegions needs this distance field.
  if (!rcBuildDistanceField(&ctx, *compact)) return false;
  if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return false;
  }
  std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return false;
  }
  if (contours->nconts == 0) return false;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    return false;
  }
  if (polys->npolys == 0) return false;
  for (int i = 0; i < polys->npolys; ++i) {
    // The flag is set before the area is overwritten; the other way round, the comparison would
    // miss and leave the polygon without a flag. Detour's default filter passes no polygon whose
    // flags are 0.
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
  }

  dtNavMeshCreateParams params;
  // Zero also stands for "none" in the fields not set below, such as the off-mesh connections.
  std::memset(&params, 0, sizeof(params));
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike their namesakes in cfg, which count cells.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  // Recast has already taken the border off these bounds, so they are the tile's own: 16 to 32 in
  // the example above, not 14.75 to 33.25.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Detour allocates the buffer, and the caller must hand it to a mesh or release it with dtFree.
  return dtCreateNavMeshData(&params, &data, &dataSize);
}

}  // namespace

// Either allocation may give null, which Bake checks before use.
NavMeshData::NavMeshData() : mesh_(dtAllocNavMesh()), query_(dtAllocNavMeshQuery()) {}

NavMeshData::~NavMeshData() {
  // The query goes first because it refers to the mesh.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

void NavMeshBaker::Triangulate(const std::vector<NavMeshBuildSource>& sources,
                               std::vector<float>& verts, std::vector<int>& tris) {
  // Each face by its corner bits, and the axis bit that points out of it.
  static constexpr std::array<std::array<int, 4>, 6> kFaces{
      {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}}};
  verts.clear();
  tris.clear();
  for (const NavMeshBuildSource& source : sources) {
    const engine::Vec3 half = source.size * 0.5f;
    // Index of this box's first vertex: 0 for the first box, 8 for the second. Each box adds 8
    // vertices and 12 triangles.
    const int base = static_cast<int>(verts.size() / 3);
    std::array<engine::Vec3, 8> world;
    for (int bits = 0; bits < 8; ++bits) {
      world[static_cast<std::size_t>(bits)] =
          engine::Vec3(source.transform * engine::Vec4(Corner(half, bits), 1.0f));
      verts.insert(verts.end(), {world[static_cast<std::size_t>(bits)].x,
                                 world[static_cast<std::size_t>(bits)].y,
                                 world[static_cast<std::size_t>(bits)].z});
    }
    const engine::Vec3 centre = engine::Vec3(source.transform * engine::Vec4(0, 0, 0, 1));
    for (const auto& face : kFaces) {
      const engine::Vec3& a = world[static_cast<std::size_t>(face[0])];
      const engine::Vec3& b = world[static_cast<std::size_t>(face[1])];
      const engine::Vec3& c = world[static_cast<std::size_t>(face[2])];
      const engine::Vec3& d = world[static_cast<std::size_t>(face[3])];
      // Recast takes cross(b - a, c - a) as a triangle's normal; it must point out of the box.
      const engine::Vec3 out = (a + b + c + d) * 0.25f - centre;
      // Winding decides which way a face looks to the slope test, and a mirroring transform
      // reverses it, so it is checked for each face. On an untransformed box the face 0, 4, 5, 1
      // is the bottom, yet its cross product points up, so it is flipped.
      const bool keep = glm::dot(glm::cross(b - a, c - a), out) >= 0.0f;
      const std::array<int, 4> q{base + face[0], base + face[1], base + face[2], base + face[3]};
      if (keep) {
        tris.insert(tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
      } else {
        tris.insert(tris.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
      }
    }
  }
}

NavMeshBaker::Result NavMeshBaker::Bake(const std::vector<NavMeshBuildSource>& sources,
                                        const NavMeshBuildSettings& settings,
                                        const engine::Bounds& bounds) {
  Result result;
  auto data = std::make_unique<NavMeshData>();
  if (!data->mesh_ || !data->query_) {
    result.error = "out of memory for the navigation mesh";
    return result;
  }

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = settings.voxelSize;
  // Heights are sampled twice as finely as the ground plan.
  cfg.ch = settings.voxelSize * 0.5f;
  cfg.walkableSlopeAngle = settings.agentSlope;
  // Height and radius round up and climb rounds down, so rounding never grants the agent more room
  // than it was set to need. With a voxel size of 0.25, height 1.8 becomes 15 cells, climb 0.4
  // becomes 3 and radius 0.6 becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  // 12 world units expressed in cells, so 48 at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = settings.minRegionArea;
  cfg.mergeRegionArea = 400;
  // The most vertices Detour accepts in a polygon; a larger value would make the creation of tile
  // data fail.
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = settings.tileSize;
  // Wider than the radius, so that erosion starting at the padded edge does not reach the tile
  // proper.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, &bounds.min.x);
  rcVcopy(cfg.bmax, &bounds.max.x);
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  // Rounded up so that a partly filled last tile counts: 100 units over tiles of 16 give 7.
  const int tilesX = static_cast<int>(std::ceil((bounds.max.x - bounds.min.x) / tileWorld));
  const int tilesZ = static_cast<int>(std::ceil((bounds.max.z - bounds.min.z) / tileWorld));

  dtNavMeshParams meshParams;
  std::memset(&meshParams, 0, sizeof(meshParams));
  rcVcopy(meshParams.orig, cfg.bmin);
  meshParams.tileWidth = tileWorld;
  meshParams.tileHeight = tileWorld;
  meshParams.maxTiles = static_cast<int>(dtNextPow2(static_cast<unsigned>(tilesX * tilesZ)));
  meshParams.maxPolys = kMaxPolysPerTile;
  // Detour packs tile and polygon indices into one reference and refuses sizes that leave too few
  // bits, so a very large volume with small tiles can fail here.
  if (dtStatusFailed(data->mesh_->init(&meshParams))) {
    result.error = "the navigation mesh could not be set up for " + std::to_string(tilesX) + " x " +
                   std::to_string(tilesZ) + " tiles";
    return result;
  }

  std::vector<float> verts;
  std::vector<int> tris;
  Triangulate(sources, verts, tris);
  // Area 0 is unwalkable in Recast. Triangles too steep to be marked keep it, but are still
  // rasterised and so act as obstacles.
  std::vector<unsigned char> areas(tris.size() / 3, 0);
  rcContext ctx(false);
  if (!tris.empty()) {
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                            static_cast<int>(verts.size() / 3), tris.data(),
                            static_cast<int>(tris.size() / 3), areas.data());
    // Only the tiles the boxes reach, within the baked volume.
    float gmin[3];
    float gmax[3];
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), gmin, gmax);
    const auto tileOf = [&](float coordinate, float origin, int count) {
      // Clamped because boxes may stick out of the volume: with tiles of 16 and origin 0, 40 falls
      // in tile 2 and -5 in tile 0.
      return std::clamp(static_cast<int>(std::floor((coordinate - origin) / tileWorld)), 0,
                        count - 1);
    };
    // Without this test, boxes wholly outside the volume would be clamped onto an edge tile and
    // have it built for nothing.
    const bool inside = gmax[0] >= cfg.bmin[0] && gmin[0] <= cfg.bmax[0] &&
                        gmax[2] >= cfg.bmin[2] && gmin[2] <= cfg.bmax[2] &&
                        gmax[1] >= cfg.bmin[1] && gmin[1] <= cfg.bmax[1];
    if (inside) {
      const TileInput input{verts, tris, areas};
      struct Built {
        int x = 0;
        int y = 0;
        unsigned char* data = nullptr;
        int size = 0;
      };
      std::vector<Built> built;
      for (int ty = tileOf(gmin[2], cfg.bmin[2], tilesZ);
           ty <= tileOf(gmax[2], cfg.bmin[2], tilesZ); ++ty) {
        for (int tx = tileOf(gmin[0], cfg.bmin[0], tilesX);
             tx <= tileOf(gmax[0], cfg.bmin[0], tilesX); ++tx) {
          built.push_back({tx, ty});
        }
      }
      // Tiles are independent: several threads build them, each with its own context, and the
      // mesh takes them in one at a time afterwards.
      std::atomic<std::size_t> next{0};
      const auto work = [&] {
        rcContext own(false);
        // The atomic increment gives each index to one thread, so no two write the same entry. The
        // vector must not grow while they run.
        for (std::size_t i = next++; i < built.size(); i = next++) {
          if (!BuildTile(own, cfg, input, built[i].x, built[i].y, built[i].data, built[i].size,
                         settings)) {
            built[i].data = nullptr;
          }
        }
      };
      // The calling thread works too, so it is left out of the count: 4 threads and 10 tiles give
      // 3 helpers, 4 threads and 2 tiles give 1. The outer maximum keeps the unsigned subtraction
      // from wrapping below zero.
      const std::size_t helpers =
          std::max<std::size_t>(
              std::min<std::size_t>(static_cast<std::size_t>(std::max(settings.bakeThreads, 1)),
                                    built.size()),
              1) -
          1;
      std::vector<std::thread> threads;
      threads.reserve(helpers);
      for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
      work();
      // All must finish before the results are read, and before the locals they hold by reference
      // go away.
      for (std::thread& thread : threads) thread.join();
      for (const Built& tile : built) {
        if (!tile.data) continue;
        // With this flag the mesh owns the buffer once the tile is added; after a failure it is
        // still ours to free.
        if (dtStatusFailed(
                data->mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
          dtFree(tile.data);
          continue;
        }
        ++data->tileCount_;
      }
    }
  }
  // Also done when no tile was added, so a bake without walkable ground yields an empty mesh and
  // not an error.
  if (dtStatusFailed(data->query_->init(data->mesh_, kQueryNodes))) {
    result.error = "the navigation query could not be set up";
    return result;
  }
  result.data = std::move(data);
  return result;
}

}  // namespace engine
