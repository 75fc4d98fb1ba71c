/*
 * Builds the photo window and runs it: a scaled-down picture of the screen, a white sheet fading
 * out over it, and the buttons below. LoadScreenShot gets the picture from outside, keeps it as a
 * texture and starts the flash; the share button later sends on that same picture. Awake, the
 * opening and the loading each call Wire, so the buttons work whichever of them comes first.
 */
#include "game/minigames/UI_Capture.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/hud/UIButton.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "services/mobile/NativeShare.h"

namespace game {

using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr const char* kPhotoName = "Photo";
constexpr const char* kFlashName = "Flash";
constexpr const char* kSharePath = "Buttons/Share";
constexpr const char* kSavePath = "Buttons/Save";
constexpr float kPhotoY = 110.0f;
constexpr float kFrameMargin = 50.0f;

Vec2 ScreenSize() {
  const GameManager& game = GameManager::Instance();
  return {static_cast<float>(game.screenWidth()), static_cast<float>(game.screenHeight())};
}

}  // namespace

void UI_Capture::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  const Vec2 size = ScreenSize();
  Node& photo = Place(root, kPhotoName, {0.0f, kPhotoY});
  // The frame and the flash are children of the photo, so this scale shrinks them with it and
  // their sizes can be given in full screen units.
  photo.transform().SetLocalScale(engine::Vec3(kPhotoScale));
  auto& view = photo.AddComponent<engine::UiTexture>();
  view.SetSize(size);
  view.SetDepth(3);
  // Child 0 of the view: its frame, a border around the picture.
  Picture(photo, "Frame", "panel_cream", {0.0f, 0.0f},
          {size.x + kFrameMargin, size.y + kFrameMargin}, 2);

  Node& flash = Place(photo, kFlashName, {0.0f, 0.0f});
  auto& panel = flash.AddComponent<engine::Panel>();
  panel.SetDepth(10);
  Picture(flash, "Sheet", "solid_white", {0.0f, 0.0f}, size, 11);
  flash.SetActive(false);

  Node& buttons = Place(root, "Buttons", {0.0f, -820.0f});
  UiSprite& share = Picture(buttons, "Share", "btn_green", {-200.0f, 0.0f}, {340.0f, 130.0f}, 4);
  share.SetReceivesPointer(true);
  share.node().AddComponent<UIButton>();
  Lettering(share.node(), UI_Capture::kShareKey, {290.0f, 90.0f}, 44, kGreenOutline, 5);
  UiSprite& save = Picture(buttons, "Save", "btn_blue", {200.0f, 0.0f}, {340.0f, 130.0f}, 4);
  save.SetReceivesPointer(true);
  save.node().AddComponent<UIButton>();
  Lettering(save.node(), UI_Capture::kSaveKey, {290.0f, 90.0f}, 44, kTitleOutline, 5);
  // The button sits on the scaled photo's upper right corner: for a 1080 x 1920 screen that is x
  // 399.6 and y 110 + 710.4 = 820.4.
  ScreenFrame::AddCloseButton(
      root, {size.x * kPhotoScale * 0.5f, kPhotoY + size.y * kPhotoScale * 0.5f}, 12);
  // Added last, when the buttons are in place: Wire does its work only once and skips a button it
  // can't find.
  root.AddComponent<UI_Capture>();
}

void UI_Capture::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Capture, Build); }

Node* UI_Capture::photoView() const { return node().FindChild(kPhotoName); }
Node* UI_Capture::flashPanel() const {
  Node* photo = photoView();
  return photo ? photo->FindChild(kFlashName) : nullptr;
}
Node* UI_Capture::shareButton() const { return node().Find(kSharePath); }
Node* UI_Capture::saveButton() const { return node().Find(kSavePath); }

void UI_Capture::Wire() {
  // Without this guard a second call would add the handlers again and one click would share twice.
  // The copy constructor passes on only the base, so a copied window starts unwired and connects
  // its own buttons.
  if (wired_) return;
  wired_ = true;
  auto onClick = [](Node* node, std::function<void()> click) {
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
      button->onClick.Add(std::move(click));
  };
  onClick(shareButton(), [this] { OnShareButton(); });
  onClick(saveButton(), [this] { OnSaveButton(); });
  ScreenFrame::WireCloseButton(node(), UIId::Capture);
}

void UI_Capture::LoadScreenShot(const engine::Image& photo) {
  Wire();
  // The view is given only a raw pointer, so photo_ has to hold the texture for as long as it is
  // shown.
  photo_ = std::make_shared<engine::Texture>(photo, "photo");
  if (Node* view = photoView()) {
    if (auto* texture = view->GetComponent<engine::UiTexture>()) texture->SetTexture(photo_.get());
  }
  Node* flash = flashPanel();
  auto* panel = flash ? flash->GetComponent<engine::Panel>() : nullptr;
  // The picture is already in place here; a missing flash panel costs only the flash.
  if (!panel) return;
  flash->SetActive(true);
  UIEffects::Instance().FadeOut(*panel, nullptr, {}, kFlashSpeed);
}

void UI_Capture::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  saved_ = false;
}

void UI_Capture::OnShareButton() {
  // With no picture there is nothing to write or to share.
  if (!photo_ || photo_->image().width <= 0 || photo_->image().height <= 0) return;
  services::NativeShare::Current().ShareImage(
      photo_->image(), kPhotoFileName, engine::Localization::Instance().Get(kShareMessageKey), "");
}

void UI_Capture::OnSaveButton() {
  // Nothing reads the flag: a photo stays out of storage unless it is shared.
  if (!saved_) saved_ = true;
}

}  // namespace game
