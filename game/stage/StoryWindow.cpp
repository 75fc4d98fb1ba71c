/*
 * Builds the story template in code: a full-screen root panel holding one hidden full-screen panel
 * for each part of the story. Registration only hands BuildStory to the resources under the
 * window's path. Each panel index picks the picture, the line of text and the paw that is drawn at
 * full strength, so the arrays in the header and the panel count must stay in step.
 */
#include "game/stage/StoryWindow.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/shell/WindowParts.h"

namespace game {
namespace {

using namespace window_parts;
using engine::Vec2;

constexpr engine::Color kBackdrop{250, 236, 212, 255};
// The pictures are 480 x 600: drawn twice that, they fill the width above the text card.
constexpr Vec2 kPictureSize{960.0f, 1200.0f};
// Heights of the pieces' centres: the picture reaches from -410 to 790, the 300 high card from
// -790 to -490 and the 76 high paws from -908 to -832, so none overlap.
constexpr float kPictureY = 190.0f;
constexpr float kCardY = -640.0f;
constexpr float kPawsY = -870.0f;
constexpr float kPawSpacing = 110.0f;
// The paws of the panels not yet told, and of those told, are faint.
constexpr float kOtherPawAlpha = 0.3f;

engine::Panel& FullScreenPanel(engine::Node& node) {
  engine::Panel& panel = WindowRoot(node);
  panel.SetDepth(StoryWindow::kDepth);
  return panel;
}

void BuildPanel(engine::Node& root, int index) {
  engine::Node& node = Place(root, ("Panel" + std::to_string(index + 1)).c_str(), {0.0f, 0.0f});
  FullScreenPanel(node);
  // Wider and taller than any screen shows, so no town peeks past its edges.
  auto& backdrop = Place(node, "Backdrop", {0.0f, 0.0f}).AddComponent<engine::UiTexture>();
  backdrop.SetSize({engine::UiRoot::kWidth * 3.0f, engine::UiRoot::kHeight * 1.5f});
  backdrop.SetColor(kBackdrop);
  // Depths order the pieces within the panel: backdrop 0, picture, card and paws 1, text 2.
  backdrop.SetDepth(0);

  Picture(node, "Picture", StoryWindow::kPictures[static_cast<std::size_t>(index)],
          {0.0f, kPictureY}, kPictureSize, 1)
      .SetType(engine::UiSprite::Type::Simple);

  engine::Node& card =
      Picture(node, "Card", "panel_cream", {0.0f, kCardY}, {960.0f, 300.0f}, 1).node();
  engine::Label& line = Text(card, "Line", StoryWindow::kLineKeys[static_cast<std::size_t>(index)],
                             {0.0f, 0.0f}, {860.0f, 220.0f}, 54, 2);
  line.SetWrap(true);

  engine::Node& paws = Place(node, "Paws", {0.0f, kPawsY});
  // The row is centred on its middle: three paws at a spacing of 110 stand at -110, 0 and 110.
  for (int paw = 0; paw < StoryWindow::kPanelCount; ++paw) {
    engine::UiSprite& mark = Picture(
        paws, "Paw", "icon_paw",
        {(static_cast<float>(paw) - (StoryWindow::kPanelCount - 1) * 0.5f) * kPawSpacing, 0.0f},
        {76.0f, 76.0f}, 1);
    mark.SetType(engine::UiSprite::Type::Simple);
    if (paw != index) mark.SetAlpha(kOtherPawAlpha);
  }
  node.SetActive(false);
}

void BuildStory(engine::Node& root) {
  FullScreenPanel(root);
  for (int index = 0; index < StoryWindow::kPanelCount; ++index) BuildPanel(root, index);
}

}  // namespace

void StoryWindow::Register(engine::Resources& resources) {
  if (!resources.Has(kPath)) resources.Register(std::string(kPath), BuildStory);
}

}  // namespace game
