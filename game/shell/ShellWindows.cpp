/*
 * Builds the shell's windows as node trees in code and registers each builder with the resources
 * under its path. The window_parts helpers make the nodes, pictures, labels and buttons; the Build
 * functions arrange them and attach the component that runs the window. Node names, child order
 * and depths are part of the result: windows reach their parts by name or index, and depth, not
 * creation order, decides what is drawn on top. Load and the factories set by RegisterWindows both
 * register the templates first and then instantiate one, by default under the interface root.
 */
#include "game/shell/ShellWindows.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIId.h"
#include "game/shell/UI_Notice.h"
#include "game/shell/UI_Option.h"
#include "game/shell/UI_Quit.h"
#include "game/shell/UI_SelectSave.h"
#include "game/shell/UI_Update.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"

namespace game {
namespace window_parts {

using engine::Color;
using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

// The position is relative to the parent's origin, so moving a parent carries its parts along.
Node& Place(Node& parent, const char* name, Vec2 at) {
  Node& node = Node::Create(name, &parent);
  node.transform().SetLocalPosition({at.x, at.y, 0.0f});
  return node;
}

// The picture is nine-sliced unless the caller changes it, which suits panels, buttons and bars
// drawn at many sizes. Icons and knobs switch to Simple afterwards, as they have no borders to
// keep.
UiSprite& Picture(Node& parent, const char* name, const char* sprite, Vec2 at, Vec2 size,
                  int depth) {
  Node& node = Place(parent, name, at);
  auto& picture = node.AddComponent<UiSprite>();
  picture.SetSprite(&engine::AtlasLibrary::Instance().FindSprite(kAtlas, sprite));
  picture.SetType(UiSprite::Type::Sliced);
  picture.SetSize(size);
  picture.SetDepth(depth);
  return picture;
}

Label& Text(Node& parent, const char* name, std::string_view key, Vec2 at, Vec2 size, int fontSize,
            int depth) {
  Node& node = Place(parent, name, at);
  auto& label = node.AddComponent<Label>();
  label.SetSize(size);
  label.SetDepth(depth);
  label.SetFontSize(fontSize);
  label.SetTextColor(kTextColor);
  label.SetAlignment(engine::TextAlign::Center);
  label.SetOverflow(Label::Overflow::ShrinkContent);
  // An empty key leaves the label without a text of the tables, for labels whose words are written
  // later, such as the notice body or the version.
  if (!key.empty()) label.SetKey(std::string(key));
  return label;
}

// White words outlined in the colour of the picture they sit on (parent), as every title and
// button has them.
Label& Lettering(Node& parent, std::string_view key, Vec2 size, int fontSize, Color outline,
                 int depth) {
  Label& label = Text(parent, "Label", key, {0.0f, 4.0f}, size, fontSize, depth);
  label.SetTextColor(kWhite);
  label.SetEffect(engine::TextEffect::Outline, outline, 3);
  return label;
}

// The Button sits on the face's own node, the one carrying the given name, so FindButton with the
// path of that node finds it. The lettering is drawn one depth higher and kept off the edges: a
// 300 x 120 button gets a 250 x 80 text box.
UiSprite& MakeButton(Node& parent, const char* name, const char* sprite, std::string_view key,
                     Vec2 at, Color outline, Vec2 size, int depth) {
  UiSprite& face = Picture(parent, name, sprite, at, size, depth);
  face.SetReceivesPointer(true);
  face.node().AddComponent<engine::Button>();
  Lettering(face.node(), key, {size.x - 50.0f, size.y - 40.0f}, 44, outline, depth + 1);
  return face;
}

// Uses depths 2 and 3, so the panel under the ribbon has to stay below 2.
void Title(Node& parent, std::string_view key, Vec2 at, float width) {
  UiSprite& ribbon = Picture(parent, "Title", "panel_title", at, {width, 120.0f}, 2);
  Lettering(ribbon.node(), key, {width - 100.0f, 84.0f}, 50, kTitleOutline, 3);
}

// The window fills the canvas; its parts sit around its centre.
engine::Panel& WindowRoot(Node& root) {
  auto& panel = root.AddComponent<engine::Panel>();
  panel.SetAnchor(Vec2(0.5f, 0.5f));
  panel.SetSize({engine::UiRoot::kWidth, engine::UiRoot::kHeight});
  return panel;
}

}  // namespace window_parts

namespace {

using namespace window_parts;

constexpr Color kScreenColor{242, 228, 204, 255};
// Leaves a rim of 6 on each side inside the 680 x 56 groove of the update screen: (680 - 668) / 2
// and (56 - 44) / 2.
constexpr Vec2 kBarFill{668.0f, 44.0f};

// UI_Quit is attached before the panel and its buttons exist, so it can count on finding them only
// once the builder has run to its end.
void BuildQuit(Node& root) {
  WindowRoot(root);
  root.AddComponent<UI_Quit>();
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, -40.0f}, {860.0f, 720.0f}, 0).node();
  Title(panel, ShellWindows::kQuitTitleKey, {0.0f, 330.0f}, 620.0f);
  // The showcase cat sits in the upper half; the question goes below it.
  Label& message = Text(panel, "Message", ShellWindows::kQuitMessageKey, {0.0f, -70.0f},
                        {740.0f, 170.0f}, 44, 1);
  message.SetWrap(true);
  // No is on the left and Yes on the right, as in the save confirmation, but the colours are the
  // other way round there: here the green button is the one that stays.
  MakeButton(panel, "No", "btn_green", ShellWindows::kQuitNoKey, {-195.0f, -250.0f}, kGreenOutline);
  MakeButton(panel, "Yes", "btn_rose", ShellWindows::kQuitYesKey, {195.0f, -250.0f}, kRoseOutline);
}

void BuildNotice(Node& root) {
  WindowRoot(root);
  root.AddComponent<UI_Notice>();
  // First child: the notice itself.
  Label& body = Text(root, "Body", {}, {0.0f, 10.0f}, {700.0f, 620.0f}, 42, 3);
  body.SetWrap(true);
  body.SetVerticalAlign(Label::VerticalAlign::Top);
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {860.0f, 1000.0f}, 0).node();
  Picture(panel, "Inner", "panel_inner", {0.0f, 10.0f}, {760.0f, 680.0f}, 1);
  Title(panel, ShellWindows::kNoticeTitleKey, {0.0f, 460.0f}, 520.0f);
  // A child of the root, not of the panel, so its path has no "Panel" in it. The panel reaches
  // down to -500, which leaves the button at -400 inside it.
  MakeButton(root, "Close", "btn_green", ShellWindows::kNoticeOkKey, {0.0f, -400.0f},
             kGreenOutline);
}

void BuildUpdate(Node& root) {
  WindowRoot(root);
  // Twice the canvas width, so the sides stay covered on a view wider than the canvas. It keeps
  // the lowest depth, as the panel starts at 1.
  auto& screen = Place(root, "Screen", {0.0f, 0.0f}).AddComponent<engine::UiTexture>();
  screen.SetSize({engine::UiRoot::kWidth * 2.0f, engine::UiRoot::kHeight});
  screen.SetColor(kScreenColor);
  screen.SetReceivesPointer(true);  // nothing beneath it can be touched
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {880.0f, 820.0f}, 1).node();
  auto& star = Picture(panel, "Icon", "icon_star", {0.0f, 240.0f}, {190.0f, 190.0f}, 2);
  star.SetType(UiSprite::Type::Simple);
  Text(panel, "Title", ShellWindows::kUpdateTitleKey, {0.0f, 70.0f}, {780.0f, 90.0f}, 56, 2);
  Label& message = Text(panel, "Message", ShellWindows::kUpdateMessageKey, {0.0f, -60.0f},
                        {740.0f, 150.0f}, 40, 2);
  message.SetWrap(true);
  UiSprite& back = Picture(panel, "Bar", "bar_back", {0.0f, -220.0f}, {680.0f, 56.0f}, 2);
  // Grows from the left end of the groove, its rounded ends kept.
  UiSprite& fill =
      Picture(back.node(), "Fill", "bar_fill", {-kBarFill.x / 2.0f, 0.0f}, kBarFill, 3);
  // With the pivot in the middle of the left edge, the position places that edge: x = -334, which
  // is 6 inside the groove's own end at -340. A change of width then moves the right end alone.
  fill.SetPivot({0.0f, 0.5f});
  // The screen links the bar to its fill when it starts, at the fill's full size.
  back.node().AddComponent<engine::ProgressBar>();
  Text(panel, "Opening", ShellWindows::kUpdateOpeningKey, {0.0f, -310.0f}, {680.0f, 60.0f}, 34, 2);
  // Attached last, when the bar and its fill are already in place.
  root.AddComponent<UI_Update>();
}

// One of the two saves to choose from, centred on x. The title label and the button come after the
// three value labels on purpose: a child added before them would shift the indexes the window
// writes to.
void SaveSide(Node& root, const char* name, std::string_view titleKey, float x) {
  Node& side = Picture(root, name, "panel_inner", {x, 60.0f}, {390.0f, 520.0f}, 1).node();
  // Children 0 to 2: what the save holds; the window writes them.
  Text(side, "Works", {}, {0.0f, 40.0f}, {350.0f, 60.0f}, 38, 2);
  Text(side, "PlayTime", {}, {0.0f, -40.0f}, {350.0f, 60.0f}, 38, 2);
  Text(side, "Saved", {}, {0.0f, -120.0f}, {350.0f, 50.0f}, 30, 2);
  Text(side, "Name", titleKey, {0.0f, 180.0f}, {350.0f, 70.0f}, 46, 2);
  // Hangs below the side's picture: that ends at -260, and the button, 120 high around -330,
  // starts at -270.
  MakeButton(side, "Choose", "btn_green", ShellWindows::kSelectChooseKey, {0.0f, -330.0f},
             kGreenOutline, {300.0f, 120.0f});
}

// The sides are 390 wide around -210 and 210, so they span -405 to -15 and 15 to 405, with a gap
// of 30 between them. The panel is made after them but lies beneath, at depth 0 against their 1.
void BuildSelectSave(Node& root) {
  WindowRoot(root);
  SaveSide(root, "Cloud", ShellWindows::kSelectCloudKey, -210.0f);
  SaveSide(root, "Device", ShellWindows::kSelectDeviceKey, 210.0f);
  Node& panel = Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {940.0f, 1060.0f}, 0).node();
  Title(panel, ShellWindows::kSelectTitleKey, {0.0f, 500.0f}, 700.0f);
  // The confirmation covers the sides; its first child holds the question.
  Node& confirm = Place(root, UI_SelectSave::kConfirmPanel, {0.0f, 0.0f});
  Label& question = Text(confirm, "Question", {}, {0.0f, 80.0f}, {700.0f, 220.0f}, 42, 6);
  question.SetWrap(true);
  // Takes the pointer so that a press on the card does not go through to what lies under it. It is
  // made after the question, which must stay the first child, and is drawn behind it by its lower
  // depth.
  Picture(confirm, "Card", "panel_cream", {0.0f, 0.0f}, {820.0f, 560.0f}, 5)
      .SetReceivesPointer(true);
  MakeButton(confirm, "No", "btn_rose", ShellWindows::kSelectNoKey, {-190.0f, -150.0f},
             kRoseOutline, {350.0f, 130.0f}, 6);
  MakeButton(confirm, "Yes", "btn_green", ShellWindows::kSelectYesKey, {190.0f, -150.0f},
             kGreenOutline, {350.0f, 130.0f}, 6);
  root.AddComponent<UI_SelectSave>();
}

// One volume setting: icon, label and slider under a node of the given name, so the three rows
// have the same inner names and differ by the row's name alone.
void VolumeRow(Node& panel, const char* name, std::string_view key, const char* icon, float y) {
  Node& row = Place(panel, name, {0.0f, y});
  Picture(row, "Icon", icon, {-330.0f, 0.0f}, {80.0f, 80.0f}, 2).SetType(UiSprite::Type::Simple);
  Label& label = Text(row, "Label", key, {-180.0f, 0.0f}, {200.0f, 70.0f}, 38, 2);
  label.SetAlignment(engine::TextAlign::Left);
  UiSprite& groove = Picture(row, "Slider", "bar_back", {140.0f, 0.0f}, {420.0f, 48.0f}, 2);
  // The groove takes the pointer because the Slider is on the same node; the fill and the knob are
  // only pictures on it.
  groove.SetReceivesPointer(true);
  // The left edge lies at -206, half of the fill's 412 and 4 inside the groove's end at -210.
  UiSprite& fill = Picture(groove.node(), "Fill", "bar_fill", {-206.0f, 0.0f}, {412.0f, 38.0f}, 3);
  fill.SetPivot({0.0f, 0.5f});
  Picture(groove.node(), "Knob", "slider_knob", {0.0f, 0.0f}, {70.0f, 70.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  // Added once the fill and the knob exist as children of the groove.
  groove.node().AddComponent<engine::Slider>();
}

// The id on the ButtonHelper tells the tabs apart, so it has to be one of UI_Option's tab
// constants. At 300 wide, tabs at -160 and 160 leave a gap of 20.
void Tab(Node& root, const char* name, std::string_view key, int id, float x) {
  UiSprite& tab =
      MakeButton(root, name, "tab_normal", key, {x, 520.0f}, kTitleOutline, {300.0f, 110.0f}, 2);
  tab.node().AddComponent<ButtonHelper>().id = id;
}

void BuildOption(Node& root) {
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -20.0f}, {940.0f, 1300.0f}, 0);
  Title(root, ShellWindows::kOptionTitleKey, {0.0f, 650.0f}, 620.0f);
  Tab(root, "TabSound", ShellWindows::kOptionSoundTabKey, UI_Option::kSoundTab, -160.0f);
  Tab(root, "TabAccount", ShellWindows::kOptionAccountTabKey, UI_Option::kAccountTab, 160.0f);

  // The sound and account panels are built in full at the same place, and the builder hides
  // neither, so until one is switched off they overlap.
  Node& sound = Place(root, "SoundPanel", {0.0f, 0.0f});
  Picture(sound, "Inner", "panel_inner", {0.0f, -60.0f}, {840.0f, 1000.0f}, 1);
  // The rows are 120 apart; a further one would need the language part below to move down.
  VolumeRow(sound, "Music", ShellWindows::kOptionMusicKey, "icon_music_on", 340.0f);
  VolumeRow(sound, "Effects", ShellWindows::kOptionEffectsKey, "icon_sound_on", 220.0f);
  VolumeRow(sound, "Interface", ShellWindows::kOptionInterfaceKey, "icon_speech", 100.0f);
  Text(sound, "LanguageTitle", ShellWindows::kOptionLanguageKey, {0.0f, -40.0f}, {600.0f, 70.0f},
       42, 2);
  // The first button is the one the window copies for every allowed language.
  Node& languages = Place(sound, "Languages", {0.0f, -160.0f});
  UiSprite& language = Picture(languages, "Language", "btn_blue", {0.0f, 0.0f}, {320.0f, 90.0f}, 2);
  language.SetReceivesPointer(true);
  language.node().AddComponent<engine::Button>();
  // Unlike on the tabs, the id is left at its default here, since this button is the pattern for
  // copies.
  language.node().AddComponent<ButtonHelper>();
  // Shifted left to make room for the mark: the name spans -138 to 82 and the mark 102 to 142,
  // within a button that ends at 160.
  Label& name = Text(language.node(), "Name", {}, {-28.0f, 2.0f}, {220.0f, 56.0f}, 34, 3);
  name.SetTextColor(kWhite);
  // Kept on one line; a long language name is shrunk to the box instead.
  name.SetWrap(false);
  Picture(language.node(), "Mark", "toggle_off", {122.0f, 0.0f}, {40.0f, 40.0f}, 3)
      .SetType(UiSprite::Type::Simple);

  Node& account = Place(root, "AccountPanel", {0.0f, 0.0f});
  Picture(account, "Inner", "panel_inner", {0.0f, -60.0f}, {840.0f, 1000.0f}, 1);
  Text(account, "CodeTitle", ShellWindows::kOptionAccountCodeKey, {0.0f, 340.0f}, {600.0f, 70.0f},
       42, 2);
  Text(account, "Code", {}, {0.0f, 250.0f}, {760.0f, 70.0f}, 40, 2);
  MakeButton(account, "Load", "btn_blue", ShellWindows::kOptionCloudLoadKey, {0.0f, 80.0f},
             kTitleOutline, {560.0f, 130.0f});
  MakeButton(account, "Save", "btn_green", ShellWindows::kOptionCloudSaveKey, {0.0f, -80.0f},
             kGreenOutline, {560.0f, 130.0f});
  MakeButton(account, "Support", "btn_orange", ShellWindows::kOptionSupportKey, {0.0f, -240.0f},
             kTitleOutline, {560.0f, 130.0f});

  // On the root rather than in a panel, so it shows whichever tab is open. It sits below the inner
  // pictures, which end at -560.
  Text(root, "Version", {}, {0.0f, -610.0f}, {600.0f, 50.0f}, 30, 2);
  root.AddComponent<UI_Option>();
}

}  // namespace

// Each path is checked by itself, so a template already registered is kept and the others are
// still added. That lets Load and the factories call this every time.
void ShellWindows::Register(engine::Resources& resources) {
  if (!resources.Has(kQuitPath)) resources.Register(std::string(kQuitPath), BuildQuit);
  if (!resources.Has(kNoticePath)) resources.Register(std::string(kNoticePath), BuildNotice);
  if (!resources.Has(kUpdatePath)) resources.Register(std::string(kUpdatePath), BuildUpdate);
  if (!resources.Has(kOptionPath)) resources.Register(std::string(kOptionPath), BuildOption);
  if (!resources.Has(kSelectSavePath)) {
    resources.Register(std::string(kSelectSavePath), BuildSelectSave);
  }
}

engine::Node& ShellWindows::InterfaceRoot() {
  engine::World& world = engine::World::Current();
  if (auto* root = world.FindObjectOfType<engine::UiRoot>(true)) return root->node();
  return Node::Create("UI Root").AddComponent<engine::UiRoot>().node();
}

// Covers the quit, notice and option windows; the update screen and the save choice get no factory
// here and are made through Load.
void ShellWindows::RegisterWindows() {
  for (const auto& [id, path] :
       {std::pair{UIId::Quit, kQuitPath}, std::pair{UIId::Notice, kNoticePath},
        std::pair{UIId::Option, kOptionPath}}) {
    // The world and its resources are looked up when the window is made, not now, so the factory
    // serves whichever world is current then. The captured path is a view of a constant, so it
    // stays valid after the loop.
    WindowFactories::Register(id, [path = path](engine::Node* parent) {
      engine::Resources& resources = engine::World::Current().resources();
      Register(resources);
      // Without a parent the window goes under the interface root. A null result is passed on
      // without a log line, unlike in Load.
      return resources.Instantiate(path, parent ? parent : &InterfaceRoot());
    });
  }
}

engine::Node* ShellWindows::Load(std::string_view path) {
  engine::Resources& resources = engine::World::Current().resources();
  Register(resources);
  // The root is fetched before the path is known to be good, so a failed load can still leave a
  // new interface root in the scene.
  engine::Node* window = resources.Instantiate(path, &InterfaceRoot());
  if (!window) engine::LogError("shell windows: no template at '", path, "'");
  return window;
}

// Null when nothing is at the path and also when the node there has no Button, so callers need a
// single check.
engine::Button* ShellWindows::FindButton(const engine::Node& root, std::string_view path) {
  engine::Node* node = root.Find(path);
  return node ? node->GetComponent<engine::Button>() : nullptr;
}

}  // namespace game
