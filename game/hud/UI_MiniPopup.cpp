/*
 * Builds a small popup once and refills it through SetInfo. Part turns a Child value straight into
 * a child position, so the order in which Build makes the parts has to agree with that
 * enumeration. SetInfo picks the frame size from what it is given, and RegisterWindow hands Build
 * to the window factories under the popup's id.
 */
#include "game/hud/UI_MiniPopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/UIButton.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"

namespace game {

using engine::Vec2;

namespace {

constexpr Vec2 kLargeIcon{110.0f, 110.0f};
constexpr Vec2 kSmallIcon{64.0f, 64.0f};
// The frame hangs from its top edge, so the parts keep their places as it grows downward.
constexpr float kFrameTop = 250.0f;

// A part without a label is passed over, so LabelOf may hand its null straight in.
void Show(engine::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

engine::Label* LabelOf(engine::Node* node) {
  return node ? node->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

engine::Node* UI_MiniPopup::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

void UI_MiniPopup::SetInfo(const std::string& atlas, const std::string& sprite,
                           const std::string& title, const std::string& description,
                           const std::string& subText, const std::string& buttonText,
                           Action btAction) {
  // Part returns null past the last child; this check is what lets the calls below dereference its
  // result.
  if (node().ChildCount() < kChildCount) {
    engine::LogError(DebugName(), ": the popup has ", node().ChildCount(), " parts, needs ",
                     static_cast<int>(kChildCount), "; build it with UI_MiniPopup::Build");
    return;
  }
  if (auto* icon = Part(kIcon)->GetComponent<engine::UiSprite>()) {
    icon->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(atlas, sprite));
    // Without a sub text the icon takes the larger size, 110 instead of 64.
    icon->SetSize(subText.empty() ? kLargeIcon : kSmallIcon);
  }
  Show(LabelOf(Part(kDescription)), description);
  Show(LabelOf(Part(kTitle)), title);
  Show(LabelOf(Part(kSubText)), subText);
  auto* frame = Part(kBackground)->GetComponent<engine::UiSprite>();
  engine::Node& buttonNode = *Part(kButton);
  // An action gives the button frame, with or without a description. Without one, a description
  // gives the text frame and an empty description the bare one.
  const float* size = kBareFrame;
  if (btAction) {
    buttonNode.SetActive(true);
    if (buttonNode.ChildCount() > 0) Show(LabelOf(buttonNode.GetChild(0)), buttonText);
    if (auto* button = buttonNode.GetComponent<engine::Button>()) {
      // The popup can be filled again, and without the clear an earlier call's action would run
      // along with the new one.
      button->onClick.Clear();
      button->onClick.Add(std::move(btAction));
    }
    size = kButtonFrame;
  } else {
    buttonNode.SetActive(false);
    size = description.empty() ? kBareFrame : kTextFrame;
  }
  if (frame) frame->SetSize({size[0], size[1]});
}

void UI_MiniPopup::Build(engine::Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  root.AddComponent<UI_MiniPopup>();
  Picture(root, "Icon", "icon_star", {0.0f, kFrameTop - 165.0f}, kLargeIcon, 2)
      .SetType(engine::UiSprite::Type::Simple);
  engine::Label& description =
      Text(root, "Description", "", {0.0f, kFrameTop - 340.0f}, {560.0f, 100.0f}, 36, 2);
  description.SetWrap(true);
  Text(root, "Title", "", {0.0f, kFrameTop - 60.0f}, {560.0f, 60.0f}, 44, 2);
  Text(root, "SubText", "", {0.0f, kFrameTop - 240.0f}, {360.0f, 44.0f}, 34, 2);
  engine::UiSprite& frame = Picture(root, "Background", "panel_cream", {0.0f, kFrameTop},
                                    {kBareFrame[0], kBareFrame[1]}, 1);
  // With the pivot on the top edge, the sizes set by SetInfo extend the frame downward only.
  frame.SetPivot({0.5f, 1.0f});
  // Keeps a tap on the frame from reaching what lies behind the popup.
  frame.SetReceivesPointer(true);
  engine::UiSprite& face =
      Picture(root, "Button", "btn_green", {0.0f, kFrameTop - 445.0f}, {320.0f, 110.0f}, 2);
  face.SetReceivesPointer(true);
  // SetInfo finds this through its base class, engine::Button, and the lettering below through its
  // place as the button's first child.
  face.node().AddComponent<UIButton>();
  Lettering(face.node(), "", {270.0f, 70.0f}, 40, kGreenOutline, 3);
  // Stays hidden until SetInfo is given an action.
  face.node().SetActive(false);
}

void UI_MiniPopup::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::MiniPopup, Build); }

}  // namespace game
