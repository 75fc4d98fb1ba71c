/*
 * Supplies the pieces that screen windows have in common, some used while a window is built and
 * others while it runs. The Build and Add functions create named nodes, and the Wire and Link
 * functions later find those nodes by name in the live window and connect them, so the names must
 * agree on both sides. The title and showcase-cat calls pass straight to the stage HUD and the
 * stage, and do nothing while these do not exist.
 */
#include "game/screens/ScreenFrame.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"

namespace game {

void ScreenFrame::ShowTitle(const std::string& titleKey, const std::string& subtitleKey,
                            int height) {
  if (UI_Stage* hud = UI_Stage::Instance())
    hud->ShowTitleOn(engine::Localization::Instance().Get(titleKey),
                     engine::Localization::Instance().Get(subtitleKey), height);
}

void ScreenFrame::HideTitle() {
  if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowTitleOff();
}

void ScreenFrame::PlaceSampleCat(const engine::Vec3& at, bool animate) {
  if (Spawn* stage = Spawn::Instance())
    stage->SetSampleBodyTransform(at, engine::Vec3{0.0f, -180.0f, 0.0f}, animate, 0, false);
}

void ScreenFrame::ShowPriceLook(engine::UiSprite* face, engine::Label* price, bool covered,
                                const char* enabledSprite, const char* disabledSprite) {
  // The caller decides whether the price is covered; nothing is compared here. Face and price are
  // independent, so a null one is skipped and the other still changes.
  if (face) {
    const engine::Sprite& sprite = engine::AtlasLibrary::Instance().FindSprite(
        "common", covered ? enabledSprite : disabledSprite);
    face->SetSprite(&sprite);
  }
  if (price)
    price->SetEffect(engine::TextEffect::Outline,
                     covered ? GameManager::activeFontEfColor : GameManager::disableFontEfColor, 3);
}

std::string ScreenFrame::FillValues(std::string_view format,
                                    std::initializer_list<std::string_view> values) {
  std::string text;
  // The body advances i itself: by 3 past a replaced mark, by 1 for a copied character. Inserted
  // values are not scanned again, so a value that contains "{1}" appears literally.
  for (std::size_t i = 0; i < format.size();) {
    const bool mark = format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
                      format[i + 1] >= '0' && format[i + 1] <= '9';
    // values.size() doubles as "no mark here", which sends ordinary text and marks past the values
    // down the same copying branch. With two values, "{1}" gives n = 1 and is replaced, while
    // "{7}" is copied character by character. An index is a single digit, so at most ten values
    // can be addressed.
    const auto n = mark ? static_cast<std::size_t>(format[i + 1] - '0') : values.size();
    if (n < values.size()) {
      text += *(values.begin() + n);
      i += 3;
    } else {
      text += format[i++];
    }
  }
  return text;
}

void ScreenFrame::AddCloseButton(engine::Node& parent, engine::Vec2 at, int depth) {
  engine::UiSprite& face =
      window_parts::Picture(parent, kCloseName, "btn_round", at, {110.0f, 110.0f}, depth);
  face.SetType(engine::UiSprite::Type::Simple);
  face.SetReceivesPointer(true);
  face.node().AddComponent<UIButton>();
  // The cross sits one depth above the face; the face's node carries the button and takes the
  // pointer.
  window_parts::Picture(face.node(), "Cross", "icon_close", {0.0f, 0.0f}, {64.0f, 64.0f}, depth + 1)
      .SetType(engine::UiSprite::Type::Simple);
}

void ScreenFrame::WireCloseButton(engine::Node& root, UIId id) {
  engine::Node* close = root.FindInTree(kCloseName);
  auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
  // The id is captured by value, so the handler does not depend on this call's arguments. A root
  // without the button is left alone. Call this once per window copy, since it adds a handler
  // rather than replacing one.
  if (button) button->onClick.Add([id] { UIManager::Instance().CloseUI(id); });
}

engine::ProgressBar& ScreenFrame::BuildBar(engine::Node& parent, const char* name, engine::Vec2 at,
                                           engine::Vec2 size, int depth) {
  engine::UiSprite& groove = window_parts::Picture(parent, name, "bar_back", at, size, depth);
  // Leaves 6 units of groove around the fill. A bar of 200 by 40 gets a fill of 188 by 28 placed
  // at x = -94; with the pivot on the left edge, that edge stays put while the width changes.
  const engine::Vec2 fill{size.x - 12.0f, size.y - 12.0f};
  engine::UiSprite& bar = window_parts::Picture(groove.node(), "Fill", "bar_fill",
                                                {-fill.x / 2.0f, 0.0f}, fill, depth + 1);
  bar.SetPivot({0.0f, 0.5f});
  return groove.node().AddComponent<engine::ProgressBar>();
}

void ScreenFrame::LinkBar(engine::ProgressBar& bar) {
  // A bar that already has its foreground keeps it, so repeated calls are harmless. The name
  // "Fill" must match the child made in BuildBar.
  if (bar.foreground()) return;
  if (engine::Node* fill = bar.node().FindChild("Fill"))
    bar.SetForeground(fill->GetComponent<engine::UiSprite>());
}

engine::Node& ScreenFrame::BuildRecycledList(engine::Node& parent, engine::Vec2 at,
                                             engine::Vec2 size, int itemSize, bool horizontal,
                                             const char* contentName) {
  engine::Node& listNode = window_parts::Place(parent, "List", at);
  auto& view = listNode.AddComponent<engine::Panel>();
  view.SetSize(size);
  view.SetClipping(true);
  view.SetReceivesPointer(true);
  listNode.AddComponent<engine::ScrollView>().SetMovement(
      horizontal ? engine::ScrollView::Movement::Horizontal
                 : engine::ScrollView::Movement::Vertical);
  engine::Node& content = window_parts::Place(listNode, contentName, {0.0f, 0.0f});
  content.AddComponent<UIWrapContent>().itemSize = itemSize;
  // Returns the content node rather than the list node, because the caller adds the rows to it.
  return content;
}

}  // namespace game
