/*
 * Lays out the title, picture, bar, caption and version with fixed coordinates. The fill and the
 * paw are children of the bar's back, so their positions are relative to it, and a change of the
 * bar's value moves the paw through onChange.
 */
#include "game/shell/LoadingScreen.h"

#include "engine/app/Application.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/ProgressBar.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"

namespace game {

engine::ProgressBar& LoadingScreen::Build(engine::Node& canvas) {
  engine::Label& title = ScreenParts::Text(canvas, "game_title", 540, 1540, 900, 170, 132,
                                           GameManager::activeFontColor, 3);
  title.SetEffect(engine::TextEffect::Outline, GameManager::whiteColor, 6);
  ScreenParts::Picture(canvas, "splash_town", 540, 1030, 960, 720, 1);

  engine::UiSprite& back = ScreenParts::Frame(canvas, "bar_back", 540, 540, 780, 64, 2);
  // The fill is 764 wide in a 780 wide back, leaving 8 on each side; its left end is at -764 / 2 =
  // -382.
  engine::UiSprite& fill = ScreenParts::Frame(back.node(), "bar_fill", -382, 0, 764, 48, 3);
  // With the pivot at the middle of the left edge, x = -382 is where the fill begins, not its
  // centre.
  fill.SetPivot({0.0f, 0.5f});
  engine::ProgressBar& bar = back.node().AddComponent<engine::ProgressBar>();
  bar.SetForeground(&fill);
  bar.SetValue(0.0f);
  // The paw walks along with the end of the fill.
  engine::UiSprite& paw = ScreenParts::Picture(back.node(), "icon_paw", -382, 4, 96, 96, 4);
  // The listener holds a handle, so a change of value after the paw is gone does nothing. A value
  // of 0.5 puts the paw at x = 0, and 0 gives -382, the place it was created at.
  bar.onChange.Add([paw = engine::Handle<engine::Node>(&paw.node())](float value) {
    if (engine::Node* node = paw.Get())
      node->transform().SetLocalPosition({-382 + 764 * value, 4, 0});
  });

  ScreenParts::Text(canvas, "loading_text", 540, 440, 900, 70, 44, GameManager::activeFontColor, 3);
  engine::Label& version =
      ScreenParts::Text(canvas, "", 540, 120, 600, 50, 30, GameManager::disableFontColor, 3);
  // The version is only known at run time, so it is set as plain text after Text() has applied the
  // style.
  version.SetText("v" + engine::Application::Version());
  return bar;
}

}  // namespace game
