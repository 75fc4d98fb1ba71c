#pragma once
// The nodes and properties that a set of clips animates below one root, found once, with the
// values they had then (what a property returns to when the playing clips don't animate it).
// Clips are sampled into pose buffers, blended, and written to the nodes in one pass.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {

class AnimatedFloatReceiver;
class Material;

class PoseBinding {
 public:
  // Nodes and receivers are watched: one destroyed later is skipped, never written through.
  struct Channel {
    Node* node = nullptr;
    Handle<Node> alive;  // watches node
    CurveProperty property = CurveProperty::Position;
    std::string floatName;
    Handle<Component> receiverOwner;
    AnimatedFloatReceiver* receiver = nullptr;
    std::shared_ptr<Material> material;
  };
  using Pose = std::vector<Vec4>;

  // Drops every binding; the next Bind works from the new root.
  void Reset(Node* root);
  Node* root() const { return root_; }

  // Finds the clip's nodes (once per clip); curves on missing paths are reported once and skipped.
  void Bind(const AnimationClip& clip);

  // The values the channels had when bound.
  const Pose& restPose() const { return rest_; }
  // Writes the clip's curves at time into pose; marks the channels it touched when touched is set.
  void Sample(const AnimationClip& clip, float time, Pose& pose,
              std::vector<char>* touched = nullptr);
  // pose = a + (b - a) * t per channel (rotations slerped).
  void Blend(const Pose& a, const Pose& b, float t, Pose& out) const;
  Vec4 BlendChannel(std::size_t channel, const Vec4& a, const Vec4& b, float t) const;
  void Apply(const Pose& pose);

  std::size_t ChannelCount() const { return channels_.size(); }

 private:
  int ChannelFor(const AnimationCurve& curve);

  Node* root_ = nullptr;
  std::vector<Channel> channels_;
  Pose rest_;
  // Per clip, the channel of each curve (-1: its node is missing).
  std::unordered_map<const AnimationClip*, std::vector<int>> clipChannels_;
};

}  // namespace engine
