#pragma once
// The photo window (window 98): the picture just taken of the town, under a white flash that
// fades out, with a share button and a save button. A photo is written as a file only when it
// is shared, always under the same name, each share replacing the last.
#include <memory>

#include "engine/render/Image.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace game {

class UI_Capture : public UIWindow {
 public:
  static constexpr const char* kPhotoFileName = "cattown_photo";
  static constexpr const char* kShareMessageKey = "capture_share_message";
  static constexpr const char* kShareKey = "capture_share";
  static constexpr const char* kSaveKey = "capture_save";
  static constexpr float kFlashSpeed = 4.0f;
  // The photo is shown smaller than the screen it shows, so its frame and buttons fit around it.
  static constexpr float kPhotoScale = 0.74f;

  UI_Capture() = default;
  UI_Capture(const UI_Capture& other) : UIWindow(other) {}

  // Keeps the picture, shows it and flashes over it.
  void LoadScreenShot(const engine::Image& photo);
  void OnStartUI(engine::Transform& root) override;
  void OnShareButton();
  void OnSaveButton();

  bool saved() const { return saved_; }
  const engine::Texture* photo() const { return photo_.get(); }
  engine::Node* photoView() const;
  engine::Node* flashPanel() const;
  engine::Node* shareButton() const;
  engine::Node* saveButton() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();

  bool wired_ = false;
  bool saved_ = false;
  std::shared_ptr<engine::Texture> photo_;
};

}  // namespace game
