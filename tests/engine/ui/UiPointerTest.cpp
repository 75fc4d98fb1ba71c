/*
 * Sends touches through the canvas to buttons, a slider and a toggle, and checks which widget gets
 * them and which events follow. Buttons made by MakeButton write to one shared log, so its order
 * shows the order of events across widgets as well as within one. A test clears the log between
 * steps when it wants to judge a step alone. Touches take effect when a frame is stepped, so a
 * press and its release are given a frame each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::Node;
using engine::Widget;

class UiPointerTest : public UiFixture {
 protected:
  // A button widget that logs its events as "<name>:<event>".
  Button& MakeButton(Node* parent, float x, float y, float size, int depth,
                     const std::string& name) {
    Widget& widget = Make(parent, x, y, size, size, depth, name);
    // Without this the widget is drawn over but lets touches through to what lies beneath.
    widget.SetReceivesPointer(true);
    Button& button = widget.node().AddComponent<Button>();
    // The name is captured by value because the handler runs long after the parameter's reference
    // may have ended.
    button.onPress.Add([this, name] { log_.push_back(name + ":press"); });
    button.onRelease.Add([this, name] { log_.push_back(name + ":release"); });
    button.onClick.Add([this, name] { log_.push_back(name + ":click"); });
    button.onRepeat.Add([this, name] { log_.push_back(name + ":repeat"); });
    return button;
  }

  void Tap(float x, float y) {
    inject_.TouchDown(0, x, y);
    Frame();
    inject_.TouchUp(0);
    Frame();
  }

  std::vector<std::string> log_;
};

TEST_F(UiPointerTest, TheTopmostWidgetByPanelThenDepthGetsTheClick) {
  // Later in the tree but lower in depth: "low" lies beneath "high" where they overlap.
  MakeButton(nullptr, 500, 500, 200, 5, "high");
  // "high" covers x 400..600 and "low" 450..650, so a tap at 540 is inside both and depth decides.
  MakeButton(nullptr, 550, 500, 200, 1, "low");
  Tap(540, 500);
  EXPECT_EQ(log_, (std::vector<std::string>{"high:press", "high:release", "high:click"}));
  log_.clear();

  // A panel of greater depth draws, and so takes touches, above every widget of the canvas.
  auto& panel = Make<engine::Panel>(nullptr, 0, 0, 0, 0, 1, "popup");
  panel.SetDepth(10);
  // Its own depth of -3 is below that of both other buttons, yet it wins because panel depth is
  // compared first.
  MakeButton(&panel.node(), 560, 500, 100, -3, "popup-button");
  Tap(540, 500);
  EXPECT_EQ(log_, (std::vector<std::string>{"popup-button:press", "popup-button:release",
                                            "popup-button:click"}));
  // The answer outlasts the click itself, so it can still be read after the frame that released
  // the touch.
  const Button* current = Button::current();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->node().Name(), "popup-button");
  log_.clear();

  // Outside every widget nothing happens; an inactive widget takes nothing.
  Tap(50, 50);
  // Deactivating the panel takes its button out of the hit test too, and the tap falls through to
  // "high" again.
  panel.node().SetActive(false);
  Tap(540, 500);
  EXPECT_EQ(log_, (std::vector<std::string>{"high:press", "high:release", "high:click"}));
}

TEST_F(UiPointerTest, AClickNeedsTheReleaseOnTheSameWidgetWithinTheDragThreshold) {
  MakeButton(nullptr, 300, 300, 200, 0, "a");
  MakeButton(nullptr, 700, 300, 200, 0, "b");
  inject_.TouchDown(0, 300, 300);
  Frame();
  inject_.TouchMove(0, 700, 300);  // slides onto b and lets go there
  Frame();
  inject_.TouchUp(0);
  Frame();
  // The release goes to the widget that was pressed, and "b" hears nothing of a finger that only
  // slid onto it.
  EXPECT_EQ(log_, (std::vector<std::string>{"a:press", "a:release"}));
  log_.clear();

  inject_.TouchDown(0, 300, 300);
  Frame();
  // Two units short of the threshold, so the touch is still a tap and not a drag.
  inject_.TouchMove(0, 300 + engine::UiRoot::kDragThreshold - 2, 300);  // a small wobble
  Frame();
  inject_.TouchUp(0);
  Frame();
  EXPECT_EQ(log_, (std::vector<std::string>{"a:press", "a:release", "a:click"}));
}

TEST_F(UiPointerTest, ADisabledButtonGetsNothingAndStillCoversWhatIsBeneath) {
  MakeButton(nullptr, 500, 500, 300, 0, "under");
  Button& button = MakeButton(nullptr, 500, 500, 100, 1, "off");
  // The button stops reacting but its widget still receives the pointer, which is why "under" logs
  // nothing.
  button.SetInteractable(false);
  Tap(500, 500);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(button.node().GetComponent<Widget>()->stateTint(), button.disabledColor);

  button.SetInteractable(true);
  Tap(500, 500);
  EXPECT_EQ(log_, (std::vector<std::string>{"off:press", "off:release", "off:click"}));
}

TEST_F(UiPointerTest, HoldingRepeatsAfterTheDelayAtTheIntervalOfRealTime) {
  Button& button = MakeButton(nullptr, 500, 500, 100, 0, "plus");
  button.repeatDelay = 0.5f;
  button.repeatInterval = 0.1f;
  world_.clock().SetTimeScale(0.0f);  // a paused game still repeats
  std::vector<int> repeatFrames;
  button.onRepeat.Add(
      [&] { repeatFrames.push_back(static_cast<int>(world_.clock().frameCount())); });

  inject_.TouchDown(0, 500, 500);
  Frame();  // the press, frame 1
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(button.node().GetComponent<Widget>()->stateTint(), button.pressedColor);
  // Covers frames 2 to 61, so the last repeat falls on the last frame held.
  Frame(60);  // one more second held
  inject_.TouchUp(0);
  Frame();
  // 0.5 s after the press (30 frames), then every 0.1 s (6 frames) while held.
  EXPECT_EQ(repeatFrames, (std::vector<int>{31, 37, 43, 49, 55, 61}));
  EXPECT_FALSE(button.isPressed());
  // Another second with the finger up must add no repeats.
  Frame(60);
  EXPECT_EQ(repeatFrames.size(), 6u);
}

TEST_F(UiPointerTest, OverInterfaceAnswersFollowWidgetsThatTakeThePointerAndTheEventSwitch) {
  MakeButton(nullptr, 500, 500, 100, 0, "button");
  Make(nullptr, 200, 200, 100, 100, 0, "picture");  // drawn, but lets touches through
  Frame();

  inject_.TouchDown(0, 500, 500);
  inject_.TouchDown(1, 200, 200);
  Frame();
  EXPECT_TRUE(engine::UiSystem::IsPointerOverUi(0));
  EXPECT_FALSE(engine::UiSystem::IsPointerOverUi(1));
  // A finger that pressed a widget counts as on the interface until it lifts, wherever it goes.
  inject_.TouchMove(0, 900, 1500);
  Frame();
  EXPECT_TRUE(engine::UiSystem::IsPointerOverUi(0));
  // Asks about the bare point, with no finger involved, so the earlier press does not count.
  EXPECT_FALSE(engine::UiSystem::IsScreenPointOverUi({900, 1500}));

  root_.SetEventsEnabled(false);
  // No frame is stepped in between: the switch must change these answers at once.
  EXPECT_FALSE(engine::UiSystem::IsPointerOverUi(0));
  EXPECT_FALSE(engine::UiSystem::IsScreenPointOverUi({500, 500}));
  inject_.TouchUp(0);
  inject_.TouchUp(1);
  Frame();
  Tap(500, 500);
  EXPECT_EQ(log_, (std::vector<std::string>{"button:press", "button:release"}))
      << "switching events off ends the press with no click, and later taps go nowhere";

  root_.SetEventsEnabled(true);
  Tap(500, 500);
  EXPECT_EQ(log_.back(), "button:click");
}

TEST_F(UiPointerTest, ACanvasOfGreaterDepthTakesTheTouchFromTheOnesBelow) {
  MakeButton(nullptr, 500, 500, 200, 0, "hud");
  Node& popups = Node::Create("popups");
  auto& top = popups.AddComponent<engine::UiRoot>();
  // The fixture gives its input only to its own canvas, so a second one has to be given it here.
  top.SetInput(&input_);
  top.SetDepth(1);
  MakeButton(&popups, 500, 500, 100, 0, "popup");
  Tap(500, 500);
  // The popup's button covers 450..550 and the one below 400..600, so 580 is inside the lower one
  // only.
  Tap(580, 500);  // outside the popup's button: the canvas below takes it
  EXPECT_EQ(log_, (std::vector<std::string>{"popup:press", "popup:release", "popup:click",
                                            "hud:press", "hud:release", "hud:click"}));
  // And it draws after the canvas beneath, whatever the order they were made in.
  Make<engine::UiTexture>(&popups, 900, 900, 10, 10, -5);
  // Depth 5 here against -5 on the popup canvas: the depth of the canvas outranks that of its
  // widgets.
  Make<engine::UiTexture>(nullptr, 100, 100, 10, 10, 5);
  engine::DrawList2D list;
  engine::UiSystem::BuildDrawList(list);
  // Two pictures of four vertices each; the buttons are plain widgets and add none. The lower
  // canvas comes first, its left edge at 100 - 5 = 95.
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].position.x, 95.0f);
  EXPECT_EQ(list.vertices[4].position.x, 895.0f);
}

TEST_F(UiPointerTest, ALayerOutsideTheEventMaskTakesNoTouches) {
  Button& button = MakeButton(nullptr, 500, 500, 100, 0, "button");
  button.node().SetLayer(3);
  // The mask has one bit for each layer, and this clears only the bit of layer 3.
  root_.SetEventMask(~(1 << 3));
  Tap(500, 500);
  EXPECT_TRUE(log_.empty());
}

TEST_F(UiPointerTest, ASliderFollowsThePointerAndAToggleFlipsOnClick) {
  Widget& track = Make(nullptr, 540, 500, 400, 40, 0, "track");
  track.SetReceivesPointer(true);
  Widget& knob = Make(&track.node(), 0, 0, 40, 40, 1, "knob");
  auto& slider = track.node().AddComponent<engine::Slider>();
  slider.SetKnob(&knob);
  std::vector<float> values;
  slider.onChange.Add([&](float value) { values.push_back(value); });

  // The track covers 340..740, so (440 - 340) / 400 = 0.25.
  inject_.TouchDown(0, 440, 500);  // a quarter along
  Frame();
  inject_.TouchMove(0, 1000, 510);  // past the end
  Frame();
  inject_.TouchUp(0);
  Frame();
  // The value is held at 1 past the end, and letting go reports no further change.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
  // Measured from the middle of the track, whose right end is half of 400 away.
  EXPECT_FLOAT_EQ(knob.node().transform().localPosition().x, 200.0f);

  Widget& box = Make(nullptr, 200, 1000, 80, 80, 0, "box");
  box.SetReceivesPointer(true);
  Widget& mark = Make(&box.node(), 0, 0, 60, 60, 1, "mark");
  auto& toggle = box.node().AddComponent<engine::Toggle>();
  toggle.SetCheckmark(&mark);
  // Setting the checkmark already hides it while the toggle is off, before any click.
  EXPECT_FALSE(mark.node().activeSelf());
  Tap(200, 1000);
  EXPECT_TRUE(toggle.value());
  EXPECT_TRUE(mark.node().activeSelf());
}

}  // namespace
