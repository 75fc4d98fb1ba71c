#pragma once
// Draws a mesh bent by bones: nodes of the scene whose poses move the vertices they weigh on.
// Each bone comes with its inverse bind matrix, which takes a point of the mesh (in this node's
// space at the time of binding) into the bone's space; per frame the bone's matrix is
// (this node's world-to-local) * (the bone's local-to-world) * (its inverse bind matrix), so a
// bone still at its bind pose leaves its vertices where the mesh has them.
//
// A copy of a renderer bound by name (a template instantiated) binds again to the bones of the
// same names in its own tree, found from the same ancestor.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderable.h"

namespace engine {

class Node;

class SkinnedMeshRenderer : public Renderable {
 public:
  // What the skinned shaders take.
  static constexpr std::size_t kMaxBones = 32;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

  // Bones in the order of the mesh's bone indices. False, with a log line and nothing changed,
  // for more than kMaxBones, a missing bone or lists of different lengths.
  bool SetBones(std::vector<Node*> bones, std::vector<Mat4> inverseBindPoses);
  // Finds each name in root's tree (root included, the first of a name depth first). Without
  // inverse bind matrices the bones' current poses are the bind pose.
  bool BindBones(Node& root, std::span<const std::string> boneNames,
                 std::span<const Mat4> inverseBindPoses = {});

  std::size_t boneCount() const { return bones_.size(); }
  // None once the bone is destroyed; its vertices then stay at the bind pose.
  Node* bone(std::size_t index) const;
  const std::vector<Mat4>& inverseBindPoses() const { return inverseBindPoses_; }

  // Recomputes the bone matrices from the bones' poses now.
  void UpdateBoneMatrices();
  void PrepareForDraw(const Camera& camera) override;
  // As of the last PrepareForDraw or UpdateBoneMatrices.
  std::span<const Mat4> boneMatrices() const override { return matrices_; }

 protected:
  void Awake() override;

 private:
  void CheckMeshBoneIndices() const;
  // A copy made from a renderer bound by name finds its own bones.
  void RebindIfCopied();

  std::vector<Handle<Node>> bones_;
  std::vector<Mat4> inverseBindPoses_;
  std::vector<Mat4> matrices_;
  // Set when bound by name to an ancestor of this node (or the node itself).
  std::vector<std::string> boneNames_;
  int rootLevelsUp_ = -1;
  bool rebindPending_ = false;
};

}  // namespace engine
