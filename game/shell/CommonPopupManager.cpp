/*
 * Builds, shows and closes the popups, one object per kind, made on first use and afterwards
 * hidden and shown again. StartPopup closes whatever is open, stores the new texts and actions,
 * fills the labels and turns the popup on. A button click or the back key closes the popup first
 * and then runs the stored action through RunAndForget, so an action is free to open the next
 * popup. current_ names the kind on show, and shows_ counts the openings.
 */
#include "game/shell/CommonPopupManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Warm ink on cream, as the rest of the interface.
const Color kInk(130, 89, 89, 255);
const Color kButtonInk(255, 255, 255, 255);

// Runs as a routine of the manager, kept in autoClose_. StartPopup has to stop it before it shows
// something else, or the timer of an old message would close the newer popup. It goes through
// ClosePopup, so neither action runs.
engine::Routine CloseAfter(CommonPopupManager& manager, engine::Wait wait) {
  co_await wait;
  manager.ClosePopup();
}

// None while no atlas is loaded (a run without pictures): the widget then draws nothing.
const engine::Sprite* FindSprite(const std::string& atlas, std::string_view name) {
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  return atlases.Has(atlas) ? &atlases.FindSprite(atlas, name) : nullptr;
}

const engine::Sprite* CommonSprite(std::string_view name) { return FindSprite("common", name); }

// Depth within the popup's panel: the card at 0, what sits on it above.
constexpr int kOnCard = 2;

engine::UiSprite& AddSprite(Node& node, std::string_view sprite, Vec2 size, bool sliced,
                            int depth = kOnCard) {
  auto& widget = node.AddComponent<engine::UiSprite>();
  widget.SetDepth(depth);
  widget.SetSprite(CommonSprite(sprite));
  widget.SetSize(size);
  if (sliced) widget.SetType(engine::UiSprite::Type::Sliced);
  return widget;
}

engine::Label& AddLabel(Node& parent, const char* name, Vec2 at, Vec2 size, int fontSize,
                        Color colour) {
  Node& node = Node::Create(name, &parent);
  node.transform().SetLocalPosition({at.x, at.y, 0});
  auto& label = node.AddComponent<engine::Label>();
  label.SetDepth(kOnCard + 2);
  label.SetSize(size);
  label.SetFontSize(fontSize);
  label.SetTextColor(colour);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetOverflow(engine::Label::Overflow::ShrinkContent);
  return label;
}

// The label has to stay the button's first child, because ButtonLabel takes GetChild(0) to change
// the caption. It is inset from the button: 340 by 120 leaves 310 by 100 for the text.
Node& AddButton(Node& parent, const char* name, std::string_view sprite, Vec2 at, Vec2 size,
                const char* key) {
  Node& node = Node::Create(name, &parent);
  node.transform().SetLocalPosition({at.x, at.y, 0});
  AddSprite(node, sprite, size, true).SetReceivesPointer(true);
  node.AddComponent<engine::Button>();
  engine::Label& label = AddLabel(node, "Label", {0, 4}, size - Vec2(30, 20), 44, kButtonInk);
  if (key) label.SetKey(key);
  return node;
}

// The popup objects, drawn with the interface kit: a cream card with the text and its buttons.
void BuildPopup(Node& root, PopupType kind) {
  auto& panel = root.AddComponent<engine::Panel>();
  panel.SetDepth(CommonPopupManager::kPanelDepth);
  panel.SetSize({engine::UiRoot::kWidth, engine::UiRoot::kHeight});
  panel.SetAnchor(Vec2(0.5f, 0.5f));
  // Result and Offer carry more lines, so their card is 760 high instead of 560. The buttons are
  // placed from that height: YES and NO at y -280 or -180, the close button at 330 or 230.
  const bool tall = kind == PopupType::Result || kind == PopupType::Offer;
  const Vec2 card(860, tall ? 760 : 560);
  const float bottom = -card.y / 2;

  if (kind == PopupType::Result) {
    // Child 0: the icon with its overlay; children 2 and 3: the two labels under it.
    Node& icon = Node::Create("Icon", &root);
    icon.transform().SetLocalPosition({0, 150, 0});
    AddSprite(icon, "icon_gift", {200, 200}, false);
    Node& overlay = Node::Create("Overlay", &icon);
    overlay.transform().SetLocalPosition({70, -70, 0});  // a badge on the icon's corner
    AddSprite(overlay, "icon_star", {100, 100}, false, kOnCard + 1);
  }
  Node& cardNode = Node::Create("Card", &root);
  AddSprite(cardNode, "panel_cream", card, true, 0).SetReceivesPointer(true);
  // StartPopup relies on the child order of a result: icon 0, card 1, labels 2 and 3. In the other
  // kinds the card stays at 0. Drawing doesn't depend on this order, as the card has the lowest
  // depth.
  cardNode.SetAsFirstSibling();
  if (kind == PopupType::Result) {
    cardNode.SetSiblingIndex(1);
    AddLabel(root, "Label1", {0, 10}, {760, 70}, 46, kInk);
    AddLabel(root, "Label2", {0, -60}, {760, 60}, 38, kInk);
  }
  const float textY = kind == PopupType::Result ? -130.0f : (tall ? 20.0f : 50.0f);
  AddLabel(root, CommonPopupManager::kTextName, {0, textY}, {760, tall ? 220.0f : 300.0f}, 44,
           kInk);
  if (kind == PopupType::Offer) {
    AddLabel(root, CommonPopupManager::kTitleName, {0, card.y / 2 - 80}, {700, 80}, 52, kInk);
  }
  if (kind == PopupType::Message) return;

  const float buttonY = bottom + 100;
  switch (kind) {
    case PopupType::Notice:
    case PopupType::Result:
      AddButton(root, CommonPopupManager::kYesName, "btn_green", {0, buttonY}, {340, 120},
                "popup_ok");
      break;
    default:
      AddButton(root, CommonPopupManager::kYesName, "btn_green", {-190, buttonY}, {340, 120},
                "popup_yes");
      AddButton(root, CommonPopupManager::kNoName, "btn_rose", {190, buttonY}, {340, 120},
                "popup_no");
      break;
  }
  Node& close = Node::Create(CommonPopupManager::kCloseName, &root);
  close.transform().SetLocalPosition({card.x / 2 - 50, card.y / 2 - 50, 0});
  AddSprite(close, "icon_close", {90, 90}, false).SetReceivesPointer(true);
  close.AddComponent<engine::Button>();
}

// A template already registered under the path wins, so BuildPopup only draws the kinds that have
// none. The kind is captured by value because the builder can run after this call has returned.
void EnsureTemplate(PopupType kind, const std::string& path) {
  engine::Resources& resources = engine::Resources::Get();
  if (resources.Has(path)) return;
  resources.Register(path, [kind](Node& root) { BuildPopup(root, kind); });
}

engine::Node* InterfaceRoot() {
  engine::UiRoot* root = engine::World::Current().FindObjectOfType<engine::UiRoot>(true);
  return root ? &root->node() : nullptr;
}

void SetText(Node* node, const std::string& text) {
  if (!node) return;
  if (auto* label = node->GetComponent<engine::Label>()) label->SetText(text);
}

engine::Label* ButtonLabel(Node& popup, const char* name) {
  Node* button = popup.FindChild(name);
  Node* label = button ? button->GetChild(0) : nullptr;
  return label ? label->GetComponent<engine::Label>() : nullptr;
}

// With a window open the blur is left as it is: closing a popup over that window must not clear
// the blur while the window stays.
void UpdateBlur(bool on) {
  if (UIManager::Instance().OpenCount() == 0) UIEffects::Instance().SetCameraBlur(on);
}

}  // namespace

CommonPopupManager& CommonPopupManager::Instance() {
  return engine::FindOrCreate<CommonPopupManager>("CommonPopupManager");
}

std::string CommonPopupManager::GetResourceString(PopupType kind) {
  switch (kind) {
    case PopupType::Message:
      return "ui/popups/message";
    case PopupType::Notice:
      return "ui/popups/notice";
    case PopupType::Question:
      return "ui/popups/question";
    case PopupType::Offer:
      return "ui/popups/offer";
    case PopupType::Result:
      return "ui/popups/result";
    default:
      return {};
  }
}

// A stored handle gives null once its object is destroyed, for example along with its scene;
// GetPopup then makes a new one and overwrites the entry.
engine::Node* CommonPopupManager::PopupObject(PopupType kind) const {
  auto found = popups_.find(kind);
  return found == popups_.end() ? nullptr : found->second.Get();
}

engine::Node* CommonPopupManager::GetPopup(PopupType kind) {
  if (Node* made = PopupObject(kind)) return made;
  const std::string path = GetResourceString(kind);
  if (path.empty()) return nullptr;
  EnsureTemplate(kind, path);
  Node* popup = engine::Resources::Get().Instantiate(path, InterfaceRoot());
  if (!popup) {
    engine::LogError("The popup of kind ", static_cast<int>(kind), " could not be made from ",
                     path);
    return nullptr;
  }
  // Hidden until StartPopup has filled it in. The handlers below are added once per object, so a
  // popup shown ten times still answers a click once.
  popup->SetActive(false);
  auto wire = [popup](const char* name, auto handler) {
    if (Node* child = popup->FindChild(name)) {
      if (auto* button = child->GetComponent<engine::Button>()) button->onClick.Add(handler);
    }
  };
  wire(kYesName, [this] { Click_YES(); });
  wire(kNoName, [this] { Click_NO(); });
  wire(kCloseName, [this] { Click_NO(); });
  popups_[kind] = popup;
  iconAtlas_[kind] = "common";
  return popup;
}

// The order matters: ClosePopup works on the old current_, so it comes before the new kind is
// stored. A kind without a template path still closes the open popup and then shows nothing. For a
// kind that is shown, yes and no overwrite the old actions even when they are empty.
void CommonPopupManager::StartPopup(PopupType kind, const std::string& text, Action yes, Action no,
                                    const std::string& atlas, const std::string& text1,
                                    const std::string& text2, const std::string& sprite1,
                                    const std::string& sprite2) {
  ClosePopup();
  Node* popup = GetPopup(kind);
  if (!popup) return;
  if (autoClose_) {
    StopRoutine(autoClose_);
    autoClose_ = {};
  }
  current_ = kind;
  ++shows_;
  // Undoes the offset that SimpleError_PosY may have left on this reused object. It has to follow
  // the change of current_, which SetPopupPosY uses to find the popup.
  SetPopupPosY(0);
  text_ = text;
  text1_ = text1;
  text2_ = text2;
  SetText(popup->FindChild(kTextName), text);
  yes_ = std::move(yes);
  no_ = std::move(no);
  if (Node* extra = popup->FindChild(kExtraName)) {
    extra->SetActive(false);
    if (Node* label = popup->FindChild(kTextName)) label->transform().SetLocalPosition({0, 30, 0});
  }

  switch (kind) {
    case PopupType::Message:
      autoClose_ = StartRoutine(CloseAfter(*this, GameManager::wait3));
      break;
    case PopupType::Offer:
      SetText(popup->FindChild(kTitleName), text1);
      break;
    case PopupType::Result: {
      // A result that names no atlas uses the last one set for this kind, which is "common" until
      // a call names another.
      if (!atlas.empty()) iconAtlas_[kind] = atlas;
      engine::Node* icon = popup->GetChild(0);
      engine::Node* overlay = icon ? icon->GetChild(0) : nullptr;
      if (auto* sprite = icon ? icon->GetComponent<engine::UiSprite>() : nullptr) {
        sprite->SetSprite(FindSprite(iconAtlas_[kind], sprite1));
      }
      if (auto* sprite = overlay ? overlay->GetComponent<engine::UiSprite>() : nullptr) {
        if (!sprite2.empty()) {
          sprite->SetSprite(FindSprite(iconAtlas_[kind], sprite2));
          sprite->SetAlpha(1.0f);
        } else {
          sprite->SetAlpha(0.0f);
        }
      }
      SetText(popup->GetChild(2), text1);
      SetText(popup->GetChild(3), text2);
      break;
    }
    default:
      // Empty texts keep the labels the buttons already have.
      if (!text1.empty()) {
        if (engine::Label* label = ButtonLabel(*popup, kYesName)) label->SetText(text1);
      }
      if (!text2.empty()) {
        if (engine::Label* label = ButtonLabel(*popup, kNoName)) label->SetText(text2);
      }
      break;
  }
  UpdateBlur(true);
  popup->SetActive(true);
}

bool CommonPopupManager::ClosePopup() {
  if (current_ == PopupType::None) return false;
  Node* popup = PopupObject(current_);
  if (!popup || !popup->activeInHierarchy()) return false;
  popup->SetActive(false);
  UpdateBlur(false);
  current_ = PopupType::None;
  return true;
}

// Needs a filled slot: calling an empty std::function throws, so the callers test it first. The
// action runs from a copy because it may call StartPopup, which assigns to the same slot and would
// destroy the function while it runs. Say shows_ is 4 and the YES action opens another popup: the
// count becomes 5, and the slot, which now belongs to the new popup, is left alone.
void CommonPopupManager::RunAndForget(Action& slot) {
  const int showsBefore = shows_;
  Action action = slot;
  action();
  // An action that showed another popup keeps that popup's own actions.
  if (shows_ == showsBefore) slot = {};
}

// Runs the NO action only if a popup was really closed, so a back key press with nothing open has
// no effect here. The result tells the caller whether there was a popup to close.
bool CommonPopupManager::ClosePopupNoInvoke() {
  if (!ClosePopup()) return false;
  if (no_) RunAndForget(no_);
  return true;
}

// Closing comes first, so a popup opened by the action isn't closed again afterwards. Unless the
// action opened one, the slot is then empty and a repeated click runs nothing; no_ stays stored
// until the next StartPopup replaces it.
void CommonPopupManager::Click_YES() {
  ClosePopup();
  engine::LogInfo("Popup YES pressed");
  if (!yes_) {
    engine::LogInfo("The popup has no YES action");
    return;
  }
  RunAndForget(yes_);
}

void CommonPopupManager::Click_NO() {
  ClosePopup();
  if (no_) RunAndForget(no_);
}

void CommonPopupManager::ShortGold() {
  engine::LogInfo("Not enough gold");
  StartPopup(PopupType::Question, engine::Localization::Instance().Get(kGoldShortageKey));
}

void CommonPopupManager::ShortGem() {
  engine::LogInfo("Not enough gems");
  StartPopup(PopupType::Question, engine::Localization::Instance().Get(kGemShortageKey));
}

void CommonPopupManager::SimpleError(const std::string& key) {
  StartPopup(PopupType::Message, engine::Localization::Instance().Get(key));
}

void CommonPopupManager::SimpleError_Direct(const std::string& text) {
  StartPopup(PopupType::Message, text);
}

// The move comes second because StartPopup puts the popup back to y 0.
void CommonPopupManager::SimpleError_PosY(const std::string& text, float y) {
  SimpleError_Direct(text);
  SetPopupPosY(y);
}

void CommonPopupManager::SetPopupPosY(float y) {
  transform().SetLocalPosition({0, y, 0});
  // The popups live under the interface root, so they move with the manager by hand.
  if (Node* popup = PopupObject(current_)) popup->transform().SetLocalPosition({0, y, 0});
}

}  // namespace game
