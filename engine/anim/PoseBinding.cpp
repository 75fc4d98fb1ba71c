/*
 * Turns animation curves into writes on nodes through a flat list of channels, one per distinct
 * node, property and float name. Binding a clip maps its curves to channel indices; sampling and
 * blending work on pose buffers that use the same indices, and Apply writes a pose to the nodes.
 * The channel list and the rest pose grow together and shrink only in Reset, so an index stays
 * valid between resets, while a pose made earlier may be shorter than the list.
 */
#include "engine/anim/PoseBinding.h"

#include "engine/anim/AnimatedFloatReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"

namespace engine {

namespace {

// Packs the property's present value into the layout that Apply unpacks: rotations as x, y, z, w,
// and a flag or single float readable from x. A float driven through a receiver has no material
// here, so it rests at 0.
Vec4 ReadValue(const PoseBinding::Channel& c) {
  const Node* node = c.node;
  const Transform& t = node->transform();
  switch (c.property) {
    case CurveProperty::Position:
      return Vec4(t.localPosition(), 0.0f);
    case CurveProperty::Rotation: {
      const Quat& q = t.localRotation();
      return Vec4(q.x, q.y, q.z, q.w);
    }
    case CurveProperty::Scale:
      return Vec4(t.localScale(), 0.0f);
    case CurveProperty::Active:
      return Vec4(c.node->activeSelf() ? 1.0f : 0.0f);
    case CurveProperty::Float:
      return Vec4(c.material ? c.material->GetFloat(c.floatName) : 0.0f);
  }
  return Vec4(0.0f);
}

}  // namespace

void PoseBinding::Reset(Node* root) {
  root_ = root;
  channels_.clear();
  rest_.clear();
  clipChannels_.clear();
}

// Clips that animate the same property of the same node share a channel, which is what lets their
// values be blended. Returns -1 when the node is missing or a float has neither a receiver nor a
// material to go to.
int PoseBinding::ChannelFor(const AnimationCurve& curve) {
  Node* found = curve.path.empty() ? root_ : root_->Find(curve.path);
  if (!found) return -1;
  Node& node = *found;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    if (c.node == &node && c.property == curve.property && c.floatName == curve.floatName)
      return static_cast<int>(i);
  }
  Channel channel;
  channel.property = curve.property;
  channel.floatName = curve.floatName;
  // A receiver on the node takes precedence; the Renderable's material is tried only without one.
  if (curve.property == CurveProperty::Float) {
    channel.receiver = node.GetComponent<AnimatedFloatReceiver>();
    channel.receiverOwner = dynamic_cast<Component*>(channel.receiver);
    if (!channel.receiver) {
      if (auto* renderable = node.GetComponent<Renderable>())
        channel.material = renderable->material();
      if (!channel.material) return -1;
    }
  }
  channel.node = &node;
  channel.alive = &node;
  // Read when the channel is first made, so no clip has written through it yet, and pushed at the
  // index the channel itself gets next.
  rest_.push_back(ReadValue(channel));
  channels_.push_back(std::move(channel));
  return static_cast<int>(channels_.size() - 1);
}

void PoseBinding::Bind(const AnimationClip& clip) {
  // Without a root nothing is recorded, so the clip can still be bound once Reset supplies one.
  if (!root_ || clipChannels_.contains(&clip)) return;
  std::vector<int>& map = clipChannels_[&clip];
  map.reserve(clip.curves.size());
  for (const AnimationCurve& curve : clip.curves) {
    const int channel = ChannelFor(curve);
    if (channel < 0) {
      LogWarning(root_->Path(), ": clip \"", clip.name, "\" animates \"", curve.path,
                 curve.property == CurveProperty::Float ? "\" (" + curve.floatName + ")" : "\"",
                 ", which is not there");
    }
    // Failed curves are stored too, as -1, which keeps this list parallel to clip.curves as Sample
    // needs.
    map.push_back(channel);
  }
}

void PoseBinding::Sample(const AnimationClip& clip, float time, Pose& pose,
                         std::vector<char>* touched) {
  // Clips are told apart by address, and a bound clip's curves must keep their order, since the
  // stored indices follow it.
  auto found = clipChannels_.find(&clip);
  if (found == clipChannels_.end()) {
    Bind(clip);
    found = clipChannels_.find(&clip);
    if (found == clipChannels_.end()) return;
  }
  while (pose.size() < channels_.size()) pose.push_back(rest_[pose.size()]);
  // Marks are only ever set here, so a caller can gather them over several clips and clears them
  // itself.
  if (touched && touched->size() < channels_.size()) touched->resize(channels_.size(), 0);
  const std::vector<int>& map = found->second;
  for (std::size_t i = 0; i < map.size(); ++i) {
    if (map[i] < 0) continue;
    const auto channel = static_cast<std::size_t>(map[i]);
    pose[channel] = clip.curves[i].Sample(time);
    if (touched) (*touched)[channel] = 1;
  }
}

Vec4 PoseBinding::BlendChannel(std::size_t channel, const Vec4& a, const Vec4& b, float t) const {
  switch (channels_[channel].property) {
    case CurveProperty::Rotation: {
      // Pose values keep w last while the Quat constructor takes it first, hence the reordering.
      const Quat q = SlerpRotation(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
      return Vec4(q.x, q.y, q.z, q.w);
    }
    case CurveProperty::Active:
      // On and off have no middle: at t = 0.49 the flag is still a's, and from 0.5 on it is b's.
      return t < 0.5f ? a : b;
    default:
      return a + (b - a) * t;
  }
}

void PoseBinding::Blend(const Pose& a, const Pose& b, float t, Pose& out) const {
  // Sizes first: out may be a or b.
  const std::size_t na = a.size();
  // Say out is a and holds 3 of 5 channels: after the resize a.size() would be 5 and the two new
  // slots would pass for real values. With na = 3 they come from the rest pose instead.
  const std::size_t nb = b.size();
  out.resize(channels_.size());
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const Vec4 x = i < na ? a[i] : rest_[i];
    const Vec4 y = i < nb ? b[i] : rest_[i];
    out[i] = BlendChannel(i, x, y, t);
  }
}

void PoseBinding::Apply(const Pose& pose) {
  const std::size_t count = std::min(pose.size(), channels_.size());
  for (std::size_t i = 0; i < count; ++i) {
    Channel& c = channels_[i];
    if (!c.alive) continue;
    Node* node = c.node;
    const Vec4& v = pose[i];
    Transform& t = node->transform();
    switch (c.property) {
      case CurveProperty::Position:
        t.SetLocalPosition(Vec3(v));
        break;
      case CurveProperty::Rotation:
        t.SetLocalRotation(Quat(v.w, v.x, v.y, v.z));
        break;
      case CurveProperty::Scale:
        t.SetLocalScale(Vec3(v));
        break;
      case CurveProperty::Active: {
        const bool active = v.x > 0.5f;
        if (node->activeSelf() != active) node->SetActive(active);
        break;
      }
      case CurveProperty::Float:
        // Once the receiver is destroyed the value is dropped; it does not fall through to a
        // material.
        if (c.receiver) {
          if (c.receiverOwner) c.receiver->SetAnimatedFloat(c.floatName, v.x);
        } else if (c.material) {
          c.material->SetFloat(c.floatName, v.x);
        }
        break;
    }
  }
}

}  // namespace engine
