/*
 * Builds the town's heads-up display under the canvas root, keeps its currency labels, messages,
 * pickups and extra camera up to date, and passes menus, food, events, tutorial and room matters
 * on to helper objects. Awake makes the node tree; Start runs a routine that waits for Spawn
 * before the first checks and refreshes read the game's data. Widgets are kept as handles and
 * looked up at each use, so many calls simply do nothing when their node does not exist. Several
 * methods reach their parts by child index or node name, so the order and names used while
 * building must match the code that reads them. Timed effects are routines on this component and
 * look their nodes up again after waiting.
 */
#include "game/hud/UI_Stage.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudBuild.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudEvents.h"
#include "game/hud/HudFoodBar.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/HudWorldPin.h"
#include "game/hud/MoneyParticle.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/online/OnlineLayer.h"
#include "game/online/OnlineSetup.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "game/shell/ScreenParts.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/VolumeSettings.h"
#include "game/stage/Control.h"
#include "game/stage/GameClock.h"
#include "game/stage/Spawn.h"

namespace game {
namespace {

// ---- layout, HUD units ----
constexpr float kTopBarY = 880.0f;
constexpr float kMoneyGroupX = 70.0f;
constexpr float kBarHeight = 52.0f;
// Bar widths with and without the coin amount. ShowFullMoneyUI switches between them together with
// the slots below.
constexpr float kBarWidthFull = 760.0f;
constexpr float kBarWidth = 570.0f;
constexpr float kLabelWidth = 100.0f;
constexpr float kLabelHeight = 46.0f;
// Counted from the amount the icon belongs to, as the icon is the label's child and moves with it.
constexpr float kIconX = -80.0f;
constexpr float kIconSize = 56.0f;
constexpr float kCoinLabelX = 130.0f;
constexpr float kCatBoxX = -430.0f;
// Far above the town: MainUIOff parks the sample body here while the main interface is hidden.
constexpr engine::Vec3 kSampleCatAway{0.0f, 10000.0f, 0.0f};
// Half the depth the window model camera covers, so that a model near z 0 has room before and
// behind it.
constexpr float kWindowModelDistance = 1000.0f;
// How long an energy bubble waits for a tap before it collects itself.
constexpr float kEnergyPickupSeconds = 5.0f;
constexpr float kEnergyLabelSeconds = 1.0f;

// The x of one currency in the top bar: full while the coin amount is shown too, notFull without
// it.
struct BarSlot {
  float full;
  float notFull;
};
// With the coin at 130 the four amounts stand at -270, -70, 130 and 330, steps of 200. Without it
// gold and energy move 100 right and gem 100 left, to -170, 30 and 230, which closes the gap and
// keeps the same step. A change to one slot or to kCoinLabelX breaks that spacing.
constexpr BarSlot kGoldSlot{-270.0f, -170.0f};
constexpr BarSlot kEnergySlot{-70.0f, 30.0f};
constexpr BarSlot kGemSlot{330.0f, 230.0f};

constexpr engine::Color kInk = GameManager::activeFontColor;
constexpr engine::Color kOutline = GameManager::whiteColor;

// Makes a bare node with no widget. It takes the parent's layer, since cameras choose by layer
// what they draw.
engine::Node& Group(std::string name, engine::Node& parent, float x, float y, float z = 0.0f) {
  engine::Node& node = engine::Node::Create(std::move(name), &parent);
  node.SetLayer(parent.layer());
  node.transform().SetLocalPosition({x, y, z});
  return node;
}

// Labels start empty and get their words from the refresh and show methods. Ink and outline are
// set here so that HUD text looks alike; a caller may recolour the result, as BuildTemplates does.
engine::Label& Text(engine::Node& parent, std::string name, float x, float y, float width,
                    float height, int fontSize, int depth) {
  engine::Label& label = ScreenParts::Text(parent, "", x, y, width, height, fontSize, kInk, depth);
  label.node().SetName(std::move(name));
  label.SetEffect(engine::TextEffect::Outline, kOutline, 3);
  return label;
}

// A currency amount with its icon as child 0, the landing point of its coins.
engine::Label& MoneyLabel(engine::Node& parent, std::string name, std::string_view icon, float x) {
  engine::Label& label = Text(parent, std::move(name), x, 0.0f, kLabelWidth, kLabelHeight, 40, 12);
  // Has to be the first child added: ShowMoneyParticle hands the label's GetChild(0) to the
  // particle as its target.
  ScreenParts::Picture(label.node(), icon, kIconX, 2.0f, kIconSize, kIconSize, 13);
  return label;
}

// Compares byte by byte, and texts of different length are unequal. The cast matters because
// tolower is undefined for negative values, which a plain char can hold for bytes outside ASCII.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Gives null when the picture cannot be read; the logo widget is still made then, so ShowLogo
// keeps working without a picture.
std::shared_ptr<engine::Texture> LoadLogo() {
  const auto file = GameLoader::AssetsFolder() / "textures" / "ui" / "logo.png";
  std::optional<engine::Image> image = engine::Png::Read(file);
  if (!image) {
    engine::LogError("HUD: the logo could not be read from ", file.string(),
                     "; the opening shows none");
    return nullptr;
  }
  return std::make_shared<engine::Texture>(std::move(*image), "logo");
}

// ShowMoneyParticle asks for a sprite after LabelOf has accepted the kind, so from there the
// default case stands for the coin alone.
const char* CoinSpriteOf(int kind) {
  switch (kind) {
    case UI_Stage::kGold:
      return "icon_gold";
    case UI_Stage::kEnergy:
      return "icon_energy";
    case UI_Stage::kGem:
      return "icon_gem";
    default:
      return "icon_coin";
  }
}

}  // namespace

// The helpers receive a HUD that has no widgets yet; those are made later, in Build. A helper can
// therefore keep the reference here but must not count on finding a node.
UI_Stage::UI_Stage()
    : build_(std::make_unique<HudBuild>(*this)),
      tutorial_(std::make_unique<HudTutorial>(*this)),
      events_(std::make_unique<HudEvents>(*this)),
      foodBar_(std::make_unique<HudFoodBar>(*this)),
      workMenu_(std::make_unique<HudWorkMenu>(*this)),
      roomView_(std::make_unique<HudRoomView>(*this)) {}

// Defined in this source, where the helpers' full types are included: unique_ptr needs a complete
// type to delete what it holds.
UI_Stage::~UI_Stage() = default;

// Searches the world when the cached handle yields nothing, as on the first call or after the
// cached stage was destroyed. A miss leaves the handle empty, so the next call searches again.
// Callers must expect null.
UI_Stage* UI_Stage::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  static engine::Handle<UI_Stage> cached;
  if (UI_Stage* stage = cached.Get()) return stage;
  cached = engine::World::Current().FindObjectOfType<UI_Stage>(true);
  return cached.Get();
}

// ---- creation and start ----

void UI_Stage::Awake() {
  if (engine::Node* rig = engine::World::Current().FindWithTag(Control::kTag))
    control_ = rig->GetComponent<Control>();
  // Comes before InitTutorial because the tutorial's own Build runs inside this call.
  Build();
  SetTxtParticle();
  tutorial_->InitTutorial();
}

// Defers the first refresh to a routine, since Spawn may not have finished its own start when this
// runs.
void UI_Stage::Start() { StartRoutine(StartWhenTownReady()); }

// Build hangs the HUD under the canvas root and makes ExtraCamera without a parent, so both are
// destroyed here instead of being left to go with this component's node.
void UI_Stage::OnDestroy() {
  if (engine::Node* root = uiRoot_.Get()) engine::Destroy(*root);
  if (engine::Camera* camera = extraCamera_.Get()) engine::Destroy(camera->node());
}

// The start order waits for the director: the checks read the player's town.
engine::Routine UI_Stage::StartWhenTownReady() {
  // Spawn is looked up again each frame because it may go away during the wait. With no Spawn at
  // all the loop ends at once, and StageStart copes with that.
  while (true) {
    const Spawn* stage = Spawn::Instance();
    if (!stage || stage->IsStarted()) break;
    co_await engine::Wait::NextFrame();
  }
  StageStart();
}

// First fill of the whole HUD. It belongs after StartWhenTownReady's wait, because the badges and
// counts are read from the running town and would otherwise show a half-loaded state.
void UI_Stage::StageStart() {
  CheckFreeTreasure(false);
  CheckFishing(false);
  CheckCrane(false);
  CheckBoardAll();
  CheckMail();
  CheckShopDotMark();
  CheckEvent();
  CheckMoleSell();

  // Puts the bar in its three-currency layout before the amounts are written.
  ShowFullMoneyUI(false);
  RefreshUnitCountUI();
  RefreshGoldUI();
  RefreshEnergyUI();
  RefreshGemUI();
  RefreshCoinUI();

  workMenu_->MakeRecommendButtonRepeat();
  // The clock counted the time away before this interface existed: announce what it earned.
  if (DataManager::Instance().Offline().GetOfflineMinutes() >= GameClock::kOfflineAnnounceMinutes)
    ShowOfflineGold(true);
  ShowSpecialOrder();
  // Tested once more because the wait before StageStart also ends when there is no Spawn.
  if (const Spawn* stage = Spawn::Instance()) {
    if (!stage->GetWork(8) && stage->GetWork(2)) NewbieGuideOn();
  }
  if (OnlineLayer* online = InstalledOnline()) online->CheckNotice();
}

// Makes every node once. Without a canvas it returns before any handle or pool is set; later calls
// then find empty handles, and ShowEnergyIcon pays at once instead of showing a bubble.
void UI_Stage::Build() {
  engine::Node* canvas = GameManager::Instance().GetRootUI();
  if (!canvas) {
    engine::LogError("HUD: the stage scene has no interface root; the HUD is not shown");
    return;
  }
  // The HUD's origin: the centre of what the canvas shows, so HUD units are the canvas's.
  engine::Node& root = Group("HUD", *canvas, 0.0f, 0.0f);
  engine::Panel& rootPanel = root.AddComponent<engine::Panel>();
  rootPanel.SetAnchor(engine::Vec2{0.5f, 0.5f});
  rootPanel.SetSize({engine::UiRoot::kWidth, engine::UiRoot::kHeight});
  // Set this early because WireBuildButtons and BuildTemplates, called further down, read it.
  uiRoot_ = &root;

  engine::Node& hud = Group("Main", root, 0.0f, 0.0f);
  hudRoot_ = &hud;
  // Must be the first thing put under Main: ShowMainGroups starts at child 1 and leaves child 0,
  // the top bar, to MainUIOff's own hideTopBar switch.
  BuildTopBar(hud);
  engine::Node& buttons = Group("Buttons", hud, 0.0f, 0.0f);
  HudButtons& kept = buttons.AddComponent<HudButtons>();
  kept.Build(*this);
  buttons_ = &kept;
  mailButton_ = kept.mailButton();
  WireBuildButtons(kept);

  // Pool roots, in drawing order: later ones draw over earlier ones.
  engine::Node& foodFlyRoot = Group("FoodFly", root, 0.0f, 0.0f);
  // MainUIOff finds the pool roots by these names, so a renamed root would stay visible beside an
  // open window.
  engine::Node& energyIconRoot = Group("EnergyIcons", root, 0.0f, 0.0f);
  engine::Node& energyLabelRoot = Group("EnergyLabels", root, 0.0f, 0.0f);
  engine::Node& addUnitRoot = Group("AddUnitIcons", root, 0.0f, 0.0f);
  (void)foodFlyRoot;
  (void)addUnitRoot;

  // The pools below take their templates from the handles this call sets, so it has to run first.
  BuildTemplates();
  energyIconPool_ = std::make_unique<TransformPool>(energyIconTemplate_.Get(), &energyIconRoot);
  energyLabelPool_ = std::make_unique<TransformPool>(energyLabelTemplate_.Get(), &energyLabelRoot);

  // Each helper gets both parents. What it puts under hud is switched by ShowMainGroups; what it
  // puts under root is not reached there.
  foodBar_->Build(root, hud);
  workMenu_->Build(root, hud);
  events_->Build(root, hud);
  roomView_->Build(root, hud);
  BuildMessages(root);
  tutorial_->Build(root, hud);

  // The second view, over part of the screen, for screens that show a piece of the world.
  engine::Node& cameraNode = engine::Node::Create("ExtraCamera");
  engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetDepth(10.0f);
  // Clears depth but not colour, so the main picture stays wherever this view draws nothing.
  camera.SetClearFlags(engine::CameraClear::DepthOnly);
  cameraNode.SetActive(false);
  extraCamera_ = &camera;
  // Remembered because ExtraCamOn replaces the mask; ExtraCamOff puts this one back.
  extraCameraMask_ = camera.cullingMask();

  // The showcase cat standing on a window's tab or beside Bolu's button: drawn over the
  // interface, in its units (a canvas unit a world unit, the canvas's middle at the origin).
  engine::Node& modelNode = engine::Node::Create("WindowModelCamera");
  modelNode.transform().SetPosition({0.0f, 0.0f, -kWindowModelDistance});
  engine::Camera& models = modelNode.AddComponent<engine::Camera>();
  models.SetOrthographic(true);
  // An orthographic size is half the height seen, so half the canvas height makes one world unit
  // as large as one canvas unit.
  models.SetOrthographicSize(engine::UiRoot::kHeight * 0.5f);
  // From z -1000, clip planes at 1 and 2000 cover z -999 to 1000, nearly the same depth on both
  // sides of the interface's plane.
  models.SetNearClipPlane(1.0f);
  models.SetFarClipPlane(2.0f * kWindowModelDistance);
  // Limits this camera to the window model layer; without the mask it would draw the town a second
  // time over the interface.
  models.SetCullingMask(Layers::Mask(Layers::kWindowModel));
  models.SetClearFlags(engine::CameraClear::DepthOnly);
  models.SetDrawnOverInterface(true);
}

void UI_Stage::BuildTopBar(engine::Node& hud) {
  engine::Node& top = Group("TopBar", hud, 0.0f, kTopBarY);
  topBar_ = &top;
  engine::Node& money = Group("Money", top, kMoneyGroupX, 0.0f);
  engine::Node& group = Group("Group", money, 0.0f, 0.0f);
  // A soft shadow under the bar, then the bar: the background is child 1.
  ScreenParts::Frame(group, "panel_cream", 0.0f, -6.0f, kBarWidth, kBarHeight, 9)
      .SetColor(GameManager::faintBlackColor);
  moneyBack_ = &ScreenParts::Frame(group, "panel_cream", 0.0f, 0.0f, kBarWidth, kBarHeight, 10);
  goldLabel_ = &MoneyLabel(group, "Gold", "icon_gold", kGoldSlot.notFull);
  energyLabel_ = &MoneyLabel(group, "Energy", "icon_energy", kEnergySlot.notFull);
  gemLabel_ = &MoneyLabel(group, "Gem", "icon_gem", kGemSlot.notFull);
  coinLabel_ = &MoneyLabel(group, "Coin", "icon_coin", kCoinLabelX);
  // Begins hidden, which matches the notFull places given to the other three amounts above.
  coinLabel_->node().SetActive(false);

  engine::Node& cats = Group("Cats", top, kCatBoxX, 0.0f);
  ScreenParts::Frame(cats, "panel_cream", 0.0f, 0.0f, 180.0f, kBarHeight, 10);
  ScreenParts::Picture(cats, "cat_00", -70.0f, 6.0f, 76.0f, 76.0f, 13);
  unitCountLabel_ = &Text(cats, "Count", 22.0f, 0.0f, 110.0f, kLabelHeight, 40, 12);

  // Pending offline gold, under the bar until the player takes it.
  engine::UiSprite& offline =
      ScreenParts::Frame(hud, "panel_cream", -300.0f, kTopBarY - 110.0f, 320.0f, 96.0f, 14);
  offline.node().SetName("OfflineGold");
  // A tap opens the popup that pays it.
  offline.SetReceivesPointer(true);
  // Build sets buttons_ after this method has run, so the handle is read at the tap and not
  // captured here.
  offline.node().AddComponent<UIButton>().onClick.Add([this] {
    if (HudButtons* buttons = buttons_.Get()) buttons->UIOn_OfflineGold();
  });
  // The amount goes in before the icon because ShowOfflineGold writes its text into child 0.
  Text(offline.node(), "Amount", 30.0f, 0.0f, 200.0f, 60.0f, 42, 15);
  ScreenParts::Picture(offline.node(), "icon_gold_income", -110.0f, 0.0f, 72.0f, 72.0f, 15);
  offline.node().SetActive(false);
  // Sits directly under Main, where ShowMainGroups singles it out, and its local position serves
  // as a HUD position for the coin bursts.
  offlineGold_ = &offline.node();
}

// Everything here starts inactive and is switched on by the show methods. The parts hang on root,
// not on Main, so ShowMainGroups leaves them alone; MainUIOff switches the bubble off by itself.
void UI_Stage::BuildMessages(engine::Node& root) {
  // Title bar of an open screen, above the screens' panels.
  engine::UiSprite& title =
      ScreenParts::Frame(root, "panel_title", 0.0f, 700.0f, 660.0f, 120.0f, 40);
  title.node().SetName("Title");
  // Title text is child 0 and subtitle child 1; ShowTitleOn fetches them by these positions.
  Text(title.node(), "TitleText", 0.0f, 0.0f, 600.0f, 64.0f, 50, 41);
  Text(title.node(), "SubtitleText", 0.0f, -34.0f, 560.0f, 40.0f, 30, 41);
  title.node().SetActive(false);
  titlePanel_ = &title.node();

  engine::UiSprite& toast =
      ScreenParts::Frame(root, "panel_cream", 0.0f, 600.0f, 780.0f, 110.0f, 50);
  toast.node().SetName("Toast");
  toastLabel_ = &Text(toast.node(), "Text", 0.0f, 0.0f, 720.0f, 70.0f, 40, 51);
  // The star is child 1 of the toast, and ToastRoutine turns it on for messages with an effect.
  ScreenParts::Picture(toast.node(), "icon_star", 350.0f, 40.0f, 70.0f, 70.0f, 52)
      .node()
      .SetActive(false);
  toast.node().SetActive(false);
  toast_ = &toast.node();

  engine::Node& bubble = Group("Bubble", root, 0.0f, 0.0f);
  auto& pin = bubble.AddComponent<HudWorldPin>();
  pin.offset = {0.0f, 150.0f, 0.0f};
  pin.keepInsideHalfWidth = 230.0f;  // the speech panel's
  engine::UiSprite& speech =
      ScreenParts::Frame(bubble, "panel_cream", 0.0f, 0.0f, 460.0f, 110.0f, 30);
  // ShowMsgHud reaches this label as child 0 of the panel, which is itself child 0 of the bubble.
  Text(speech.node(), "Text", 0.0f, 0.0f, 420.0f, 80.0f, 36, 31);
  bubble.SetActive(false);
  hudBubble_ = &bubble;

  engine::Node& casting = Group("Casting", root, 0.0f, 0.0f);
  engine::UiSprite& gauge =
      ScreenParts::Picture(casting, "ball_energy", 0.0f, 0.0f, 150.0f, 150.0f, 35);
  // A filled sprite shows just the part its fill amount covers, here swept around the centre. It
  // starts at 0 and CastingMagicEfContinue sets it.
  gauge.SetType(engine::UiSprite::Type::Filled);
  gauge.SetFillDirection(engine::UiSprite::FillDirection::Radial360);
  gauge.SetFillAmount(0.0f);
  casting.SetActive(false);
  castingEffect_ = &casting;
  castingGauge_ = &gauge;

  // Held in a member so the texture outlives this method: the widget below is given no more than
  // the raw pointer.
  logoTexture_ = LoadLogo();
  engine::Node& logoNode = Group("Logo", root, 0.0f, 420.0f);
  engine::UiTexture& logo = logoNode.AddComponent<engine::UiTexture>();
  logo.SetTexture(logoTexture_.get());
  // ShowLogo shows the texture's full width and a quarter of its height, so this 4 to 1 box leaves
  // the lettering unstretched when the texture is square.
  logo.SetSize({900.0f, 225.0f});
  logo.SetDepth(45);
  logoNode.SetActive(false);
  logo_ = &logo;
}

void UI_Stage::BuildTemplates() {
  engine::Node& templates = Group("Templates", *uiRoot_.Get(), 0.0f, 0.0f);
  // The parent is switched off instead of the templates, which hides them while their own active
  // flags stay on.
  templates.SetActive(false);
  templates_ = &templates;

  // An energy bubble: child 0 its body, whose child 1 is the button that collects it.
  engine::Node& icon = Group("EnergyIcon", templates, 0.0f, 0.0f);
  icon.AddComponent<HudWorldPin>().offset = {0.0f, 120.0f, 0.0f};
  engine::Node& body = Group("Body", icon, 0.0f, 0.0f);
  ScreenParts::Picture(body, "ball_energy", 0.0f, 0.0f, 104.0f, 104.0f, 20)
      .SetColor({255, 255, 255, 200});
  engine::UiSprite& face = ScreenParts::Picture(body, "icon_energy", 0.0f, 2.0f, 72.0f, 72.0f, 21);
  face.SetReceivesPointer(true);
  // Has no handler yet: ShowEnergyIcon adds one for each bubble it shows.
  face.node().AddComponent<engine::Button>();
  energyIconTemplate_ = &icon;

  // The amount a collected bubble gave: its label is child 0 / child 0.
  engine::Node& amount = Group("EnergyLabel", templates, 0.0f, 0.0f);
  amount.AddComponent<HudWorldPin>().offset = {0.0f, 150.0f, 0.0f};
  engine::UiSprite& back = ScreenParts::Frame(amount, "panel_cream", 0.0f, 0.0f, 220.0f, 70.0f, 22);
  engine::Label& text = Text(back.node(), "Text", 0.0f, 0.0f, 200.0f, 56.0f, 38, 23);
  // Overrides the ink that Text gave the label.
  text.SetTextColor(GameManager::activeFontEfColor);
  energyLabelTemplate_ = &amount;
}

// ---- labels and money particles ----

void UI_Stage::RefreshGoldUI() {
  lastGold_ = DataManager::Instance().Currency().GetGold();
  if (engine::Label* label = goldLabel_.Get())
    label->SetText(NumberText::GetStringNumber(lastGold_, 0));
  // The cells and prices the check reads settle within the frame that changed the gold.
  if (isActiveAndEnabled()) StartRoutine(build_->CheckBuildReadyNextFrame(lastGold_));
}

// Refreshes first, so the label shows the new total at once and does not wait for the coins to
// land. fromWorld tells whether from is a point in the world, to be projected, or is already in
// HUD units. The energy, gem and coin versions work the same way.
void UI_Stage::RefreshGoldUI(const engine::Vec3& from, bool fromWorld) {
  RefreshGoldUI();
  ShowMoneyParticle(from, kGold, fromWorld, 12);
}

void UI_Stage::RefreshEnergyUI() {
  if (engine::Label* label = energyLabel_.Get())
    label->SetText(NumberText::GetStringNumber(DataManager::Instance().Currency().GetEnergy(), 0));
  // The recipe badge reads the settled energy a frame later.
  if (isActiveAndEnabled()) StartRoutine(workMenu_->DelayedCheckRecipeUpgrade());
}

void UI_Stage::RefreshEnergyUI(const engine::Vec3& from, bool fromWorld) {
  RefreshEnergyUI();
  ShowMoneyParticle(from, kEnergy, fromWorld, 6);
}

// Gems and coins are written as plain digits, while gold and energy go through NumberText.
void UI_Stage::RefreshGemUI() {
  if (engine::Label* label = gemLabel_.Get())
    label->SetText(std::to_string(DataManager::Instance().Currency().GetGem()));
}

void UI_Stage::RefreshGemUI(const engine::Vec3& from, bool fromWorld) {
  RefreshGemUI();
  ShowMoneyParticle(from, kGem, fromWorld, 12);
}

void UI_Stage::RefreshCoinUI() {
  if (engine::Label* label = coinLabel_.Get())
    label->SetText(std::to_string(DataManager::Instance().Currency().GetCoin()));
}

void UI_Stage::RefreshCoinUI(const engine::Vec3& from, bool fromWorld) {
  RefreshCoinUI();
  ShowMoneyParticle(from, kCoin, fromWorld, 12);
}

void UI_Stage::RefreshUnitCountUI() {
  const Spawn* stage = Spawn::Instance();
  // GetUnits is called on a non-const Spawn, hence the cast; the list is just counted. Without a
  // Spawn the label reads 0.
  const std::size_t cats = stage ? const_cast<Spawn*>(stage)->GetUnits().size() : 0;
  if (engine::Label* label = unitCountLabel_.Get()) label->SetText(std::to_string(cats));
}

// Null means either a kind that is no currency or a label that does not exist; ShowMoneyParticle
// treats both alike and shows nothing.
engine::Label* UI_Stage::LabelOf(int kind) const {
  switch (kind) {
    case kGold:
      return goldLabel_.Get();
    case kEnergy:
      return energyLabel_.Get();
    case kGem:
      return gemLabel_.Get();
    case kCoin:
      return coinLabel_.Get();
    default:
      return nullptr;
  }
}

// Null when no particle was made for this kind yet or when its node is gone. ShowMoneyParticle
// then makes a new one and overwrites the stale entry.
MoneyParticle* UI_Stage::moneyParticle(int kind) const {
  const auto found = moneyParticles_.find(kind);
  return found == moneyParticles_.end() ? nullptr : found->second.Get();
}

void UI_Stage::ShowMoneyParticle(const engine::Vec3& position, int kind, bool fromWorld,
                                 int count) {
  // 101 and 102 also stand for gold and energy. Folding them in before the lookups lets them share
  // the label and the particle of kGold and kEnergy.
  if (kind == 101) kind = kGold;
  if (kind == 102) kind = kEnergy;
  engine::Label* label = LabelOf(kind);
  engine::Node* root = uiRoot_.Get();
  // Only a currency has a label to fly to.
  if (!label || !root || label->node().ChildCount() == 0) return;
  // One particle for each kind, made at its first use and played again afterwards.
  MoneyParticle* particle = moneyParticle(kind);
  if (!particle) {
    engine::Node& node = Group("Money" + std::to_string(kind), *root, 0.0f, 0.0f);
    particle = &node.AddComponent<MoneyParticle>();
    particle->Setup(CoinSpriteOf(kind), label->node().GetChild(0));
    moneyParticles_[kind] = particle;
  }
  particle->node().SetActive(true);
  engine::Vec3 at = position;
  // With no main camera there is nothing to project with, and the coins start from the HUD's
  // centre.
  if (fromWorld) at = WorldToHud(position).value_or(engine::Vec3{0.0f});
  // The particle's node is a child of the HUD root, so HUD units can be used as its local
  // position. The depth of the start point is dropped.
  particle->transform().SetLocalPosition({at.x, at.y, 0.0f});
  particle->Play(count);
  // One sound for each burst, whatever the count; the early return above skips it.
  SoundManager::Instance().GetMoney(0);
}

// Shows or hides the coin amount and fits the other amounts and the bar around it, so places and
// widths must be changed together. The bar and its shadow get the same size, and the shadow keeps
// its own small drop.
void UI_Stage::ShowFullMoneyUI(bool full) {
  if (engine::Label* coin = coinLabel_.Get()) coin->node().SetActive(full);
  const auto place = [full](engine::Label* label, BarSlot slot) {
    if (label) label->transform().SetLocalPosition({full ? slot.full : slot.notFull, 0.0f, 0.0f});
  };
  place(goldLabel_.Get(), kGoldSlot);
  place(energyLabel_.Get(), kEnergySlot);
  place(gemLabel_.Get(), kGemSlot);
  if (engine::UiSprite* back = moneyBack_.Get()) {
    const engine::Vec2 size{full ? kBarWidthFull : kBarWidth, kBarHeight};
    back->SetSize(size);
    // The shadow is the sibling before the bar.
    if (auto* shadow = engine::Widget::Find(*back->node().parent()->GetChild(0)))
      shadow->SetSize(size);
  }
}

void UI_Stage::ShowOfflineGold(bool show) {
  engine::Node* widget = offlineGold_.Get();
  if (!widget) return;
  if (auto* label = engine::Widget::Find(*widget->GetChild(0)); label) {
    static_cast<engine::Label*>(label)->SetText(
        NumberText::GetStringNumber(DataManager::Instance().Offline().GetOfflineGold(), 0));
  }
  // Kept apart from the node's active state: if the main interface is off, the widget stays hidden
  // for now and ShowMainGroups uses this flag to bring it back.
  offlineGoldShown_ = show;
  widget->SetActive(show && !mainUIOff_);
  // While it shows, Bolu's offer steps aside for it.
  if (show && !mainUIOff_) events_->SetDefaultCatPosition(true);
  // Hiding stands for the gold having been taken, so bursts of gold and energy leave from the
  // widget. They are pictures only and nothing is added to the currency here. Any call with false
  // plays them, so it should not be used just to cover the widget; ShowMainGroups does that.
  if (!show) {
    // The main HUD's root sits at the HUD's origin.
    const engine::Vec3 from = widget->transform().localPosition();
    ShowMoneyParticle(from, kGold, false, 20);
    ShowMoneyParticle(from, kEnergy, false, 12);
  }
}

void UI_Stage::SetTxtParticle() {
  // Languages 3 and 4 share one index, and a language without a case of its own gets 3. Awake sets
  // it once, so after a change of language it has to be called again.
  switch (GameManager::Instance().languageIndex()) {
    case 1:
      txtParticleIndex_ = 0;
      break;
    case 2:
      txtParticleIndex_ = 1;
      break;
    case 3:
    case 4:
      txtParticleIndex_ = 2;
      break;
    default:
      txtParticleIndex_ = 3;
  }
}

// ---- messages and pickups ----

void UI_Stage::ShowTitleOn(const std::string& title, const std::string& subtitle, int posY) {
  engine::Node* panel = titlePanel_.Get();
  if (!panel) return;
  panel->transform().SetLocalPosition({0.0f, static_cast<float>(posY), 400.0f});
  panel->SetActive(true);
  // The casts rely on BuildMessages having put labels at both positions.
  auto* titleLabel = static_cast<engine::Label*>(engine::Widget::Find(*panel->GetChild(0)));
  auto* subLabel = static_cast<engine::Label*>(engine::Widget::Find(*panel->GetChild(1)));
  if (!titleLabel || !subLabel) return;
  // A subtitle that merely repeats the title is dropped and the title centred: "Shop" with "SHOP"
  // gives one line at y 0, while "Shop" with "Closed" lifts the title to 12 and fills the second
  // line. An empty subtitle also counts as different and lifts the title.
  if (!SameIgnoringCase(title, subtitle)) {
    titleLabel->transform().SetLocalPosition({0.0f, 12.0f, 0.0f});
    subLabel->SetText(subtitle);
  } else {
    titleLabel->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    subLabel->SetText("");
  }
  titleLabel->SetText(title);
}

void UI_Stage::ShowTitleOff() {
  if (engine::Node* panel = titlePanel_.Get()) panel->SetActive(false);
}

void UI_Stage::ShowMsg(const std::string& text, int effect, int height) {
  // The running toast is stopped first; otherwise its end would hide the new message too early.
  if (toastRoutine_) StopRoutine(toastRoutine_);
  toastRoutine_ = StartRoutine(ToastRoutine(text, effect != 0, height));
}

// Takes the text by value because the routine goes on after ShowMsg has returned and the caller's
// string may be gone.
engine::Routine UI_Stage::ToastRoutine(std::string text, bool effect, int posY) {
  engine::Node* toast = toast_.Get();
  if (!toast) co_return;
  toast->transform().SetLocalPosition({0.0f, static_cast<float>(posY), 0.0f});
  if (engine::Label* label = toastLabel_.Get()) label->SetText(std::move(text));
  toast->SetActive(true);
  engine::Node* sparkle = toast->GetChild(1);
  if (sparkle) sparkle->SetActive(effect);
  // The pop: a quick swell from a little smaller.
  toast->transform().SetLocalScale(engine::Vec3(0.8f));
  // Counts from 0 to 1 over a tenth of a second, but for six frames at most. At 60 frames a second
  // each step adds about 0.17, so the scale runs 0.83, 0.87 and so on up to 1. At 120 it has
  // reached only about 0.88 after five frames, and the sixth sets it to 1 outright, so the toast
  // cannot stay small.
  float popped = 0.0f;
  for (int frame = 0; frame < 6; ++frame) {
    co_await engine::Wait::NextFrame();
    // Looked up again after the wait, since the node may have been destroyed in the meantime.
    engine::Node* popping = toast_.Get();
    if (!popping) co_return;
    popped = std::min(popped + engine::Time::deltaTime() / 0.1f, 1.0f);
    popping->transform().SetLocalScale(engine::Vec3(frame == 5 ? 1.0f : 0.8f + 0.2f * popped));
  }
  co_await GameManager::wait2;
  if (engine::Node* shown = toast_.Get()) shown->SetActive(false);
  // Forgets the finished routine, so the next ShowMsg does not try to stop it.
  toastRoutine_ = {};
}

void UI_Stage::ShowMsgOff() {
  if (toastRoutine_) StopRoutine(toastRoutine_);
  toastRoutine_ = {};
  if (engine::Node* toast = toast_.Get()) toast->SetActive(false);
}

void UI_Stage::ShowMsgHud(const std::string& text, const engine::Vec3& at) {
  engine::Node* bubble = hudBubble_.Get();
  if (!bubble) return;
  if (auto* label =
          static_cast<engine::Label*>(engine::Widget::Find(*bubble->GetChild(0)->GetChild(0))))
    label->SetText(text);
  // The reading time grows with the text: 20 ASCII letters give 20 * 0.1 + 1 = 3 seconds. size()
  // counts bytes, so a letter stored in several bytes adds more.
  StartRoutine(BubbleRoutine(at, static_cast<float>(text.size()) * 0.1f + 1.0f));
}

engine::Routine UI_Stage::BubbleRoutine(engine::Vec3 at, float seconds) {
  engine::Node* bubble = hudBubble_.Get();
  if (!bubble) co_return;
  bubble->GetComponent<HudWorldPin>()->SetTarget(at);
  bubble->SetActive(true);
  co_await engine::Wait::Seconds(seconds);
  if (engine::Node* shown = hudBubble_.Get()) shown->SetActive(false);
}

void UI_Stage::ShowEnergyIcon(const engine::Vec3& at, std::function<void()> collect) {
  // Without a pool, or with none to give, the energy is collected right away: a missing bubble
  // costs the player the picture and not the gain.
  engine::Node* bubble = energyIconPool_ ? energyIconPool_->GetFromPool() : nullptr;
  if (!bubble) {
    if (collect) collect();
    return;
  }
  bubble->GetComponent<HudWorldPin>()->SetTarget(at);
  // The button and the timer share this one function. Whichever comes first empties it, and the
  // other sees that through the same pointer, so the energy is paid once.
  auto pending = std::make_shared<std::function<void()>>(std::move(collect));
  auto* button = bubble->GetChild(0)->GetChild(1)->GetComponent<engine::Button>();
  // A pooled bubble may come back with the handler of its last use, which would run along with the
  // new one.
  button->onClick.Clear();
  // Holds a handle and not the node pointer, so a bubble destroyed before the tap is seen as null.
  button->onClick.Add([this, handle = engine::Handle<engine::Node>(bubble), at, pending] {
    CollectEnergy(handle.Get(), at, pending);
  });
  StartRoutine(EnergyTimer(bubble, at, pending));
}

engine::Routine UI_Stage::EnergyTimer(engine::Handle<engine::Node> bubble, engine::Vec3 at,
                                      std::shared_ptr<std::function<void()>> collect) {
  // A tap may collect first; then the timer has nothing left to do.
  float waited = 0.0f;
  // Runs until the shared function is empty, which tells it that a tap was faster.
  while (*collect) {
    co_await engine::Wait::NextFrame();
    waited += engine::Time::deltaTime();
    if (waited >= kEnergyPickupSeconds) {
      // The handle may give null by now; CollectEnergy still pays and just skips returning the
      // bubble.
      CollectEnergy(bubble.Get(), at, collect);
      co_return;
    }
  }
}

void UI_Stage::CollectEnergy(engine::Node* bubble, const engine::Vec3& at,
                             const std::shared_ptr<std::function<void()>>& collect) {
  // An empty function means the pickup was already paid, by the tap or by the timer.
  if (!*collect) return;
  // Moved out and emptied before it runs, so if running it leads back here the second call stops
  // at the check above.
  std::function<void()> run = std::move(*collect);
  *collect = nullptr;
  // Runs before the label is filled, because the text further down reads lastEnergyGain as this
  // call leaves it.
  run();
  if (bubble) {
    bubble->GetChild(0)->GetChild(1)->GetComponent<engine::Button>()->onClick.Clear();
    energyIconPool_->ReturnToPool(bubble);
  }
  // Not tested for null: Build sets both pools together, and ShowEnergyIcon starts no pickup
  // without the icon pool.
  engine::Node* label = energyLabelPool_->GetFromPool();
  if (!label) return;
  label->GetComponent<HudWorldPin>()->SetTarget(at);
  if (auto* text =
          static_cast<engine::Label*>(engine::Widget::Find(*label->GetChild(0)->GetChild(0))))
    text->SetText(NumberText::GetStringNumber(DataManager::Instance().Derived().lastEnergyGain, 2));
  // The lambda captures nothing and takes self and the node as parameters. A coroutine keeps its
  // parameters in its own frame, but captures live in the lambda object, which is gone once this
  // statement ends while the routine is still waiting.
  StartRoutine([](UI_Stage* self, engine::Handle<engine::Node> shown) -> engine::Routine {
    co_await GameManager::wait1;
    if (engine::Node* node = shown.Get()) self->energyLabelPool_->ReturnToPool(node);
  }(this, label));
}

// ---- the main interface ----

void UI_Stage::ShowMainGroups(bool show) {
  engine::Node* hud = hudRoot_.Get();
  if (!hud) return;
  for (std::size_t i = 1; i < hud->ChildCount(); ++i) {
    engine::Node* child = hud->GetChild(i);
    // The offline gold comes back only while gold is pending.
    if (child == offlineGold_.Get()) {
      child->SetActive(show && offlineGoldShown_);
      continue;
    }
    // Switches on the remaining groups without asking whether each should be visible just now. The
    // helpers' checks in MainUIOff run after this, not before, so they have the last word.
    child->SetActive(show);
  }
}

// Hides or restores the HUD around an open screen. The top bar has its own switch, so a screen can
// keep the money in view with off true and hideTopBar false.
void UI_Stage::MainUIOff(bool off, bool hideTopBar) {
  // Set before anything else, because ShowOfflineGold consults it while the interface is hidden.
  mainUIOff_ = off;
  ShowMainGroups(!off);
  if (engine::Node* top = topBar_.Get()) top->SetActive(!hideTopBar);
  // The saved settings are read anew each time and scaled from there, so hiding twice does not
  // lower the sound twice. With both at 0.8, hiding gives music 0.4 and effects 0.24, and showing
  // returns both to 0.8.
  const float music = VolumeSettings::Get(VolumeSettings::kMusicKey);
  const float effects = VolumeSettings::Get(VolumeSettings::kEffectsKey);
  Spawn* stage = Spawn::Instance();
  engine::AudioSource* musicSource = stage ? stage->musicSource() : nullptr;
  if (off) {
    ShowGuideOff();
    ShowSubMenuOff();
    // A cat's words over the town would stand out beside a window.
    if (engine::Node* bubble = hudBubble_.Get()) bubble->SetActive(false);
    if (stage) stage->SetSampleBodyTransform(kSampleCatAway, engine::Vec3{0.0f}, false, 0, true);
    if (musicSource) musicSource->SetVolume(0.5f * music);
    engine::AudioListener::SetVolume(0.3f * effects);
    if (engine::Node* mail = mailButton_.Get()) mail->SetActive(false);
  } else {
    // Coming back repeats the checks for badges, offers and tutorials, since the state they read
    // may have changed while the screen was open.
    foodBar_->SnapIconsToSlots();
    events_->SetDefaultCatPosition(true);
    workMenu_->CheckRecommendUpgrade();
    events_->CheckDoubleSpeedButton();
    CheckMail();
    CheckShopDotMark();
    CheckEvent();
    if (HudButtons* buttons = buttons_.Get()) buttons->CloseQuickMenu();
    if (musicSource) musicSource->SetVolume(music);
    engine::AudioListener::SetVolume(effects);
    CheckTutorialAll();
  }
  engine::Node* root = uiRoot_.Get();
  if (!root) return;
  // Hiding a pool root does not stop the routines behind it. EnergyTimer runs on this component,
  // so a hidden bubble still collects itself when its time is up.
  for (const char* pool : {"FoodFly", "EnergyIcons", "EnergyLabels", "AddUnitIcons"})
    if (engine::Node* group = root->FindChild(pool)) group->SetActive(!off);
  // The mission marker, the food-collect effect and the goal panel go with the pools.
  events_->ShowOverTown(!off);
  foodBar_->ShowOverTown(!off);
  tutorial_->ShowOverTown(!off);
}

// Fits a centred view into the screen without stretching it as the screen's ratio factor r
// changes. One side shrinks and neither grows beyond what was asked, so the ratio of the sides is
// r * width / height in both branches.
engine::Rect UI_Stage::ExtraCamViewport(float r, float screenHeight, int offsetY, float width,
                                        float height) {
  // Turns pixels into a share of the screen height; at offset 0 the division is skipped.
  const float a = offsetY == 0 ? 0.0f : static_cast<float>(offsetY) / screenHeight;
  // With width 0.5, height 0.4 and no offset, r = 0.8 narrows the view to 0.4 by 0.4 at x 0.3, y
  // 0.3. With r = 1.25 the line below lowers it to 0.5 by 0.32 at x 0.25, y 0.34.
  if (r <= 1.0f) return {(1.0f - r * width) * 0.5f, (1.0f - height) * 0.5f + a, r * width, height};
  return {(1.0f - width) * 0.5f, (1.0f - height / r) * 0.5f + a, width, height / r};
}

void UI_Stage::ExtraCamOn(const engine::Vec3& position, const engine::Quat& rotation,
                          float orthoSize, int offsetY, float width, float height,
                          int cullingMask) {
  engine::Camera* camera = extraCamera_.Get();
  if (!camera) return;
  camera->transform().SetPosition(position);
  camera->transform().SetRotation(rotation);
  camera->SetOrthographicSize(orthoSize);
  camera->SetCullingMask(cullingMask);
  const GameManager& shell = GameManager::Instance();
  // Worked out from the screen size at this moment; a later change of size shows after the next
  // ExtraCamOn.
  camera->SetRect(ExtraCamViewport(shell.GetScreenRatioFactorReal(),
                                   static_cast<float>(shell.screenHeight()), offsetY, width,
                                   height));
  camera->node().SetActive(true);
}

void UI_Stage::ExtraCamOff() {
  engine::Camera* camera = extraCamera_.Get();
  if (!camera) return;
  camera->node().SetActive(false);
  // The camera's place, size and rectangle are left as they are, since ExtraCamOn sets them all
  // again.
  camera->SetCullingMask(extraCameraMask_);
}

// Places the gauge, in HUD units, and arms it without showing it. It appears at the first
// CastingMagicEfContinue with a fill above 0, so a press that ends at once shows nothing.
void UI_Stage::CastingMagicEfOn(const engine::Vec3& at) {
  castingOn_ = true;
  if (engine::Node* effect = castingEffect_.Get()) effect->transform().SetLocalPosition(at);
}

void UI_Stage::CastingMagicEfContinue(float fill) {
  // Ignores progress that arrives before On or after Off, which would otherwise bring the gauge
  // back.
  if (!castingOn_) return;
  engine::Node* effect = castingEffect_.Get();
  if (fill > 0.0f && effect) effect->SetActive(true);
  if (engine::UiSprite* gauge = castingGauge_.Get()) gauge->SetFillAmount(fill);
}

void UI_Stage::CastingMagicEfOff() {
  castingOn_ = false;
  if (engine::Node* effect = castingEffect_.Get()) effect->SetActive(false);
}

engine::Widget* UI_Stage::ShowLogo(bool show) {
  engine::UiTexture* logo = logo_.Get();
  if (!logo) return nullptr;
  // Rows from the top: English, Korean, Japanese, Chinese; the Chinese row waits for a
  // Chinese font among the languages one can choose.
  const int language = GameManager::Instance().languageIndex();
  // The value is the lower edge of a quarter-high row, counted from the bottom: language 1 takes
  // the second row from the top, 2 the third, and any other the top one.
  const float y = language == 1 ? 0.5f : language == 2 ? 0.25f : 0.75f;
  logo->SetUvRect({0.0f, y, 1.0f, 0.25f});
  logo->node().SetActive(show);
  return logo;
}

void UI_Stage::SetTintColor(const engine::Vec4& rgba) {
  if (engine::Node* root = uiRoot_.Get())
    if (engine::Widget* panel = engine::Widget::Find(*root))
      panel->SetColor(engine::Color::FromFloat(rgba));
}

// ---- buttons and badges ----

void UI_Stage::SetDotMark(engine::Node* target, bool on) {
  // This and the methods that follow reach HudButtons through its handle, so they do nothing
  // before Build has made it or once it is gone.
  if (HudButtons* buttons = buttons_.Get()) buttons->SetDotMark(target, on);
}
void UI_Stage::CheckFreeTreasure(bool alsoQuickMenu) {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckFreeTreasure(alsoQuickMenu);
}
void UI_Stage::CheckFishing(bool alsoQuickMenu) {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckFishing(alsoQuickMenu);
}
void UI_Stage::CheckCrane(bool alsoQuickMenu) {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckCrane(alsoQuickMenu);
}
void UI_Stage::CheckBoardAll() {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckBoardAll();
}
void UI_Stage::CheckBoard(bool on) {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckBoard(on);
}
void UI_Stage::CheckMail() {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckMail();
}
void UI_Stage::CheckShopDotMark() {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckShopDotMark();
}
void UI_Stage::CheckEvent() {
  if (HudButtons* buttons = buttons_.Get()) buttons->CheckEvent();
}
void UI_Stage::SetEventDeny(bool deny) {
  if (HudButtons* buttons = buttons_.Get()) buttons->SetEventDeny(deny);
}
void UI_Stage::SetCollectionDotMark(bool on) {
  if (HudButtons* buttons = buttons_.Get()) buttons->SetCollectionDotMark(on);
}
void UI_Stage::ShowBuildDotMark() {
  if (HudButtons* buttons = buttons_.Get()) buttons->ShowBuildDotMark();
}
void UI_Stage::UIOn_EventBeginner() {
  if (HudButtons* buttons = buttons_.Get()) buttons->UIOn_EventBeginner();
}

void UI_Stage::CloseLastUI() { UIManager::Instance().CloseLastUI(); }

// A click fires on the frame its finger lifts: on any other frame the last button is not the one
// the money came from (a pickup collected by its timer, a timed reward).
bool UI_Stage::ClickThisFrame() {
  const engine::Input& input = engine::Input::Instance();
  if (input.GetMouseButtonUp(0)) return true;
  for (int i = 0; i < input.TouchCount(); ++i)
    if (input.GetTouch(i).phase == engine::TouchPhase::Ended) return true;
  return false;
}

// Gives the centre of the button clicked in this frame, in HUD units, as a starting point for
// coins. It is empty when nothing was clicked now or the button's widget is hidden or outside a
// canvas, so the caller needs another place to fall back on.
std::optional<engine::Vec3> UI_Stage::CurrentButtonPosition() const {
  if (!ClickThisFrame()) return std::nullopt;
  engine::Button* button = engine::Button::current();
  engine::Widget* widget = button ? button->target() : nullptr;
  engine::UiRoot* canvas = widget ? widget->root() : nullptr;
  if (!widget || !canvas || !widget->visible()) return std::nullopt;
  engine::Vec2 corners[4];
  widget->PixelCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their mean is the middle of the widget.
  const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Vec2 onCanvas = canvas->ScreenToCanvas(centre);
  const engine::Rect shown = canvas->VisibleRect();
  // Moves the origin to the middle of what the canvas shows, where the HUD has its own. If the
  // visible part starts at x 0 and is 1080 wide, a button at 810 comes out at 810 - 540 = 270.
  return engine::Vec3{onCanvas.x - (shown.x + shown.width * 0.5f),
                      onCanvas.y - (shown.y + shown.height * 0.5f), 0.0f};
}

std::optional<engine::Vec3> UI_Stage::WorldToHud(const engine::Vec3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const engine::Vec3 v = camera->WorldToViewportPoint(world);
  const GameManager& shell = GameManager::Instance();
  // Viewport values run from 0 to 1 with 0.5 in the middle, so on a width of 1080 a point at 0.75
  // lands at 270, and one at 0.5 lands on the HUD's centre.
  return engine::Vec3{(v.x - 0.5f) * static_cast<float>(shell.screenWidth()),
                      (v.y - 0.5f) * static_cast<float>(shell.screenHeight()), 0.0f};
}

void UI_Stage::MiniPopupSetInfo(const std::string& atlas, const std::string& sprite,
                                const std::string& title, const std::string& description,
                                const std::string& subText, const std::string& buttonText,
                                std::function<void()> action) {
  // Fills the popup but does not open it: its window has to be known to UIManager already.
  // Otherwise the action is dropped without being run.
  engine::Transform* root = UIManager::Instance().GetUIRoot(UIId::MiniPopup);
  UI_MiniPopup* popup = root ? root->node().GetComponentInChildren<UI_MiniPopup>(true) : nullptr;
  if (!popup) {
    engine::LogWarning("HUD: the small information popup is not open; nothing to show in it");
    return;
  }
  popup->SetInfo(atlas, sprite, title, description, subText, buttonText, std::move(action));
}

void UI_Stage::WireBuildButtons(HudButtons& buttons) {
  // A button that is missing or has no UIButton is passed over, so the rest still get wired.
  const auto onClick = [](engine::Node* button, std::function<void()> click) {
    if (auto* face = button ? button->GetComponent<UIButton>() : nullptr)
      face->onClick.Add(std::move(click));
  };
  onClick(buttons.buildButton(), [this] { build_->UIOn_Build(); });
  onClick(buttons.moveModeButton(), [this] { build_->OnButton_MoveModeOn(); });
  onClick(buttons.groundButton(), [this] { build_->OnButton_ChangeGround(); });
  // Move mode hides the HUD's groups but its panel: the panel lives beside them.
  if (engine::Node* panel = buttons.moveModePanel(); panel && uiRoot_) {
    panel->SetParent(uiRoot_.Get(), false);
  }
  build_->SetMoveModePanel(buttons.moveModePanel());
  // Reads the handle when the badge changes and not now, so a call after the buttons are gone does
  // nothing.
  build_->setBuildBadge = [this](bool on) {
    if (HudButtons* kept = buttons_.Get()) kept->SetDotMark(kept->buildButton(), on);
  };
}

// ---- the features kept by their own classes ----

bool UI_Stage::CheckTutorial(int id) { return tutorial_->CheckTutorial(id); }
// Unlike buttons_, the helpers exist from the constructor on, so this and the forwarding methods
// below call them without a null check.
void UI_Stage::FinishTutorial(int id) { tutorial_->FinishTutorial(id); }
void UI_Stage::CheckTutorialAll() { tutorial_->CheckTutorialAll(); }
void UI_Stage::ShowGuideOn(engine::Node* target, float delay, bool followWorld) {
  tutorial_->ShowGuideOn(target, delay, followWorld);
}
void UI_Stage::ShowGuideOff() { tutorial_->ShowGuideOff(); }
void UI_Stage::NewbieGuideOn() { tutorial_->NewbieGuideOn(); }
void UI_Stage::NewbieGuideOff() { tutorial_->NewbieGuideOff(); }

void UI_Stage::ShowScreenShotMission() { events_->ShowScreenShotMission(); }
void UI_Stage::ShowFrogIcon() { events_->ShowFrogIcon(); }
void UI_Stage::HideFrogIcon() { events_->HideFrogIcon(); }
void UI_Stage::ShowGhostIcon() { events_->ShowGhostIcon(); }
void UI_Stage::HideGhostIcon() { events_->HideGhostIcon(); }
void UI_Stage::ShowSpecialOrder() { events_->ShowSpecialOrder(); }
void UI_Stage::CheckJar() { events_->CheckJar(); }
void UI_Stage::NoticeOn(bool show) { events_->NoticeOn(show); }
bool UI_Stage::CloseBolu() { return events_->CloseBolu(); }

void UI_Stage::AddFoodIcon(WorkPlace* work, const FoodData& food) {
  foodBar_->AddFoodIcon(work, food);
}
void UI_Stage::SetFoodIcon() { foodBar_->SetFoodIcon(); }
void UI_Stage::CheckMoleSell() { foodBar_->CheckMoleSell(); }

// Both callbacks are taken by value and moved on to the work menu, which saves copying whatever
// they captured.
void UI_Stage::ShowSubMenuOn(const engine::Vec3& at, std::function<void()> confirm,
                             std::function<void()> cancel) {
  workMenu_->ShowSubMenuOn(at, std::move(confirm), std::move(cancel));
}
void UI_Stage::UpdateSubMenuPos(const engine::Vec3& at) { workMenu_->UpdateSubMenuPos(at); }
void UI_Stage::ShowSubMenuOff() { workMenu_->ShowSubMenuOff(); }
void UI_Stage::ShowWorkMenuOn(WorkPlace& work) { workMenu_->ShowWorkMenuOn(work); }
void UI_Stage::ChangeWorkUnit(WorkPlace& work) { workMenu_->ChangeWorkUnit(work); }
WorkPlace* UI_Stage::SelectedWork() const { return workMenu_->GetSelectWork(); }
void UI_Stage::ShowAddUnitIcon(WorkPlace& work) { workMenu_->ShowAddUnitIcon(work); }
void UI_Stage::RemoveAddUnitIcon(WorkPlace& work) { workMenu_->RemoveAddUnitIcon(work); }
void UI_Stage::SetWorkTimeUI(WorkPlace& work) { workMenu_->SetWorkTimeUI(work); }

void UI_Stage::SetSampleCat(const CatBody& body) { roomView_->SetSampleCat(body); }

}  // namespace game
