/*
 * Computes one matrix per bone, ready for drawing, from the current poses of the bone nodes. Bones
 * come in through SetBones directly, or through BindBones, which looks them up by name and then
 * hands them to SetBones, where the limits are checked. PrepareForDraw refreshes the matrices for
 * each draw. A copy of a renderer bound by name starts out with the original's bones and swaps
 * them for its own on Awake or at its first matrix update, whichever comes first.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Mesh.h"

namespace engine {

// The matrices are not copied; they stay empty until the first update. Rebinding waits because it
// needs the copy's own place in the tree.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderable(other),
      bones_(other.bones_),
      inverseBindPoses_(other.inverseBindPoses_),
      boneNames_(other.boneNames_),
      rootLevelsUp_(other.rootLevelsUp_),
      rebindPending_(other.rootLevelsUp_ >= 0) {}

bool SkinnedMeshRenderer::SetBones(std::vector<Node*> bones, std::vector<Mat4> inverseBindPoses) {
  if (bones.size() > kMaxBones) {
    LogError(DebugName(), ": ", bones.size(), " bones is more than the ", kMaxBones,
             " a skinned mesh can have; bones left as they were");
    return false;
  }
  if (bones.size() != inverseBindPoses.size()) {
    LogError(DebugName(), ": ", bones.size(), " bones but ", inverseBindPoses.size(),
             " inverse bind matrices; bones left as they were");
    return false;
  }
  if (std::find(bones.begin(), bones.end(), nullptr) != bones.end()) {
    LogError(DebugName(), ": a bone is missing; bones left as they were");
    return false;
  }
  bones_.assign(bones.begin(), bones.end());
  inverseBindPoses_ = std::move(inverseBindPoses);
  // Forgets any binding by name, so copies made from now on share these same nodes; BindBones
  // fills the names in again afterwards. The pending flag must be cleared before
  // UpdateBoneMatrices, which would otherwise rebind and replace the bones just given.
  boneNames_.clear();
  rootLevelsUp_ = -1;
  rebindPending_ = false;
  CheckMeshBoneIndices();
  UpdateBoneMatrices();
  return true;
}

bool SkinnedMeshRenderer::BindBones(Node& root, std::span<const std::string> boneNames,
                                    std::span<const Mat4> inverseBindPoses) {
  if (!inverseBindPoses.empty() && inverseBindPoses.size() != boneNames.size()) {
    LogError(DebugName(), ": ", boneNames.size(), " bone names but ", inverseBindPoses.size(),
             " inverse bind matrices; bones left as they were");
    return false;
  }
  std::vector<Node*> bones;
  for (const std::string& name : boneNames) {
    Node* found = nullptr;
    // The walk goes on after a match, so the test on found keeps the first one. Nodes being
    // destroyed are passed over.
    root.ForEachInTree([&](Node& n) {
      if (!found && n.Name() == name && !n.IsDestroying()) found = &n;
    });
    if (!found) {
      LogError(DebugName(), ": no bone named '", name, "' under ", root.Path(),
               "; bones left as they were");
      return false;
    }
    bones.push_back(found);
  }
  std::vector<Mat4> inverses(inverseBindPoses.begin(), inverseBindPoses.end());
  if (inverses.empty()) {
    // Inverting the bone's pose in mesh space makes the bone matrix come out as identity for now:
    // a bone 2 units along x gets an inverse that shifts by -2, and the two cancel.
    const Mat4 worldToMesh = transform().WorldToLocalMatrix();
    for (Node* b : bones) {
      inverses.push_back(glm::inverse(worldToMesh * b->transform().LocalToWorldMatrix()));
    }
  }
  if (!SetBones(std::move(bones), std::move(inverses))) return false;
  // Remembered so a copy of this renderer can find the same bones in its own tree.
  int levels = 0;
  // Counts the steps from this node up to root: 0 for the node itself, 2 for its grandparent. If
  // root is not on that path, the level stays -1 and copies do not rebind.
  for (const Node* n = &node(); n; n = n->parent(), ++levels) {
    if (n == &root) {
      rootLevelsUp_ = levels;
      boneNames_.assign(boneNames.begin(), boneNames.end());
      break;
    }
  }
  return true;
}

Node* SkinnedMeshRenderer::bone(std::size_t index) const {
  return index < bones_.size() ? bones_[index].Get() : nullptr;
}

void SkinnedMeshRenderer::Awake() { RebindIfCopied(); }

void SkinnedMeshRenderer::RebindIfCopied() {
  if (!rebindPending_) return;
  // Cleared first because BindBones leads back here through SetBones and UpdateBoneMatrices. It
  // also means a failed rebind is tried only once.
  rebindPending_ = false;
  Node* root = &node();
  for (int i = 0; i < rootLevelsUp_ && root; ++i) root = root->parent();
  if (!root) {
    LogError(DebugName(), ": the copy has no ancestor ", rootLevelsUp_,
             " levels up to find its bones under; it keeps the original's bones");
    return;
  }
  // BindBones still reads the names after SetBones has cleared boneNames_, so it must be given a
  // copy.
  const std::vector<std::string> names = boneNames_;
  const std::vector<Mat4> inverses = inverseBindPoses_;
  BindBones(*root, names, inverses);
}

void SkinnedMeshRenderer::UpdateBoneMatrices() {
  RebindIfCopied();
  matrices_.resize(bones_.size());
  if (bones_.empty()) return;
  const Mat4 worldToMesh = transform().WorldToLocalMatrix();
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const Node* b = bones_[i].Get();
    // A destroyed bone gets the identity matrix, and the bones after it keep their indices.
    matrices_[i] =
        b ? worldToMesh * b->transform().LocalToWorldMatrix() * inverseBindPoses_[i] : Mat4(1.0f);
  }
}

void SkinnedMeshRenderer::PrepareForDraw(const Camera& /*camera*/) { UpdateBoneMatrices(); }

// Only warns, and stops at the first index out of range; the bones stay set. Without a mesh there
// is nothing to check.
void SkinnedMeshRenderer::CheckMeshBoneIndices() const {
  const Mesh* m = mesh().get();
  if (!m) return;
  for (const auto& influences : m->boneIndices) {
    for (const std::uint8_t index : influences) {
      if (index >= bones_.size()) {
        LogWarning(DebugName(), ": mesh '", m->name, "' refers to bone ", int{index}, " of ",
                   bones_.size());
        return;
      }
    }
  }
}

}  // namespace engine
