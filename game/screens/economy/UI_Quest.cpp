/*
 * Shows missions or quests in one recycled list, chosen by currentTab_, with a daily scratch card
 * above the missions. Awake clones the rows and connects the callbacks; afterwards ShowUI is the
 * common refresh, run on opening, on a tab change, after a claim and when the day turns. The list
 * calls SetItemData to bind each row, and a row's button leads to GetReward, which claims and
 * refreshes again. The card unlocks once the listed missions are claimed and pays from
 * OnCardProgress. missionIds_ and missionCount_ are rebuilt by ShowUI and read by the rows, the
 * claims and the card, so they have to be current before any of those run.
 */
#include "game/screens/economy/UI_Quest.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/sheets/Entity_DailyReward.h"
#include "game/data/sheets/Entity_Mission.h"
#include "game/data/sheets/Entity_Quest.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/RewardIconView.h"
#include "game/screens/economy/ScratchCard.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "services/clock/DeviceClock.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr float kListWidth = 900.0f;
// Each tab's list holder and clip height: the missions leave room for the daily card.
constexpr float kMissionListY = -270.0f;
constexpr float kMissionListHeight = 1000.0f;
constexpr float kQuestListY = -174.0f;
constexpr float kQuestListHeight = 1180.0f;
constexpr Vec2 kRowSize{880.0f, 138.0f};
constexpr Vec2 kButtonSize{210.0f, 104.0f};
constexpr float kButtonX = 318.0f;
constexpr Vec2 kCardSize{900.0f, 180.0f};
constexpr float kCardY = 335.0f;
constexpr Vec2 kScratchSize{620.0f, 150.0f};
constexpr float kScratchX = 100.0f;
constexpr float kIconSpacing = 160.0f;
constexpr int kParticleCount = 12;
// The position is the tab's number: 0 holds the missions and the daily card, 1 the quests.
const char* const kTabKeys[UI_Quest::kTabCount] = {"quest_tab_0", "quest_tab_1"};
constexpr engine::Color kWhite{255, 255, 255, 255};

// The workplaces some missions happen at, and the missions that need each one built.
struct MissionNeed {
  int workIndex;
  std::array<int, 2> missions;  // -1 for none
};
// ShowUI drops these missions while their workplace is missing; without the fishing place, both 5
// and 2 go. The -1 filler is passed to std::erase as well and removes nothing as long as no
// mission has that index.
constexpr std::array<MissionNeed, 5> kMissionNeeds{{
    {FixedWork::Fishing, {5, 2}},
    {FixedWork::FreeTreasure, {3, -1}},
    {FixedWork::BoluJar, {4, -1}},
    {FixedWork::Balloon, {6, -1}},
    {FixedWork::ClawMachine, {7, -1}},
}};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }
void Show(Node* node, bool on) {
  if (node) node->SetActive(on);
}
void SetLabel(Node* node, const std::string& text) {
  if (Label* label = LabelOf(node)) label->SetText(text);
}

// The HUD money kind a daily prize flies to, or 0 for prizes that are not a currency.
int ParticleKind(int rewardType) {
  // Income prizes share the kind of the currency they pay in. ShowMoneyParticle skips a result of
  // 0, so a new currency needs a case here before it flies.
  switch (rewardType) {
    case RewardType::Gold:
    case RewardType::GoldIncome:
      return UI_Stage::kGold;
    case RewardType::Energy:
    case RewardType::EnergyIncome:
      return UI_Stage::kEnergy;
    case RewardType::Gem:
      return UI_Stage::kGem;
    case RewardType::Coin:
      return UI_Stage::kCoin;
    default:
      return 0;
  }
}

// SetItemData reads these children by position, so goal, button, done mark, bar and icon have to
// keep this order; the backdrop follows them and is not looked up.
void BuildRow(Node& rows) {
  using namespace window_parts;
  Node& row = Place(rows, "Row", {0.0f, 0.0f});
  Label& goal = Text(row, "Goal", {}, {-80.0f, 28.0f}, {500.0f, 56.0f}, 34, 4);
  goal.SetAlignment(engine::TextAlign::Left);

  Node& button = Place(row, "Reward", {kButtonX, 0.0f});
  // A bare widget gives the button its touch area. ButtonHelper carries the id of the goal the row
  // currently shows, which the click handler reads.
  auto& hit = button.AddComponent<engine::Widget>();
  hit.SetSize(kButtonSize);
  hit.SetReceivesPointer(true);
  button.AddComponent<UIButton>();
  button.AddComponent<ButtonHelper>();
  // Amount, face and state are also read by position, so they stay in this order.
  Label& amount =
      Lettering(button, {}, {kButtonSize.x - 30.0f, 44.0f}, 34, GameManager::activeFontEfColor, 5);
  amount.node().SetName("Amount");
  amount.transform().SetLocalPosition({0.0f, 18.0f, 0.0f});
  Picture(button, "Face", UI_Quest::kReadySprite, {0.0f, 0.0f}, kButtonSize, 4);
  Label& state = Text(button, "State", {}, {0.0f, -24.0f}, {kButtonSize.x - 30.0f, 36.0f}, 26, 5);
  state.SetTextColor(kWhite);

  Picture(row, "Done", "icon_check", {kButtonX, 0.0f}, {88.0f, 88.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  engine::ProgressBar& bar =
      ScreenFrame::BuildBar(row, "Bar", {-80.0f, -34.0f}, {500.0f, 38.0f}, 3);
  Place(bar.node(), "Spacer", {0.0f, 0.0f});
  Text(bar.node(), "Count", {}, {0.0f, 0.0f}, {480.0f, 34.0f}, 26, 6)
      .SetEffect(engine::TextEffect::Outline, kWhite, 2);
  Picture(row, "Icon", "icon_quest", {-372.0f, 0.0f}, {100.0f, 100.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Picture(row, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 2);
}

// Unlike a row, the card's parts are found by name through paths such as "Card/Cover", so renaming
// one breaks its lookup while reordering does not.
void BuildCard(Node& root) {
  using namespace window_parts;
  UiSprite& panel = Picture(root, "Card", "panel_inner", {0.0f, kCardY}, kCardSize, 2);
  Node& card = panel.node();
  Text(card, "Date", {}, {-345.0f, 66.0f}, {190.0f, 36.0f}, 24, 4);
  Picture(card, "Calendar", "icon_calendar", {-345.0f, -2.0f}, {96.0f, 96.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& day = Text(card, "Day", {}, {-345.0f, -12.0f}, {80.0f, 48.0f}, 40, 4);
  day.SetEffect(engine::TextEffect::Outline, kWhite, 3);
  Text(card, "Countdown", {}, {-345.0f, -68.0f}, {200.0f, 36.0f}, 26, 4);

  Picture(card, "Window", "frame_item", {kScratchX, 0.0f}, {kScratchSize.x + 16.0f, 166.0f}, 3);
  Node& icons = Place(card, "Icons", {kScratchX, 0.0f});
  // A single icon is built as the pattern; SetDailyReward clones it until there is one for each
  // prize.
  Node& icon = Place(icons, "Icon", {0.0f, 0.0f});
  Picture(icon, "Sprite", "icon_gem", {0.0f, 12.0f}, {64.0f, 64.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Text(icon, "Amount", {}, {0.0f, -44.0f}, {150.0f, 36.0f}, 28, 5)
      .SetEffect(engine::TextEffect::Outline, kWhite, 3);
  Picture(icon, "Claimed", "icon_check", {40.0f, -20.0f}, {60.0f, 60.0f}, 6)
      .SetType(UiSprite::Type::Simple);
  ScratchCard::Build(card, "Surface", {kScratchX, 0.0f}, kScratchSize, 7);
  Label& hint = Text(card, "Hint", "quest_card_hint", {kScratchX, 0.0f}, {560.0f, 60.0f}, 40, 9);
  hint.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  hint.SetTextColor(kWhite);
  UiSprite& cover =
      Picture(card, "Cover", "panel_cream", {kScratchX, 0.0f}, {kScratchSize.x, 150.0f}, 10);
  cover.SetReceivesPointer(true);
  Picture(cover.node(), "Lock", "icon_lock", {-250.0f, 0.0f}, {70.0f, 70.0f}, 11)
      .SetType(UiSprite::Type::Simple);
  Label& locked =
      Text(cover.node(), "Text", "quest_card_locked", {40.0f, 0.0f}, {480.0f, 110.0f}, 30, 11);
  locked.SetWrap(true);
}

}  // namespace

// ---- the tree -------------------------------------------------------------------------------

void UI_Quest::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -110.0f}, {990.0f, 1480.0f}, 0)
      .SetReceivesPointer(true);
  UI_Tabs& tabs = UI_Tabs::Build(root, kTabCount, 396.0f, 104.0f, 412.0f, kTabKeys);
  // The two tabs are 412 apart and start at -206, so their centres are -206 and 206, the same x
  // the sample cat is given for them.
  tabs.transform().SetLocalPosition({-206.0f, 496.0f, 0.0f});
  BuildCard(root);

  Node& holder = Place(root, "Holder", {0.0f, kMissionListY});
  Node& rows = ScreenFrame::BuildRecycledList(holder, {0.0f, 0.0f},
                                              {kListWidth, kMissionListHeight}, kRowHeight);
  // Only one row is made here. Awake copies it up to kRowCount.
  BuildRow(rows);
  ScreenFrame::AddCloseButton(root, {440.0f, 590.0f});
  root.AddComponent<UI_Quest>();
}

void UI_Quest::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Quest, Build); }

// ---- creation -------------------------------------------------------------------------------

void UI_Quest::Awake() {
  ScreenFrame::WireCloseButton(node(), UIId::Quest);
  Node* strip = node().FindChild("Tabs");
  tabs_ = strip ? strip->GetComponent<UI_Tabs>() : nullptr;
  if (UI_Tabs* tabs = tabs_.Get()) tabs->onChange.Add([this] { OnTab(); });
  cardPanel_ = node().FindChild("Card");
  Node* surface = node().Find("Card/Surface");
  card_ = surface ? surface->GetComponent<ScratchCard>() : nullptr;
  if (ScratchCard* card = card_.Get()) card->onProgress.Add([this](float s) { OnCardProgress(s); });
  Node* rows = node().Find("Holder/List/Rows");
  list_ = rows ? rows->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // rows needs no check of its own, as list can only be set when rows was found. Child 0 has to
  // exist because it is the pattern for the clones.
  if (!list || !tabs_.Get() || !card_.Get() || rows->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the goals window needs Tabs, Card/Surface and ",
                     "Holder/List/Rows with a row; make it with UI_Quest::Build");
    return;
  }
  // Cloning comes before the loop that links bars and adds handlers, so each row is wired exactly
  // once, with its own helper. The count starts at 1 because the built row is one of kRowCount.
  Node& first = *rows->GetChild(0);
  for (int k = 1; k < kRowCount; ++k) Node::Instantiate(first, rows);
  for (std::size_t k = 0; k < rows->ChildCount(); ++k) {
    Node& row = *rows->GetChild(k);
    if (Node* barNode = row.FindChild("Bar")) {
      if (auto* bar = barNode->GetComponent<engine::ProgressBar>()) ScreenFrame::LinkBar(*bar);
    }
    Node* button = row.GetChild(kRewardButton);
    auto* press = button ? button->GetComponent<UIButton>() : nullptr;
    auto* helper = button ? button->GetComponent<ButtonHelper>() : nullptr;
    // The handler keeps the helper, not an id: a recycled row shows different goals over time and
    // SetItemData rewrites helper->id, so the id has to be read at the press.
    if (press && helper) press->onClick.Add([this, helper] { GetReward(helper->id); });
  }
  // Connected before InitScroll, so that rows bound from then on already reach SetItemData.
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();

  // Quests the sheet switched off (no target) are neither listed nor claimable.
  const auto& quests = AssetManager::Instance().Get<Entity_Quest>().list;
  // Holds sheet positions: if the second of three quests is off, questIds_ is 0, 2. It is filled
  // once because it depends on the sheet alone, while the mission list also depends on what is
  // built.
  for (std::size_t i = 0; i < quests.size(); ++i)
    if (quests[i].maxValue != 0) questIds_.push_back(static_cast<int>(i));
}

engine::Node* UI_Quest::Part(const char* path) const { return node().Find(path); }

// ---- opening and tabs -----------------------------------------------------------------------

void UI_Quest::OnStartUI(engine::Transform& /*root*/) {
  rewardTaken_ = false;
  // currentTab_ survives closing, so the window reopens on the last tab. ShowUI is called
  // explicitly below, so nothing here depends on OnTab running.
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
  ShowUI(false);
  ScreenFrame::PlaceSampleCat({(static_cast<float>(currentTab_) - 0.5f) * 412.0f, 556.0f, 100.0f});
  StartCountdown();
  RefreshQuestDots();
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, ScreenFrame::kListTitleHeight);
}

void UI_Quest::OnCloseUI() {
  if (countdownRunning_) StopRoutine(countdown_);
  countdownRunning_ = false;
  // rewardTaken_ is cleared on opening and set by a successful claim or card, so the HUD's boards
  // are checked again only if something was taken.
  if (rewardTaken_) {
    if (UI_Stage* hud = UI_Stage::Instance()) hud->CheckBoardAll();
  }
  ScreenFrame::HideTitle();
}

void UI_Quest::OnTab() {
  const UI_Tabs* tabs = tabs_.Get();
  // An index outside the tabs is dropped here, because currentTab_ later selects the sheet and the
  // dot.
  if (!tabs || tabs->selectIndex < 0 || tabs->selectIndex >= kTabCount) return;
  currentTab_ = tabs->selectIndex;
  ScreenFrame::PlaceSampleCat({(static_cast<float>(currentTab_) - 0.5f) * 412.0f, 556.0f, 100.0f});
  ShowUI(false);
}

bool UI_Quest::IsWorkBuilt(int workIndex) const {
  const auto& works = DataManager::Instance().Work().GetWorkDataList();
  // The work list may hold null entries, which count as not built.
  return std::any_of(works.begin(), works.end(), [workIndex](const auto& work) {
    return work && work->workIndex == workIndex;
  });
}

// Refreshes everything for the current tab. With keepScroll the list is asked to stay where it is,
// as after a claim; otherwise it goes to target, which is the first claimable quest or the top of
// the missions.
void UI_Quest::ShowUI(bool keepScroll) {
  UIWrapContent* list = list_.Get();
  Node* holder = node().FindChild("Holder");
  engine::Panel* clip = list ? list->GetPanel() : nullptr;
  int target = 0;
  if (currentTab_ == 1) {
    target = claimQuestIndex_;
    Show(cardPanel_.Get(), false);
    if (list) list->SetMaxIndex(static_cast<int>(questIds_.size()));
    if (holder) holder->transform().SetLocalPosition({0.0f, kQuestListY, 0.0f});
    if (clip) clip->SetSize({kListWidth, kQuestListHeight});
  } else {
    // Rebuilt each time, since a workplace built in the meantime brings its missions back. The
    // loop below compares i + 1 with the size, which also holds for an empty sheet, where size - 1
    // would wrap around.
    missionIds_.clear();
    if (holder) holder->transform().SetLocalPosition({0.0f, kMissionListY, 0.0f});
    if (clip) clip->SetSize({kListWidth, kMissionListHeight});
    Show(cardPanel_.Get(), true);
    const auto& missions = AssetManager::Instance().Get<Entity_Mission>().list;
    // The sheet's last row is the daily card, never listed; switched-off missions neither.
    for (std::size_t i = 0; i + 1 < missions.size(); ++i)
      if (missions[i].maxValue > 0) missionIds_.push_back(missions[i].index);
    for (const MissionNeed& need : kMissionNeeds) {
      if (IsWorkBuilt(need.workIndex)) continue;
      for (int mission : need.missions) std::erase(missionIds_, mission);
    }
    const int count = static_cast<int>(missionIds_.size());
    // An old scroll position means little in a list of another length, so a changed count
    // overrides keepScroll. The count is stored before SetDailyReward, whose check of finished
    // missions reads it.
    if (count != missionCount_) {
      missionCount_ = count;
      keepScroll = false;
    }
    if (list) list->SetMaxIndex(count);
    // Needs the filtered missionIds_, so that missions whose workplace is missing do not keep the
    // card locked.
    SetDailyReward();
  }
  const services::DateTime now = services::DeviceClock::Current().Now();
  SetLabel(Part("Card/Date"),
           engine::Localization::Instance().Format(kDateKey, std::to_string(now.Year()) + "." +
                                                                 std::to_string(now.Month()) + "." +
                                                                 std::to_string(now.Day())));
  SetLabel(Part("Card/Day"), std::to_string(now.Day()));
  // Comes last, when the clip size, the item count and the ids the rows read are all in place.
  if (list) list->StartScroll(keepScroll, target);
}

// ---- rows -----------------------------------------------------------------------------------

engine::Node* UI_Quest::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  return list ? list->RowShowing(dataIndex) : nullptr;
}

// Binds one recycled row to a position in the current tab's list. A position outside that list
// hides the row, and a row used again is switched back on below.
void UI_Quest::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  if (dataIndex < 0 || row.ChildCount() <= kGoalIcon) {
    row.SetActive(false);
    return;
  }
  QuestRules& rules = DataManager::Instance().Quest();
  AssetManager& assets = AssetManager::Instance();
  std::int64_t level = 0;
  std::int64_t count = 0;
  std::int64_t target = 0;
  // How often the goal can be claimed. Missions keep 1, so a level of 1 shows the done mark;
  // quests replace it with their maxLv.
  std::int64_t limit = 1;
  int id = 0;
  int rewardType = 0;
  int rewardValue = 0;
  std::string goal;
  std::string iconName;
  if (currentTab_ == 1) {
    if (dataIndex >= static_cast<int>(questIds_.size())) {
      row.SetActive(false);
      return;
    }
    // dataIndex counts listed quests only; id is the sheet position that the rules and GetReward
    // work with.
    id = questIds_[static_cast<std::size_t>(dataIndex)];
    const Entity_Quest::Param& quest =
        assets.Get<Entity_Quest>().list[static_cast<std::size_t>(id)];
    const auto progress = rules.GetQuestProgress(id);
    level = progress[0];
    count = progress[1];
    // The target depends on the level reached, so the same quest can ask for a different amount
    // after each claim.
    target = QuestRules::GetQuestGoal(quest, level);
    goal = engine::Localization::Instance().Format(kQuestPrefix + std::to_string(quest.type.Get()),
                                                   std::to_string(target));
    limit = quest.maxLv;
    rewardType = quest.rewardType;
    rewardValue = quest.rewardValue;
    iconName = quest.name.Get();
  } else {
    if (dataIndex >= missionCount_ || dataIndex >= static_cast<int>(missionIds_.size())) {
      row.SetActive(false);
      return;
    }
    id = missionIds_[static_cast<std::size_t>(dataIndex)];
    // Missions are looked up by their index, not by sheet position, and an id the sheet does not
    // know hides the row.
    const Entity_Mission::Param* mission = assets.Find<Entity_Mission>(id);
    if (!mission) {
      row.SetActive(false);
      return;
    }
    const auto progress = rules.GetMissionProgress(id);
    level = progress[0];
    count = progress[1];
    target = mission->maxValue;
    goal = engine::Localization::Instance().Format(
        kMissionPrefix + std::to_string(mission->type.Get()), std::to_string(target));
    rewardType = mission->rewardType;
    rewardValue = mission->rewardValue;
    iconName = mission->name.Get();
  }
  row.SetActive(true);
  SetLabel(row.GetChild(kGoal), goal);
  if (UiSprite* icon = SpriteOf(row.GetChild(kGoalIcon)))
    icon->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, iconName));

  Node* button = row.GetChild(kRewardButton);
  if (level < limit) {
    Show(button, true);
    Show(row.GetChild(kDoneMark), false);
    if (button && button->ChildCount() > kStateLabel) {
      Label* amount = LabelOf(button->GetChild(kRewardLabel));
      Label* state = LabelOf(button->GetChild(kStateLabel));
      if (amount) amount->SetText(NumberText::GetMoneyCost(rewardType, rewardValue));
      if (auto* helper = button->GetComponent<ButtonHelper>()) helper->id = id;
      // Only the look changes with this: a waiting button can still be pressed, and whether
      // anything is paid is left to ClaimMission or ClaimQuest.
      const bool ready = count >= target;
      const engine::Color colour =
          ready ? GameManager::activeFontEfColor : GameManager::disableFontEfColor;
      if (UiSprite* face = SpriteOf(button->GetChild(kButtonFace)))
        face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
            window_parts::kAtlas, ready ? kReadySprite : kWaitingSprite));
      if (amount) amount->SetEffect(engine::TextEffect::Outline, colour, 3);
      if (state) {
        state->SetText(Tr(ready ? kReadyKey : kWaitingKey));
        state->SetEffect(engine::TextEffect::Outline, colour, 2);
      }
    }
  } else {
    Show(button, false);
    Show(row.GetChild(kDoneMark), true);
  }
  Node* barNode = row.GetChild(kBar);
  if (auto* bar = barNode ? barNode->GetComponent<engine::ProgressBar>() : nullptr) {
    // A zero target is a goal already met.
    bar->SetValue(
        target > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f)
                   : 1.0f);
  }
  // The numbers are not clamped as the bar is: 7 against a target of 5 shows a full bar and still
  // prints both.
  SetLabel(barNode ? barNode->FindChild("Count") : nullptr,
           std::to_string(count) + kCountSeparator + std::to_string(target));
}

// ---- claims and dots ------------------------------------------------------------------------

void UI_Quest::GetReward(int id) {
  QuestRules& rules = DataManager::Instance().Quest();
  if (currentTab_ == 1) {
    // The id has to be in the current tab's list, so a switched-off quest cannot be claimed
    // through a row; the mission branch does the same for missions that are filtered out.
    const bool listed = std::find(questIds_.begin(), questIds_.end(), id) != questIds_.end();
    if (listed && rules.ClaimQuest(id)) rewardTaken_ = true;
    claimQuestIndex_ = 0;
  } else {
    const bool listed = std::find(missionIds_.begin(), missionIds_.end(), id) != missionIds_.end();
    if (listed && rules.ClaimMission(id)) rewardTaken_ = true;
  }
  // Also runs after a refused claim. On the mission tab it re-evaluates the card, so claiming the
  // last open mission lifts the cover at once.
  ShowUI(true);
  RefreshCurrentTabDot();
}

void UI_Quest::SetTabDot(int tab, bool on) {
  // The state is stored before the HUD is looked up, so it is kept even when there is nothing to
  // draw it on. tab is used as an array index and has to be a valid tab number.
  tabDots_[static_cast<std::size_t>(tab)] = on;
  UI_Stage* hud = UI_Stage::Instance();
  const UI_Tabs* tabs = tabs_.Get();
  if (!hud || !tabs) return;
  if (Node* button = tabs->node().GetChild(static_cast<std::size_t>(tab)))
    hud->SetDotMark(button, on);
}

void UI_Quest::RefreshQuestDots() {
  QuestRules& rules = DataManager::Instance().Quest();
  const int q = rules.FindClaimableQuest();
  SetTabDot(0, rules.IsMissionBoardClaimable());
  SetTabDot(1, q >= 0);
  // The list scrolls by listed position, which skips switched-off quests.
  const auto at = std::find(questIds_.begin(), questIds_.end(), q);
  // With questIds_ 0, 2 and q 2 the list position is 1. If nothing is claimable, q is not found
  // and the list falls back to 0.
  claimQuestIndex_ = at == questIds_.end() ? 0 : static_cast<int>(at - questIds_.begin());
}

void UI_Quest::RefreshCurrentTabDot() {
  // Only the dot of the tab in use is renewed, but the scroll target is worked out on either tab,
  // which is why the claimable quest is looked up again after the branch.
  QuestRules& rules = DataManager::Instance().Quest();
  if (currentTab_ == 0) {
    SetTabDot(0, rules.IsMissionBoardClaimable());
  } else {
    const int q = rules.FindClaimableQuest();
    SetTabDot(1, q >= 0);
  }
  // A scroll target is never negative, whichever tab claimed.
  const int q = rules.FindClaimableQuest();
  const auto at = std::find(questIds_.begin(), questIds_.end(), q);
  claimQuestIndex_ = at == questIds_.end() ? 0 : static_cast<int>(at - questIds_.begin());
}

// ---- the daily card -------------------------------------------------------------------------

bool UI_Quest::AllMissionsDone() const {
  const auto& progress = DataManager::Instance().Data().missionProgress;
  // Missions have to be claimed, not just met: the first progress number is the level SetItemData
  // compares with its limit. A mission without an entry counts as open, and an empty list counts
  // as done.
  for (int k = 0; k < missionCount_ && k < static_cast<int>(missionIds_.size()); ++k) {
    const auto found = progress.find(missionIds_[static_cast<std::size_t>(k)]);
    if (found == progress.end() || found->second[0] <= 0) return false;
  }
  return true;
}

void UI_Quest::ResetDailyCard() {
  if (ScratchCard* card = card_.Get()) {
    // The scratched surface is restored and its input switched off together, so the locked card
    // starts whole when it is next unlocked.
    card->SetInputEnabled(false);
    card->ResetCard();
  }
  Show(Part("Card/Cover"), true);
  Show(Part("Card/Hint"), false);
}

void UI_Quest::SetDailyReward() {
  // Switched on first because a card already taken hides its surface further down, and a later
  // refresh may find the card locked or fresh again.
  Show(Part("Card/Surface"), true);
  if (!AllMissionsDone()) {
    ResetDailyCard();
    return;
  }
  Show(Part("Card/Cover"), false);
  if (ScratchCard* card = card_.Get()) card->SetInputEnabled(true);
  // The mere presence of the card's entry marks it as taken; its value is not looked at. A taken
  // card shows its prizes with ticks and no surface or hint.
  const bool taken = DataManager::Instance().Data().missionProgress.contains(kDailyCardMission);
  if (taken) Show(Part("Card/Surface"), false);
  Show(Part("Card/Hint"), !taken);

  Node* holder = Part("Card/Icons");
  if (!holder || holder->ChildCount() == 0) return;
  // Icons are reused between refreshes, so with fewer prizes than before the surplus ones have to
  // stay hidden.
  for (std::size_t k = 0; k < holder->ChildCount(); ++k) holder->GetChild(k)->SetActive(false);
  const auto& prizes = DataManager::Instance().Data().dailyRewards;
  const int n = static_cast<int>(prizes.size());
  for (int i = 0; i < n; ++i) {
    Node* icon = holder->GetChild(static_cast<std::size_t>(i));
    if (!icon) icon = &Node::Instantiate(*holder->GetChild(0), holder);
    icon->SetActive(true);
    icon->transform().SetLocalPosition(IconLayout::SetIconArrayPosX(n, i, kIconSpacing));
    Show(icon->FindChild("Claimed"), taken);
    const auto* prize =
        AssetManager::Instance().Find<Entity_DailyReward>(prizes[static_cast<std::size_t>(i)]);
    UiSprite* sprite = SpriteOf(icon->FindChild("Sprite"));
    // A prize id the sheet does not know still takes its place in the row, shown as type 0 with
    // value 0.
    const int type = prize ? prize->rewardType.Get() : 0;
    RewardIconView::Show(type, prize ? prize->rewardValue.Get() : 0, sprite,
                         LabelOf(icon->FindChild("Amount")), {});
    if (sprite) {
      // Size is set for both cases, as a reused icon may have held a fish before.
      const float side = type == RewardType::Fish ? 90.0f : 64.0f;
      sprite->SetSize({side, side});
    }
  }
}

void UI_Quest::OnCardProgress(float share) {
  if (share > kCardOpenShare) {
    // Checked again at the moment of payment, since the missions may have been reset after the
    // card was unlocked; the card is then locked instead of paid.
    if (!AllMissionsDone()) {
      ResetDailyCard();
      return;
    }
    DataManager& data = DataManager::Instance();
    // Progress can be reported again above the threshold, so payment depends on AddMissionValue
    // accepting the card's entry. Prizes, ticks and particles all follow from that one result.
    if (data.Quest().AddMissionValue(kDailyCardMission)) {
      data.Daily().GetDailyReward();
      rewardTaken_ = true;
      if (Node* holder = Part("Card/Icons")) {
        for (std::size_t k = 0; k < holder->ChildCount(); ++k)
          Show(holder->GetChild(k)->FindChild("Claimed"), true);
      }
      StartRoutine(ShowMoneyParticle());
    }
  }
  if (share > kHintGoneShare) Show(Part("Card/Hint"), false);
}

engine::Routine UI_Quest::ShowMoneyParticle() {
  // Taken as a copy, because the routine pauses between prizes and the saved list could change
  // meanwhile. The nodes and the HUD are looked up anew on each pass for the same reason.
  const auto prizes = DataManager::Instance().Data().dailyRewards;
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    const auto* prize = AssetManager::Instance().Find<Entity_DailyReward>(prizes[i]);
    const int kind = prize ? ParticleKind(prize->rewardType) : 0;
    Node* holder = Part("Card/Icons");
    // Prize i belongs to icon i, as SetDailyReward placed them in the same order.
    Node* icon = holder ? holder->GetChild(i) : nullptr;
    UI_Stage* hud = UI_Stage::Instance();
    Node* card = cardPanel_.Get();
    if (kind != 0 && icon && hud && card) {
      // The icon's place on the canvas: the card and holder add up their offsets.
      const engine::Vec3 at = icon->transform().localPosition() +
                              holder->transform().localPosition() +
                              card->transform().localPosition();
      // An icon at x 80 in the holder at x 100, on the card at y 335, starts its particles at 180,
      // 335.
      hud->ShowMoneyParticle(at, kind, false, kParticleCount);
    }
    // Prizes without a particle also wait a frame, so each one takes its turn.
    co_await engine::Wait::NextFrame();
  }
}

// ---- the reset countdown --------------------------------------------------------------------

void UI_Quest::StartCountdown() {
  // A countdown still running is stopped first, so that reopening never leaves two loops at work.
  if (countdownRunning_) StopRoutine(countdown_);
  countdownRunning_ = true;
  countdown_ = StartRoutine(ResetCountdown());
}

engine::Routine UI_Quest::ResetCountdown() {
  services::DateTime next = DataManager::Instance().Daily().GetNextMidnight();
  for (;;) {
    // The quest tab has no countdown, but the loop keeps running: a midnight that passes there is
    // noticed after the switch back, when remaining is negative.
    if (currentTab_ == 0) {
      const double remaining = (next - services::DeviceClock::Current().Now()).TotalSeconds();
      if (remaining >= 0.0) {
        // The cast drops the fraction, so 90.7 seconds left are shown as 90.
        SetLabel(Part("Card/Countdown"), NumberText::GetTimeString2(static_cast<int>(remaining)));
      } else {
        // The new midnight is fetched before the refresh, or the next pass would find the old one
        // still in the past and rebuild again. ShowUI then rebuilds the missions and the card from
        // the current data.
        next = DataManager::Instance().Daily().GetNextMidnight();
        if (UIWrapContent* list = list_.Get()) list->UpdateItemAll();
        ShowUI(false);
      }
    }
    co_await GameManager::wait1;
  }
}

}  // namespace game
