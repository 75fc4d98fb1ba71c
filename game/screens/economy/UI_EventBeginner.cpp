/*
 * Shows the steps of a beginner event season, each with one free and two premium prizes, pays them
 * out and sells the pass that opens the premium ones. OnStartUI gathers the current season's sheet
 * rows into seasonRows_, ShowUI rereads pass ownership and restarts the list, and the list calls
 * SetItemData to fill a row. The claim button's helper carries the step's day, which GetReward and
 * UIOn_MiniPopUP turn back into a sheet row. Claims and purchases end in ShowUI so that the rows
 * follow the new state. Once the free prizes are all claimed, a routine counts down in the timer
 * label.
 */
#include "game/screens/economy/UI_EventBeginner.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudButtons.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/RewardIconView.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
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

constexpr Vec2 kListSize{940.0f, 1100.0f};
constexpr float kListY = -130.0f;
constexpr Vec2 kRowSize{920.0f, 156.0f};
constexpr Vec2 kSlotSize{132.0f, 132.0f};
// Indexed by slot number: free, then the two premium slots. Those two are 145 apart and 132 wide,
// so 13 units remain between them.
constexpr float kSlotX[3] = {-185.0f, 5.0f, 150.0f};
constexpr Vec2 kClaimSize{230.0f, 112.0f};
constexpr float kClaimX = 335.0f;
constexpr Vec2 kBuySize{460.0f, 124.0f};
constexpr engine::Color kWhite{255, 255, 255, 255};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }
std::string Format(std::string_view key, std::string_view value) {
  return engine::Localization::Instance().Format(key, value);
}

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }
void Show(Node* node, bool on) {
  if (node) node->SetActive(on);
}

// The prize of a slot: 0 the free one, 1 and 2 the premium ones.
std::pair<int, int> SlotReward(const Entity_EventBeginner::Param& row, int slot) {
  switch (slot) {
    case 0:
      return {row.rewardType, row.rewardValue};
    case 1:
      return {row.rewardTypeP1, row.rewardValueP1};
    // Every slot other than 0 and 1 falls through to the second premium prize, so a caller with an
    // unchecked slot number has to test its range first, as UIOn_MiniPopUP does.
    default:
      return {row.rewardTypeP2, row.rewardValueP2};
  }
}

// Makes a node that can be pressed but shows nothing: the widget only gives it a hit area, and the
// caller adds the visible parts as children. The helper's id is what later tells the press
// handlers which slot or day was meant.
Node& BuildButtonNode(Node& parent, const char* name, Vec2 at, Vec2 size) {
  Node& button = window_parts::Place(parent, name, at);
  auto& hit = button.AddComponent<engine::Widget>();
  hit.SetSize(size);
  hit.SetReceivesPointer(true);
  button.AddComponent<UIButton>();
  button.AddComponent<ButtonHelper>();
  return button;
}

void BuildSlot(Node& row, const char* name, int slot) {
  using namespace window_parts;
  Node& button = BuildButtonNode(row, name, {kSlotX[slot], 0.0f}, kSlotSize);
  // The slot number is fixed here once, unlike the claim button's id, which changes with the step
  // a row shows. It also serves as index into kSlotX and as child position in the row.
  button.GetComponent<ButtonHelper>()->id = slot;
  Picture(button, "Icon", "icon_gem", {0.0f, 12.0f}, {54.0f, 54.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Label& amount = Text(button, "Amount", {}, {0.0f, -42.0f}, {124.0f, 38.0f}, 28, 6);
  amount.SetEffect(engine::TextEffect::Outline, kWhite, 3);
  // Back is created third but has the lowest depth, 3: children are found by position, so the
  // creation order of Icon, Amount, Back, Claimed and Lock must stay as it is, whatever the
  // layering.
  Picture(button, "Back", "frame_item", {0.0f, 0.0f}, kSlotSize, 3);
  Picture(button, "Claimed", "icon_check", {34.0f, -30.0f}, {64.0f, 64.0f}, 7)
      .SetType(UiSprite::Type::Simple);
  Picture(button, "Lock", "icon_lock", {46.0f, 46.0f}, {46.0f, 46.0f}, 7)
      .SetType(UiSprite::Type::Simple);
}

void BuildRow(Node& rows) {
  using namespace window_parts;
  Node& row = Place(rows, "Row", {0.0f, 0.0f});
  // The three slots have to be the row's first children, because SetItemData and Awake use the
  // slot number itself as the child index.
  BuildSlot(row, "Free", 0);
  BuildSlot(row, "Premium1", 1);
  BuildSlot(row, "Premium2", 2);
  Text(row, "Day", {}, {-365.0f, 0.0f}, {150.0f, 60.0f}, 38, 4);
  Node& claim = BuildButtonNode(row, "Claim", {kClaimX, 0.0f}, kClaimSize);
  Label& words = Lettering(claim, {}, {kClaimSize.x - 34.0f, kClaimSize.y - 22.0f}, 32,
                           GameManager::activeFontEfColor, 5);
  // The button's text is often two lines joined with a line break, set in a box of 196 by 90
  // inside the 230 by 112 button.
  words.SetWrap(true);
  Picture(claim, "Face", UI_EventBeginner::kClaimableSprite, {0.0f, 0.0f}, kClaimSize, 4);
  Picture(row, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 1);
}

}  // namespace

// ---- the tree -------------------------------------------------------------------------------

void UI_EventBeginner::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -60.0f}, {990.0f, 1560.0f}, 0)
      .SetReceivesPointer(true);
  Title(root, kTitleKey, {0.0f, 650.0f}, 620.0f);

  Label& timer = Text(root, "Timer", {}, {30.0f, 552.0f}, {420.0f, 56.0f}, 38, 3);
  // The clock is a child of the timer label, so showing or hiding the label takes the clock with
  // it.
  Picture(timer.node(), "Clock", "icon_clock", {-240.0f, 0.0f}, {52.0f, 52.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Text(root, "FreeHeader", kFreeKey, {kSlotX[0], 476.0f}, {150.0f, 50.0f}, 34, 3);
  // Centred over both premium slots: (5 + 150) / 2 = 77.5.
  Text(root, "PassHeader", kPassKey, {(kSlotX[1] + kSlotX[2]) / 2.0f, 476.0f}, {290.0f, 50.0f}, 34,
       3);

  Node& listNode = Place(root, "List", {0.0f, kListY});
  auto& view = listNode.AddComponent<engine::Panel>();
  view.SetSize(kListSize);
  view.SetClipping(true);
  view.SetReceivesPointer(true);
  listNode.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Vertical);
  Node& rows = Place(listNode, "Rows", {0.0f, 0.0f});
  // The row pitch is set while building, ahead of the InitScroll call in Awake. "List" and "Rows"
  // are the names Awake searches for.
  rows.AddComponent<UIWrapContent>().itemSize = kRowHeight;
  BuildRow(rows);

  Node& buy = BuildButtonNode(root, "BuyPass", {0.0f, -768.0f}, kBuySize);
  Lettering(buy, "eventpass_buy", {kBuySize.x - 60.0f, kBuySize.y - 40.0f}, 44, kTitleOutline, 5);
  Picture(buy, "Face", kPremiumSprite, {0.0f, 0.0f}, kBuySize, 4);
  ScreenFrame::AddCloseButton(root, {440.0f, 680.0f});
  // Added after the whole tree, so Awake finds the button, the timer and the rows whenever it
  // runs.
  root.AddComponent<UI_EventBeginner>();
}

void UI_EventBeginner::RegisterWindow() {
  WindowFactories::RegisterBuilt(UIId::EventBeginner, Build);
}

// ---- creation -------------------------------------------------------------------------------

void UI_EventBeginner::Awake() {
  ScreenFrame::WireCloseButton(node(), UIId::EventBeginner);
  buyPassButton_ = node().FindChild("BuyPass");
  timerLabel_ = node().FindChild("Timer");
  if (Node* buy = buyPassButton_.Get()) {
    if (auto* press = buy->GetComponent<UIButton>()) press->onClick.Add([this] { PurchasePass(); });
  }
  Node* rows = node().Find("List/Rows");
  list_ = rows ? rows->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // When list is set, rows was found too, so the second half of the test can use it. Returning
  // here leaves rowData_ and the fill callback unset.
  if (!list || rows->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the event window needs List/Rows with a row; ",
                     "make it with UI_EventBeginner::Build");
    return;
  }
  Node& first = *rows->GetChild(0);
  // Row 0 is the built one, so copying starts at 1. Handlers are attached afterwards in one pass
  // over all rows, each bound to the helpers of its own row.
  for (int k = 1; k < kRowCount; ++k) Node::Instantiate(first, rows);
  for (std::size_t k = 0; k < rows->ChildCount(); ++k) {
    Node& row = *rows->GetChild(k);
    if (row.ChildCount() <= kClaimButton) continue;
    Node* claim = row.GetChild(kClaimButton);
    auto* claimHelper = claim->GetComponent<ButtonHelper>();
    // The id is read at the moment of the press. SetItemData rewrites it with the day of the step
    // shown, so a recycled row claims what it currently displays.
    if (auto* press = claim->GetComponent<UIButton>(); press && claimHelper)
      press->onClick.Add([this, claimHelper] { GetReward(claimHelper->id); });
    for (int slot = kFreeSlot; slot <= kPremiumSlot2; ++slot) {
      Node* cell = row.GetChild(static_cast<std::size_t>(slot));
      auto* helper = cell->GetComponent<ButtonHelper>();
      auto* press = cell->GetComponent<UIButton>();
      // A slot needs two ids for its popup: its own helper tells which prize, and the claim
      // button's helper tells which day. Without either one the slot stays without a handler.
      if (!press || !helper || !claimHelper) continue;
      press->onClick.Add(
          [this, helper, claimHelper] { UIOn_MiniPopUP(helper->id, claimHelper->id); });
    }
  }
  // Has to come before the list starts, because SetItemData records an index only if wrapIndex
  // fits into rowData_. The value -1 stands for a row that has shown nothing yet.
  rowData_.assign(rows->ChildCount(), -1);
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();
}

// ---- opening --------------------------------------------------------------------------------

bool UI_EventBeginner::IsEventSeason(const Entity_EventBeginner::Param& row) const {
  return row.season == shownSeason_;
}

int UI_EventBeginner::FreeClaimedCount() const {
  // Counts claimed steps, not claimable ones. Callers compare it with the number of season steps
  // to learn whether the free track is finished.
  return static_cast<int>(
      DataManager::Instance().EventPass().GetEventPassData().claimedFree.size());
}

void UI_EventBeginner::OnStartUI(engine::Transform& /*root*/) {
  const int season = DataManager::Instance().EventPass().GetEventPassData().season;
  // The steps are collected again only when the season differs from the one shown last; opening
  // the window again within a season reuses seasonRows_.
  if (season != shownSeason_) {
    // Must be set before the loop below, since IsEventSeason compares each row with shownSeason_.
    shownSeason_ = season;
    seasonRows_.clear();
    // The stored pointers refer to the sheet's own rows, so the sheet has to stay loaded and
    // unmoved while seasonRows_ is in use.
    for (const auto& row : AssetManager::Instance().Get<Entity_EventBeginner>().list)
      if (IsEventSeason(row)) seasonRows_.push_back(&row);
    if (UIWrapContent* list = list_.Get()) list->SetMaxIndex(static_cast<int>(seasonRows_.size()));
  }
  ShowUI();
  // The timer starts hidden on each opening; only the countdown routine shows it, and that is
  // started just when every free step has been claimed.
  Show(timerLabel_.Get(), false);
  // A season with no steps has no end to count down to.
  if (!seasonRows_.empty() && FreeClaimedCount() >= static_cast<int>(seasonRows_.size()))
    RestartTimer();
}

void UI_EventBeginner::ShowUI() {
  // Ownership is read before the list restarts, because SetItemData uses passOwned_ for the locks
  // and for the button text. After a purchase this same call hides the buy button.
  passOwned_ = DataManager::Instance().Shop().IsAlreadyPurchase(ShopRow::PremiumPass) != nullptr;
  Show(buyPassButton_.Get(), !passOwned_);
  if (UIWrapContent* list = list_.Get()) list->StartScroll(false, 0);
}

void UI_EventBeginner::RestartTimer() {
  // The countdown loops without an end of its own, so the previous one is stopped first; otherwise
  // two routines would write to the same label.
  if (timeFlowRoutine_) StopRoutine(timeFlowRoutine_);
  ++timerStarts_;
  timeFlowRoutine_ = StartRoutine(EventTimer_Coroutine());
}

engine::Routine UI_EventBeginner::EventTimer_Coroutine() {
  co_await engine::Wait::NextFrame();
  Show(timerLabel_.Get(), true);
  DataManager& data = DataManager::Instance();
  // The days still to run are the season's steps minus the progress, never below zero. With 7
  // steps and progress 5 this gives 2, and with progress 7 or more it gives 0.
  const int daysLeft = std::max(
      0, static_cast<int>(seasonRows_.size()) - data.EventPass().GetEventPassData().progress);
  // The target is worked out once, before the loop, and stays fixed while this routine runs. A new
  // target needs RestartTimer.
  const services::DateTime target =
      DailyRules::GetDayStartAfter(data.Daily().GetNextMidnight(), daysLeft);
  for (;;) {
    // The remaining time is taken from the clock on each pass instead of being counted down, so
    // late wake-ups do not add up to an error.
    const double seconds = (target - services::DeviceClock::Current().Now()).TotalSeconds();
    if (Label* label = LabelOf(timerLabel_.Get()))
      label->SetText(NumberText::GetTimeString(static_cast<int>(std::max(0.0, seconds))));
    co_await GameManager::wait1;
  }
}

// ---- rows -----------------------------------------------------------------------------------

engine::Node* UI_EventBeginner::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  if (!list) return nullptr;
  for (std::size_t k = 0; k < rowData_.size() && k < list->RowCount(); ++k) {
    // The active check is needed because SetItemData records an index even for a row it then
    // hides, so rowData_ alone does not prove that the step is visible.
    Node* row = list->Row(k);
    if (row && row->activeSelf() && rowData_[k] == dataIndex) return row;
  }
  return nullptr;
}

void UI_EventBeginner::SetItemData(Node& row, int wrapIndex, int dataIndex) {
  // Recorded before the range check below, so rowData_ replaces the old index even when the row
  // ends up hidden.
  if (wrapIndex >= 0 && static_cast<std::size_t>(wrapIndex) < rowData_.size())
    rowData_[static_cast<std::size_t>(wrapIndex)] = dataIndex;
  if (dataIndex < 0 || dataIndex >= static_cast<int>(seasonRows_.size()) ||
      row.ChildCount() <= kClaimButton) {
    row.SetActive(false);
    return;
  }
  row.SetActive(true);
  const Entity_EventBeginner::Param& step = *seasonRows_[static_cast<std::size_t>(dataIndex)];
  // Days count from 0 in the sheet and from 1 on screen: a step with requireValue 0 is shown as
  // day 1. The claim id below keeps the zero-based value, which is what GetReward expects.
  const int day = step.requireValue;
  if (Label* label = LabelOf(row.GetChild(kDayLabel)))
    label->SetText(Format(kDayKey, std::to_string(day + 1)));
  Node& claim = *row.GetChild(kClaimButton);
  if (auto* helper = claim.GetComponent<ButtonHelper>()) helper->id = day;

  for (int s = kFreeSlot; s <= kPremiumSlot2; ++s) {
    Node& slot = *row.GetChild(static_cast<std::size_t>(s));
    if (slot.ChildCount() <= kSlotLock) continue;
    const auto [type, value] = SlotReward(step, s);
    UiSprite* icon = SpriteOf(slot.GetChild(kSlotIcon));
    RewardIconView::Show(type, value, icon, LabelOf(slot.GetChild(kSlotAmount)), {});
    if (icon) {
      // Size follows the reward type: 110 for equipment and work unlocks, 90 for furniture and 54
      // for the rest. The two larger sizes are centred at y 0, while a small icon is raised by 12,
      // away from the amount below it.
      const bool big = type == RewardType::RandomEquip || type == RewardType::UnlockWork;
      const bool furniture = type == RewardType::Furniture;
      const float side = big ? 110.0f : furniture ? 90.0f : 54.0f;
      icon->SetSize({side, side});
      icon->transform().SetLocalPosition({0.0f, big || furniture ? 0.0f : 12.0f, 0.0f});
    }
    if (s != kFreeSlot) {
      if (UiSprite* back = SpriteOf(slot.GetChild(kSlotBack)))
        back->SetColor(GameManager::disableBgColor);
      // Both premium slots lock and unlock together, since one pass opens them.
      Show(slot.GetChild(kSlotLock), !passOwned_);
    } else {
      // BuildSlot gives every slot a lock, the free one included, so it has to be switched off
      // here.
      Show(slot.GetChild(kSlotLock), false);
    }
  }

  const EventPassData& pass = DataManager::Instance().EventPass().GetEventPassData();
  // The claimed lists hold days, not list positions, so they are searched for the value. An empty
  // list simply means nothing has been claimed.
  const auto claimed = [](const std::vector<services::MaskedInt>& list, int id) {
    return std::any_of(list.begin(), list.end(),
                       [id](const services::MaskedInt& entry) { return entry == id; });
  };
  const bool freeDone = claimed(pass.claimedFree, day);
  const bool premiumDone = claimed(pass.claimedPremium, day);
  // There is a single premium flag for two slots because a premium claim covers both prizes of a
  // step.
  const auto marks = [&row](bool free, bool premium) {
    Show(row.GetChild(kFreeSlot)->GetChild(kSlotClaimed), free);
    Show(row.GetChild(kPremiumSlot1)->GetChild(kSlotClaimed), premium);
    Show(row.GetChild(kPremiumSlot2)->GetChild(kSlotClaimed), premium);
  };
  Label* words = LabelOf(claim.GetChild(kClaimLabel));
  UiSprite* face = SpriteOf(claim.GetChild(kClaimFace));
  const auto look = [&](const char* sprite, engine::Color outline, const std::string& text) {
    // The last state below hides the button, so each visible state has to switch it on again for a
    // recycled row.
    Show(&claim, true);
    if (face)
      face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, sprite));
    if (words) {
      words->SetEffect(engine::TextEffect::Outline, outline, 3);
      words->SetText(text);
    }
  };
  const auto pair = [](const char* first, const char* second) {
    return ScreenFrame::FillValues("{0}\n{1}", {Tr(first), Tr(second)});
  };
  // Picks one of four states in order: not reached, free prize open, premium prizes open, all
  // done. With progress 2, the step of day value 2 is already open, while day value 3 is locked
  // and its text names day 4.
  if (pass.progress < day) {
    look(kLockedSprite, GameManager::disableFontEfColor,
         ScreenFrame::FillValues("{0}", {Format(kOpensKey, std::to_string(day + 1))}));
    marks(false, false);
  } else if (!freeDone) {
    // With the pass, one press claims the free and the premium prizes, so the button says all;
    // without it, only the free prize.
    look(kClaimableSprite, GameManager::activeFontEfColor,
         passOwned_ ? pair(kClaimKey, kAllKey) : pair(kClaimKey, kFreeKey));
    marks(false, false);
  } else if (!premiumDone) {
    // The free prize is taken and the premium ones are not. The button still leads to GetReward,
    // which claims them if the pass is owned and otherwise offers to sell it.
    look(kPremiumSprite, GameManager::adsFontColor, pair(kPassKey, kGiftsKey));
    marks(true, false);
  } else {
    Show(&claim, false);
    marks(true, true);
  }
}

// ---- claims ---------------------------------------------------------------------------------

const Entity_EventBeginner::Param* UI_EventBeginner::FindSeasonStep(int step) const {
  // Searches by day and not by position in the list, and only among the steps of the shown season.
  // The first match wins, and a day without a step gives null.
  const auto found = std::find_if(seasonRows_.begin(), seasonRows_.end(),
                                  [step](const auto* row) { return row->requireValue == step; });
  return found == seasonRows_.end() ? nullptr : *found;
}

void UI_EventBeginner::GetReward(int step) {
  DataManager& data = DataManager::Instance();
  EventPassRules& rules = data.EventPass();
  if (!rules.IsEnableMainEvent()) return;
  const Entity_EventBeginner::Param* row = FindSeasonStep(step);
  // A locked row keeps its claim button and handler, so this is where a press on a step not yet
  // reached ends. The comparison matches the one that draws the locked state.
  if (!row || rules.GetEventPassData().progress < step) return;
  // The claim pays the sheet row whose index is the step; a row shown under another index
  // would name one prize and pay another.
  if (row->index != step) {
    engine::LogError("Event pass: the step of day ", step + 1, " is row ", row->index.Get(),
                     "; its index must equal its day. Nothing is claimed");
    return;
  }
  RewardRules& rewards = data.Reward();
  std::string message;
  const bool freeClaimed = rules.ClaimEventStepReward(step);
  if (freeClaimed) {
    message = Format(kGotKey, rewards.GetRewardTitle(row->rewardType, row->rewardValue).title);
    // Claiming the last free step starts the countdown at once, without waiting for the window to
    // be opened again. With 7 steps that is the claim that brings the count to 7.
    if (FreeClaimedCount() >= static_cast<int>(seasonRows_.size())) RestartTimer();
  }
  // A pass owner gets the premium prizes in the same press. This also serves steps whose free
  // prize was taken before the pass was bought, since it does not depend on freeClaimed.
  if (data.Shop().IsAlreadyPurchase(ShopRow::PremiumPass)) {
    if (rules.ClaimEventPremiumStepReward(step)) {
      const std::string pass = ScreenFrame::FillValues(
          Tr(kPassGotKey), {rewards.GetRewardTitle(row->rewardTypeP1, row->rewardValueP1).title,
                            rewards.GetRewardTitle(row->rewardTypeP2, row->rewardValueP2).title});
      message = message.empty() ? pass : message + "\n" + pass;
    }
  } else if (!freeClaimed) {
    // The offer appears only when the press claimed nothing and the pass is not owned. Someone who
    // has just received a free prize sees the reward message and not a question.
    CommonPopupManager::Instance().StartPopup(
        PopupType::Question, Tr(kAskKey), [this] { PurchasePass(); },
        [] {
          UI_Stage* hud = UI_Stage::Instance();
          if (HudButtons* buttons = hud ? hud->buttons() : nullptr) buttons->SetEventDeny(true);
        });
  }
  // Free and premium results share one popup, joined by a line break when both were claimed. With
  // nothing claimed the text is empty and no popup opens.
  if (!message.empty()) CommonPopupManager::Instance().StartPopup(PopupType::Message, message);
  // Rereads ownership and refills the rows so that the check marks and the button show the result.
  // It runs after a press that claimed nothing as well.
  ShowUI();
}

void UI_EventBeginner::PurchasePass() {
  UI_Stage* hud = UI_Stage::Instance();
  // Set before the purchase begins, so it holds however the purchase turns out.
  if (HudButtons* buttons = hud ? hud->buttons() : nullptr) buttons->SetEventDeny(true);
  const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(ShopRow::PremiumPass);
  if (!row) {
    engine::LogError("Event pass: the shop sheet has no row ", ShopRow::PremiumPass,
                     " to sell the pass with");
    return;
  }
  // The window is refreshed from the callback and not right after the call, so the rows follow the
  // shop's answer. The callback uses this, so the window must still exist when it runs.
  DataManager::Instance().Shop().Purchase(*row, [this] { ShowUI(); });
}

void UI_EventBeginner::UIOn_MiniPopUP(int slot, int step) {
  const Entity_EventBeginner::Param* row = FindSeasonStep(step);
  if (!row) return;
  if (slot < kFreeSlot || slot > kPremiumSlot2) {
    // A slot number outside the three gets a popup with empty contents. It must not reach
    // SlotReward, which would describe it as the second premium prize.
    UIManager::Instance().OpenMiniPopup({}, {}, {}, {}, {}, {}, {});
    return;
  }
  const auto [type, value] = SlotReward(*row, slot);
  RewardRules& rewards = DataManager::Instance().Reward();
  const RewardIcon icon = RewardIconView::Describe(type, value);
  RewardTitle title = rewards.GetRewardTitle(type, value);
  if (type == RewardType::RandomEquip) {
    // For this reward the value may be the id of a certain piece. If the equipment sheet has it,
    // the title names its kind and the piece; if not, the wording for any equipment is used.
    if (const auto* piece = AssetManager::Instance().Find<Entity_Equip>(value)) {
      const int kind = piece->type;
      const std::string kindName =
          kind >= 0 && kind <= 2 ? Tr(kSlotKeyPrefix + std::to_string(kind)) : std::string();
      title.title = ScreenFrame::FillValues(Tr(kEquipKey), {kindName, title.title});
    } else {
      title.title = Format(kEquipAnyKey, title.title);
    }
  } else if (type == RewardType::Furniture) {
    title.title = Format(kFurnitureKey, title.title);
  } else if (type == RewardType::UnlockWork) {
    title.title = Format(kWorkKey, title.title);
  }
  // An amount of "5" becomes "x5", while a reward without an amount stays empty, so no lone x
  // appears.
  const std::string amount = icon.amount.empty() ? std::string() : "x" + icon.amount;
  UIManager::Instance().OpenMiniPopup(RewardIconView::AtlasName(icon.atlas), icon.sprite,
                                      title.title, title.detail, amount, {}, {});
}

}  // namespace game
