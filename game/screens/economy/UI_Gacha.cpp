/*
 * Runs the equipment box window: a box is opened free the first time, then for an ad or for gems,
 * and its items are revealed one by one. OpenBox makes the draws at once and hands the results to
 * a chain of routines: OpenSequence plays MoveItem for each item, then ShowItemAll shows the
 * summary and restores the window. revealing_ is set for the length of that chain and blocks
 * another opening. The ad box depends on the workplace's count and last time, which ShowAdsButton
 * turns into adBoxReady_ and TimeFlow counts down.
 */
#include "game/screens/economy/UI_Gacha.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DeviceClock.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kMainName = "Main";
constexpr const char* kCardName = "Card";
constexpr const char* kBoxName = "Box";
constexpr const char* kOpenName = "Open";
constexpr const char* kAbilityName = "Ability";
constexpr const char* kSummaryName = "Summary";
constexpr const char* kAdButtonPath = "Main/Ads";
constexpr const char* kGemButtonPath = "Main/Gem";
constexpr const char* kEquipAtlas = "equipment";
// At 0.4 of normal speed an opening clip lasts two and a half times its length.
constexpr float kSlowClipSpeed = 0.4f;
constexpr float kFlightSeconds = 0.6f;
constexpr Vec3 kCardTarget{-160.0f, 340.0f, 0.0f};
constexpr Vec3 kCardPush{0.0f, 2000.0f, 0.0f};
constexpr float kPiecesPerSecond = 12.0f;
constexpr float kSummarySpacing = 160.0f;
constexpr int kMaxLevel = 10;

engine::Localization& Texts() { return engine::Localization::Instance(); }

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }

void SetText(Node* node, const std::string& text) {
  if (Label* label = LabelOf(node)) label->SetText(text);
}

void Show(Node* node, bool on) {
  if (node) node->SetActive(on);
}

void SetEquipPicture(Node* node, const std::string& resName) {
  if (auto* sprite = node ? node->GetComponent<UiSprite>() : nullptr)
    sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(kEquipAtlas, resName));
}

// Rounds to the nearest whole number, so a running count of 2.6 already reads 3.
std::string Whole(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

using namespace window_parts;

UiSprite& Icon(Node& parent, const char* name, const char* atlasSprite, Vec2 at, Vec2 size,
               int depth) {
  UiSprite& icon = Picture(parent, name, atlasSprite, at, size, depth);
  icon.SetType(UiSprite::Type::Simple);
  return icon;
}

// This panel has to be the root's first child, since mainPanel takes it by position. In the ad
// button the order is caption, time, face, and Wire and ShowAdsButton rely on it; new parts belong
// after the face.
void BuildMain(Node& root) {
  Node& main = Place(root, kMainName, {0.0f, 0.0f});
  Node& panel = Picture(main, "Panel", "panel_cream", {0.0f, -160.0f}, {980.0f, 1100.0f}, 1).node();
  panel.GetComponent<UiSprite>()->SetReceivesPointer(true);
  Picture(main, "Stage", "panel_inner", {0.0f, 40.0f}, {860.0f, 560.0f}, 2);
  Icon(main, "BoxIcon", "icon_equipment_box", {0.0f, 40.0f}, {340.0f, 340.0f}, 3);
  ScreenFrame::AddCloseButton(main, {450.0f, 360.0f}, 5);

  // The ad button: caption, count or countdown, then its face.
  Node& ads = Place(main, "Ads", {-220.0f, -480.0f});
  Label& caption = Text(ads, "Caption", "", {0.0f, 18.0f}, {330.0f, 56.0f}, 42, 4);
  caption.SetTextColor(kWhite);
  caption.SetEffect(engine::TextEffect::Outline, GameManager::greenFontEfColor, 3);
  Label& time = Text(ads, "Time", "", {20.0f, -36.0f}, {290.0f, 44.0f}, 34, 4);
  time.SetTextColor(kWhite);
  time.SetEffect(engine::TextEffect::Outline, GameManager::greenFontEfColor, 3);
  UiSprite& face = Picture(ads, "Face", UI_Gacha::kActiveSprite, {0.0f, 0.0f}, {380.0f, 170.0f}, 3);
  Icon(ads, "AdIcon", "icon_ad", {-150.0f, -36.0f}, {54.0f, 54.0f}, 4);
  // The ad button's own node carries no picture, so it gets a plain widget of the face's size to
  // catch the touches. The face stays a child whose sprite can be swapped, and Wire makes it the
  // button's target.
  auto& hit = ads.AddComponent<engine::Widget>();
  hit.SetSize(face.size());
  hit.SetReceivesPointer(true);
  // Level with its face, above the panel that takes the touches missing every button.
  hit.SetDepth(face.depth());
  ads.AddComponent<UIButton>();

  // The gem button: its caption and the price with the gem picture.
  UiSprite& gem = Picture(main, "Gem", "btn_rose", {220.0f, -480.0f}, {380.0f, 170.0f}, 3);
  gem.SetReceivesPointer(true);
  gem.node().AddComponent<UIButton>();
  Label& gemCaption =
      Text(gem.node(), "Caption", UI_Gacha::kGemCaptionKey, {0.0f, 22.0f}, {330.0f, 56.0f}, 42, 4);
  gemCaption.SetTextColor(kWhite);
  gemCaption.SetEffect(engine::TextEffect::Outline, kRoseOutline, 3);
  Icon(gem.node(), "GemIcon", "icon_gem", {-50.0f, -36.0f}, {50.0f, 50.0f}, 4);
  Label& price = Text(gem.node(), "Price", "", {30.0f, -36.0f}, {120.0f, 44.0f}, 36, 4);
  price.SetTextColor(kWhite);
  price.SetEffect(engine::TextEffect::Outline, kRoseOutline, 3);
}

void BuildCard(Node& root) {
  Node& card = Place(root, kCardName, {0.0f, 0.0f});
  // Children by position: icon, piece gauge, name, level, level-up mark; the frame last.
  Icon(card, "Icon", "icon_gift", {0.0f, 30.0f}, {170.0f, 170.0f}, 12);
  engine::ProgressBar& gauge =
      ScreenFrame::BuildBar(card, "Gauge", {0.0f, -140.0f}, {270.0f, 46.0f}, 12);
  Place(gauge.node(), "Spare", {0.0f, 0.0f});  // the count is the gauge's third child
  Label& count = Text(gauge.node(), "Count", "", {0.0f, 2.0f}, {250.0f, 38.0f}, 28, 14);
  count.SetTextColor(kWhite);
  count.SetEffect(engine::TextEffect::Outline, kTextColor, 2);
  Text(card, "Name", "", {0.0f, 135.0f}, {290.0f, 46.0f}, 36, 12);
  Label& level = Text(card, "Level", "", {-90.0f, -92.0f}, {110.0f, 36.0f}, 28, 12);
  level.SetTextColor(GameManager::activeFontEfColor);
  Icon(card, "LevelUp", "icon_arrow_up", {110.0f, -92.0f}, {50.0f, 50.0f}, 13);
  Picture(card, "Frame", "frame_item", {0.0f, -10.0f}, {320.0f, 360.0f}, 11);
  // The card stays hidden until MoveItem has an item to put on it.
  card.SetActive(false);
}

void BuildPanels(Node& root) {
  Place(root, kBoxName, {0.0f, 0.0f});
  Node& open = Place(root, kOpenName, {0.0f, -720.0f});
  Label& left = Text(open, "Left", "", {0.0f, 0.0f}, {200.0f, 90.0f}, 72, 12);
  left.SetTextColor(kWhite);
  left.SetEffect(engine::TextEffect::Outline, kTitleOutline, 4);
  open.SetActive(false);

  Node& ability = Place(root, kAbilityName, {210.0f, 340.0f});
  Label& text = Text(ability, "Text", "", {0.0f, 26.0f}, {400.0f, 44.0f}, 30, 12);
  text.SetTextColor(kWhite);
  text.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  Label& line = Text(ability, "Line", "", {0.0f, -24.0f}, {400.0f, 40.0f}, 28, 12);
  line.SetTextColor(kWhite);
  line.SetEffect(engine::TextEffect::Outline, GameManager::activeFontEfColor, 3);
  ability.SetActive(false);

  Node& summary = Place(root, kSummaryName, {0.0f, -200.0f});
  // This one item is the pattern for the summary: ShowItemAll fills it for the first draw and
  // clones it for the others. Its icon and count must remain children 0 and 1, because the clones
  // are filled by position.
  Node& one = Place(summary, "Item", {0.0f, 0.0f});
  Icon(one, "Icon", "icon_gift", {0.0f, 0.0f}, {140.0f, 140.0f}, 12);
  Label& pieces = Text(one, "Count", "", {0.0f, -86.0f}, {150.0f, 40.0f}, 32, 13);
  pieces.SetTextColor(kWhite);
  pieces.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  Picture(one, "Frame", "frame_item", {0.0f, 0.0f}, {156.0f, 156.0f}, 11);
  one.SetActive(false);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_Gacha::Build(Node& root) {
  WindowRoot(root);
  BuildMain(root);  // child 0
  BuildCard(root);  // child 1
  BuildPanels(root);
  root.AddComponent<UI_Gacha>();
}

void UI_Gacha::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Gacha, Build); }

Node* UI_Gacha::mainPanel() const { return node().GetChild(0); }
Node* UI_Gacha::itemCard() const { return node().GetChild(1); }
Node* UI_Gacha::openPanel() const { return node().FindChild(kOpenName); }
Node* UI_Gacha::adButton() const { return node().Find(kAdButtonPath); }
Node* UI_Gacha::gemButton() const { return node().Find(kGemButtonPath); }
Node* UI_Gacha::abilityPanel() const { return node().FindChild(kAbilityName); }
Node* UI_Gacha::summaryRow() const { return node().FindChild(kSummaryName); }
Label* UI_Gacha::adTimeLabel() const {
  Node* ads = adButton();
  return ads && ads->ChildCount() > 1 ? LabelOf(ads->GetChild(1)) : nullptr;
}

void UI_Gacha::Wire() {
  // Both OnStartUI and ShowAdsButton call this, and a second pass would add the click handlers
  // again, so that one press would run them twice.
  if (wired_) return;
  wired_ = true;
  if (Node* card = itemCard(); card && card->ChildCount() > 1) {
    if (auto* gauge = card->GetChild(1)->GetComponent<engine::ProgressBar>())
      ScreenFrame::LinkBar(*gauge);
  }
  if (Node* ads = adButton(); ads && ads->ChildCount() > 2) {
    if (auto* button = ads->GetComponent<engine::Button>()) {
      button->SetTarget(ads->GetChild(2)->GetComponent<UiSprite>());
      button->onClick.Add([this] { OpenBox_Ads(); });
    }
  }
  if (Node* gem = gemButton()) {
    if (auto* button = gem->GetComponent<engine::Button>())
      button->onClick.Add([this] { OpenBox_Gem(); });
  }
  if (Node* main = mainPanel()) ScreenFrame::WireCloseButton(*main, UIId::Gacha);
}

// Gives the box's workplace only when it has both its data and its asset, so callers that get a
// non-null result read the two without checking them again.
WorkPlace* UI_Gacha::gachaWork() const {
  Spawn* stage = Spawn::Instance();
  WorkPlace* work = stage ? stage->GetWork(kBoxWork) : nullptr;
  return work && work->data && work->asset ? work : nullptr;
}

void UI_Gacha::MakeBoxModel() {
  // The model is made once and kept for later openings. If the stage, the workplace or the holder
  // is lacking, nothing is stored and the next opening tries again.
  if (boxModel_.Get()) return;
  Spawn* stage = Spawn::Instance();
  WorkPlace* work = gachaWork();
  Node* holder = node().FindChild(kBoxName);
  if (!stage || !work || !holder) return;
  Node* model = stage->CreatUIPlace(*holder, *work);
  if (!model) return;
  boxModel_ = model;
  // The box picture stands in while there is no model; the model takes its place.
  if (Node* icon = node().Find("Main/BoxIcon")) icon->SetActive(false);
  engine::Animation* animation = model->GetComponentInChildren<engine::Animation>(true);
  boxAnimation_ = animation;
  if (!animation) return;
  for (const char* clip : {kOpenAdClip, kOpenFirstClip, kOpenGemClip}) {
    if (engine::AnimationState* state = animation->GetState(clip)) state->speed = kSlowClipSpeed;
  }
}

void UI_Gacha::PlayClip(const char* clip) {
  if (engine::Animation* animation = boxAnimation_.Get()) {
    // Stopping first lets a clip be played on a stopped animation even when it is the same one as
    // before, as with kItemClip, which is asked for once per item.
    animation->Stop();
    animation->Play(clip);
  }
}

// ---- opening ----------------------------------------------------------------------------------

void UI_Gacha::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  MakeBoxModel();
  Show(openPanel(), false);
  Show(itemCard(), false);
  Show(abilityPanel(), false);
  PlayClip(kIdleClip);
  if (Node* row = summaryRow()) {
    // The row may hold clones from an earlier reveal as well as the pattern, so the whole row is
    // hidden.
    for (std::size_t i = 0; i < row->ChildCount(); ++i) row->GetChild(i)->SetActive(false);
  }
  if (Node* gem = gemButton()) {
    const Entity_Shop::Param* shop = AssetManager::Instance().Find<Entity_Shop>(kGemBoxShopRow);
    SetText(gem->FindChild("Price"), shop ? std::to_string(shop->cost.Get()) : std::string());
  }
  ShowAdsButton();
  // A countdown still held from before is stopped first, so that two of them do not run side by
  // side.
  if (timeFlowRoutine_) StopRoutine(timeFlowRoutine_);
  timeFlowRoutine_ = StartRoutine(TimeFlow());
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, kTitleHeight);
}

void UI_Gacha::OnCloseUI() {
  if (timeFlowRoutine_) StopRoutine(timeFlowRoutine_);
  timeFlowRoutine_ = {};
  // A reveal cut short by the window closing stops with it: the touches come back.
  if (revealing_) {
    InterfaceCamera::DisableInput(false);
    revealing_ = false;
  }
  ScreenFrame::HideTitle();
  if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowMsgOff();
}

// True while no item has a piece or a level, which includes an empty list. A single piece of one
// item is enough to end the free box.
bool UI_Gacha::IsFirstBox() {
  for (const auto& equip : DataManager::Instance().Data().equips) {
    if (equip && (equip->pieces > 0 || equip->level > 0)) return false;
  }
  return true;
}

// The count's sign carries the state: positive is a box ready to open, negative is a cooldown with
// that many boxes left, and zero is none left today. With zero the wait runs to the next midnight;
// otherwise it ends completeTime seconds after the last box, and a positive count alone makes the
// box ready.
void UI_Gacha::RefreshAdBoxTime() {
  WorkPlace* work = gachaWork();
  if (!work || work->data->count == 0) {
    adBoxNextTime_ = DataManager::Instance().Daily().GetNextMidnight();
    adBoxReady_ = false;
    return;
  }
  adBoxNextTime_ = work->data->lastTime.AddSeconds(work->asset->completeTime.Get());
  adBoxReady_ = work->data->count > 0;
}

void UI_Gacha::ShowAdsButton() {
  Wire();
  RefreshAdBoxTime();
  Node* ads = adButton();
  if (!ads || ads->ChildCount() < 3) return;
  Node* caption = ads->GetChild(0);
  Label* time = adTimeLabel();
  auto* face = ads->GetChild(2)->GetComponent<UiSprite>();
  UI_Stage* hud = UI_Stage::Instance();
  Show(ads->FindChild("AdIcon"), !IsFirstBox());
  if (IsFirstBox()) {
    // The free box has no count or countdown under its caption, so the caption moves to the
    // middle; the ordinary state below lifts it again by 18.
    caption->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    SetText(caption, Texts().Get(kFreeKey));
    if (time) time->SetText({});
    if (face) face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(kAtlas, kActiveSprite));
    if (hud) {
      hud->SetDotMark(ads->GetChild(2), true);
      hud->ShowGuideOn(ads, 0.0f, false);
    }
    // Overrides what RefreshAdBoxTime found, since the free box does not depend on the day's
    // count. It also keeps TimeFlow from writing a countdown over the emptied label.
    adBoxReady_ = true;
    return;
  }
  caption->transform().SetLocalPosition({0.0f, 18.0f, 0.0f});
  SetText(caption, Texts().Get(kAdCaptionKey));
  const engine::Color outline =
      adBoxReady_ ? GameManager::greenFontEfColor : GameManager::disableFontEfColor;
  if (face) {
    face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
        kAtlas, adBoxReady_ ? kActiveSprite : kInactiveSprite));
  }
  if (Label* label = LabelOf(caption)) label->SetEffect(engine::TextEffect::Outline, outline, 3);
  if (time) time->SetEffect(engine::TextEffect::Outline, outline, 3);
  if (hud) hud->SetDotMark(ads->GetChild(2), adBoxReady_);
  const WorkPlace* work = gachaWork();
  // The day's count is written only for a ready box. Otherwise the label belongs to TimeFlow,
  // which puts the remaining time there on its next pass.
  if (adBoxReady_ && time && work) {
    const WorkData& data = *work->data;
    time->SetText(std::to_string(std::abs(data.count.Get())) + kCountSeparator +
                  std::to_string(work->asset->dailyCount.Get()));
  }
}

// Runs until OnStartUI or OnCloseUI stops it. It has nothing to do while the box is ready; once
// the count is positive again, ShowAdsButton sets adBoxReady_ and so ends the countdown.
engine::Routine UI_Gacha::TimeFlow() {
  for (;;) {
    if (!adBoxReady_) {
      const WorkPlace* work = gachaWork();
      if (!work || work->data->count <= 0) {
        const double seconds =
            (adBoxNextTime_ - services::DeviceClock::Current().Now()).TotalSeconds();
        // Past the cooldown's end but not yet refilled: the clock stays at zero.
        remainSeconds_ = std::max(0, static_cast<int>(std::trunc(seconds)));
        if (Label* time = adTimeLabel()) time->SetText(NumberText::GetTimeString2(remainSeconds_));
      } else {
        ShowAdsButton();
      }
    }
    co_await GameManager::wait1;
  }
}

void UI_Gacha::OpenBox(int count, int fixedIndex, const char* clip) {
  // The draws are made here, before anything is shown; the reveal only plays back the items as
  // they were, as they are now, and the pieces added.
  EquipDraws draws = DataManager::Instance().Unit().AddNewRndEquip(count, fixedIndex);
  StartRoutine(
      OpenSequence(std::move(draws.before), std::move(draws.after), std::move(draws.pieces)));
  PlayClip(clip);
  Show(openPanel(), true);
}

void UI_Gacha::OpenBox_Ads() {
  if (!adBoxReady_ || revealing_) return;
  WorkPlace* work = gachaWork();
  const int draws = InitConstants::Instance().EquipRewardDraws();
  // The free box comes before the checks on the workplace, so it opens even without one; only the
  // change of the last time needs the workplace.
  if (IsFirstBox()) {
    OpenBox(draws, kFirstBoxItem, kOpenFirstClip);
    if (work) {
      // No cooldown after the free box; the day's count stays as it was.
      work->data->lastTime = services::DeviceClock::Current().Now().AddSeconds(
          -static_cast<double>(work->asset->completeTime.Get()));
      DataManager::Instance().Store().QueueSave(SavedValue::Works);
    }
    if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowGuideOff();
    ShowAdsButton();
    return;
  }
  // adBoxReady_ dates from the last ShowAdsButton, so the count itself is read again before an ad
  // is offered.
  if (!work || work->data->count == 0) return;
  Ports::Online().ShowRewardedAds([this] { AdReward(); }, {}, Texts().Get(kAdQuestionKey), {});
}

void UI_Gacha::AdReward() {
  WorkPlace* work = gachaWork();
  // Paid once per box the counter still holds: a reward for a box the day no longer has (the
  // counter spent or reset meanwhile) opens nothing.
  if (!work || work->data->count <= 0 || revealing_) return;
  OpenBox(InitConstants::Instance().EquipRewardDraws(), 0, kOpenAdClip);
  // Takes one box and turns the rest negative, which starts the cooldown: 3 becomes -2, two boxes
  // left but waiting, and 1 becomes 0, none left until the day's refill. The guard above matters
  // here, because a count of -2 would become -1 and lose a box without a ready one.
  work->data->count = 1 - std::abs(work->data->count.Get());
  work->data->lastTime = services::DeviceClock::Current().Now();
  DataManager::Instance().Store().QueueSave(SavedValue::Works);
  if (UI_Stage* hud = UI_Stage::Instance()) hud->CheckFreeTreasure(true);
  ShowAdsButton();
}

void UI_Gacha::OpenBox_Gem() {
  if (revealing_) return;
  const Entity_Shop::Param* shop = AssetManager::Instance().Find<Entity_Shop>(kGemBoxShopRow);
  if (!shop) {
    engine::LogError(DebugName(), ": no shop row ", kGemBoxShopRow, " prices the gem box");
    return;
  }
  // Too few gems: the rule tells the player, and no box opens.
  if (!DataManager::Instance().Currency().AddGem(-shop->cost.Get())) return;
  OpenBox(InitConstants::Instance().EquipGemBoxDraws(), 0, kOpenGemClip);
}

// ---- the reveal -------------------------------------------------------------------------------

bool UI_Gacha::AnyPress() {
  // The reveal turns off the interface camera's input, so presses are read straight from the input
  // device here. A key counts as well as a touch.
  const engine::Input& input = engine::Input::Instance();
  if (input.GetMouseButtonDown(0)) return true;
  for (engine::Key key :
       {engine::Key::Space, engine::Key::Return, engine::Key::Escape, engine::Key::Back}) {
    if (input.GetKeyDown(key)) return true;
  }
  return false;
}

engine::Routine UI_Gacha::OpenSequence(std::vector<EquipData> oldDatas, EquipList newDatas,
                                       std::vector<int> addCount) {
  // From here until ShowItemAll ends, or the window closes, the ad and gem openings are refused.
  revealing_ = true;
  // Both lists are read with the same index, so the shorter one sets the number of items shown.
  const int n = static_cast<int>(std::min(oldDatas.size(), newDatas.size()));
  Show(mainPanel(), false);
  // Has to be matched by DisableInput(false): ShowItemAll does it at the normal end, OnCloseUI
  // when the window closes during the reveal.
  InterfaceCamera::DisableInput(true);
  Node* open = openPanel();
  Node* left = open ? open->GetChild(0) : nullptr;
  SetText(left, std::to_string(n));
  co_await GameManager::wait0_5;
  for (int count = 0; count < n;) {
    if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowMsgOff();
    PlayClip(kItemClip);
    // The number tells how many items are still in the box once this one is out: with three draws
    // it goes from 3 to 2, 1 and 0.
    SetText(left, std::to_string(n - count - 1));
    // Waiting for the whole of MoveItem keeps a press during the flight or the count from skipping
    // to the next item.
    co_await MoveItem(oldDatas[static_cast<std::size_t>(count)],
                      newDatas[static_cast<std::size_t>(count)]);
    ++count;
    if (UI_Stage* hud = UI_Stage::Instance())
      hud->ShowMsg(Texts().Get(kTapNextKey), 0, static_cast<int>(kToastHeight));
    // The press that ends this wait is not the press that showed the toast.
    do {
      co_await engine::Wait::NextFrame();
    } while (!AnyPress());
  }
  // The summary takes over as a routine of its own and owns the lists from here. revealing_ is
  // left set, because clearing it is the summary's last part.
  StartRoutine(ShowItemAll(std::move(newDatas), std::move(addCount)));
}

// The old state is a copy and the new one a shared pointer, so both stay valid over the frames
// this routine waits. A card with too few children or a missing item ends it at once, and the
// sequence goes on to its wait for a press.
engine::Routine UI_Gacha::MoveItem(EquipData oldData, std::shared_ptr<EquipData> newData) {
  Node* card = itemCard();
  if (!card || card->ChildCount() < 5 || !newData) co_return;
  const Entity_Equip::Param* row = AssetManager::Instance().Find<Entity_Equip>(newData->index);
  const std::string resName = row ? row->resName.Get() : std::string();
  SetEquipPicture(card->GetChild(0), resName);
  SetText(card->GetChild(2), Texts().Get(std::string(kItemNamePrefix) + resName));

  Vec3 start{0.0f, 60.0f, 0.0f};
  // The card starts 60 above the box holder's position, so it seems to rise out of the box.
  if (Node* holder = node().FindChild(kBoxName)) start += holder->transform().localPosition();
  card->transform().SetLocalPosition(start);
  // Only the picture flies; the gauge, texts and frame come back when it has landed.
  for (std::size_t i = 1; i < card->ChildCount(); ++i) card->GetChild(i)->SetActive(false);
  card->SetActive(true);
  Show(abilityPanel(), false);

  // An upward push that fades as the time runs out, and a pull to the target that grows.
  for (float t = kFlightSeconds;;) {
    const float dt = engine::Time::deltaTime();
    t = std::max(t - dt, 0.0f);
    // Ending once less than a frame's time is left keeps dt / t at 1 or below, so the pull cannot
    // overshoot the target or divide by zero. The card is then set exactly on the target.
    if (t < dt || t <= 0.0f) {
      card->transform().SetLocalPosition(kCardTarget);
      break;
    }
    const Vec3 p = card->transform().localPosition();
    // With 0.5 seconds left and a frame of 0.02, the push is 2000 * 0.02 * 0.5 = 20 units and the
    // pull closes 4% of the gap. At 0.04 seconds left the push is down to 1.6 and the pull closes
    // half.
    card->transform().SetLocalPosition(p + kCardPush * (dt * t) + (kCardTarget - p) * (dt / t));
    co_await engine::Wait::NextFrame();
  }

  for (std::size_t i = 1; i < card->ChildCount(); ++i) card->GetChild(i)->SetActive(true);
  const int oldLevel = oldData.level;
  float c = static_cast<float>(oldData.pieces.Get());
  const float goal = static_cast<float>(newData->pieces.Get());
  // An item at the top level needs nothing more: its gauge shows full.
  const float max = static_cast<float>(std::max(UnitRules::GetEquipUpgradeNeed(newData->level), 1));
  float g = c / max;
  const float gaugeGoal = goal / max;
  // The speed makes gauge and number arrive together. For a goal of 6 out of 20 the gauge goal is
  // 0.3 and the speed 0.6 a second; from 3 pieces, the last 3 take 0.25 seconds at 12 a second,
  // and so does the gauge's 0.15. A goal of 0 gets speed 0 to avoid dividing by it.
  const float gaugeSpeed = goal > 0.0f ? gaugeGoal / (goal / kPiecesPerSecond) : 0.0f;
  // Level 9 still shows its number; from 10 on the text for the top level takes its place.
  SetText(card->GetChild(3),
          oldLevel > 9 ? Texts().Get(kMaxLevelKey) : kLevelPrefix + std::to_string(oldLevel));
  Node* levelUp = card->GetChild(4);
  Show(levelUp, false);
  Node* gauge = card->GetChild(1);
  auto* bar = gauge->GetComponent<engine::ProgressBar>();
  Node* countLabel = gauge->ChildCount() > 2 ? gauge->GetChild(2) : nullptr;
  // Reads c and g as they are at each call. The bar stops at full while the text may go past it,
  // such as 25 of 20, and the level-up mark stays on once the gauge has been full.
  auto show = [&] {
    if (g >= 1.0f) Show(levelUp, true);
    SetText(countLabel, Whole(c) + kCountSeparator + Whole(max));
    if (bar) bar->SetValue(std::min(g, 1.0f));
  };
  show();
  // Comparing for exact equality ends the loop because min and max land c on the goal itself. The
  // count may also run down, when the new state holds fewer pieces than the old one.
  while (std::fabs(c - goal) > 0.0f) {
    const float dt = engine::Time::deltaTime();
    g = g < gaugeGoal ? std::min(g + dt * gaugeSpeed, gaugeGoal) : gaugeGoal;
    c = c < goal ? std::min(c + dt * kPiecesPerSecond, goal)
                 : std::max(c - dt * kPiecesPerSecond, goal);
    show();
    co_await engine::Wait::NextFrame();
  }
  // Sets the gauge to its exact end, since the loop ends by the count alone and a rounding
  // difference could leave the gauge just short.
  g = gaugeGoal;
  show();

  Node* ability = abilityPanel();
  Show(ability, true);
  // An item held at level 0 has no ability level yet, so the panel shows what level 1 gives;
  // values above 10 are read as 10.
  const int level = std::clamp(oldLevel, 1, kMaxLevel);
  if (ability && ability->ChildCount() > 1 && row) {
    SetText(ability->GetChild(0),
            DataManager::Instance().Production().GetAbilityTxt(row->ability, level, ""));
    SetText(ability->GetChild(1), ScreenFrame::FillValues(Texts().Get(kLevelLineKey),
                                                          {kLevelPrefix + std::to_string(level),
                                                           Texts().Get(kLevelLineTextKey)}));
  }
}

engine::Routine UI_Gacha::ShowItemAll(EquipList datas, std::vector<int> addCount) {
  UI_Stage* hud = UI_Stage::Instance();
  if (hud) hud->ShowMsgOff();
  Show(abilityPanel(), false);
  Show(openPanel(), false);
  Show(itemCard(), false);
  Node* row = summaryRow();
  const int n = static_cast<int>(std::min(datas.size(), addCount.size()));
  for (int i = 0; row && row->ChildCount() > 0 && i < n; ++i) {
    // The row grows by cloning its first item when it has too few, and the clones stay for later
    // reveals, so a second box of the same size creates nothing.
    Node* icon = static_cast<std::size_t>(i) < row->ChildCount()
                     ? row->GetChild(static_cast<std::size_t>(i))
                     : &Node::Instantiate(*row->GetChild(0), row);
    // Centres the row on its parent: three items stand at -160, 0 and 160, two at -80 and 80.
    icon->transform().SetLocalPosition({static_cast<float>(i) * kSummarySpacing -
                                            static_cast<float>(n - 1) * kSummarySpacing / 2.0f,
                                        0.0f, 0.0f});
    const auto& equip = datas[static_cast<std::size_t>(i)];
    const Entity_Equip::Param* item =
        equip ? AssetManager::Instance().Find<Entity_Equip>(equip->index) : nullptr;
    SetEquipPicture(icon->GetChild(0), item ? item->resName.Get() : std::string());
    SetText(icon->GetChild(1),
            kCountPrefix + std::to_string(addCount[static_cast<std::size_t>(i)]));
    icon->SetActive(true);
    // The short wait after each item makes them appear one after another.
    co_await GameManager::wait0_2;
  }
  // The HUD is looked up again after the waits, as the one found at the start may be gone by now;
  // the same holds after the wait for a press.
  if ((hud = UI_Stage::Instance())) {
    hud->ShowMsg(Texts().Get(kTapCloseKey), 0, static_cast<int>(kToastHeight));
  }
  // At least one frame passes before a press counts, so the wait cannot end in the frame that put
  // up the toast.
  do {
    co_await engine::Wait::NextFrame();
  } while (!AnyPress());
  if ((hud = UI_Stage::Instance())) hud->ShowMsgOff();
  if (row) {
    for (std::size_t i = 0; i < row->ChildCount(); ++i) row->GetChild(i)->SetActive(false);
  }
  InterfaceCamera::DisableInput(false);
  Show(mainPanel(), true);
  PlayClip(kEndClip);
  // Openings are allowed again only now, with the summary cleared and the main panel back. The ad
  // button is then redrawn to match the count and time this box left behind.
  revealing_ = false;
  ShowAdsButton();
}

}  // namespace game
