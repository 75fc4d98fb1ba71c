#pragma once
// Legacy clip playback for props and carriers: a list of named clips, each with its own state,
// played one at a time or cross-faded. Advances in LateUpdate, as the Animator does, and sends
// its clips' events to the AnimationEventReceivers on its node.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
 public:
  Animation() = default;
  // Copies take the clips and their settings, not what is playing.
  Animation(const Animation& other);

  // The name defaults to the clip's; a clip added under a name already there replaces it.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  std::size_t clipCount() const { return states_.size(); }
  AnimationState* GetState(std::string_view name);
  AnimationState* GetStateAt(std::size_t index);

  // The clip Play() plays, and whether enabling plays it.
  const std::string& defaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

  // Plays the clip alone at once (from where its time stands; a clamped clip at its end starts
  // over). False when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Fades the clip in and the others out over seconds.
  bool CrossFade(std::string_view name, float seconds = 0.3f);
  // Stops every clip (or one) and rewinds it.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Moves the playing clips on by dt seconds and poses the nodes.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void EnsureBound();

  std::vector<AnimationState> states_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
  PoseBinding binding_;
  bool bound_ = false;
  PoseBinding::Pose pose_, scratch_;
  std::vector<const AnimationEvent*> events_;
};

}  // namespace engine
