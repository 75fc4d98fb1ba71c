#pragma once
// The beginner event pass (window 1000): the season's daily steps, each with a free prize and two
// premium prizes, claimable once the pass has counted the step's day; a button that offers the
// premium pass until it is bought; and, once every free prize is taken, a countdown to the end
// of the season. Claims and the pass itself are rules of the player data.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/sheets/Entity_EventBeginner.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UIWrapContent;

class UI_EventBeginner : public UIWindow {
 public:
  static constexpr int kRowCount = 8;
  static constexpr int kRowHeight = 168;

  // Children of a row and of a reward slot, by position.
  enum RowChild { kFreeSlot = 0, kPremiumSlot1, kPremiumSlot2, kDayLabel, kClaimButton };
  enum ClaimChild { kClaimLabel = 0, kClaimFace };
  enum SlotChild { kSlotIcon = 0, kSlotAmount, kSlotBack, kSlotClaimed, kSlotLock };

  static constexpr const char* kTitleKey = "eventpass_title";
  static constexpr const char* kDayKey = "eventpass_day";
  static constexpr const char* kOpensKey = "eventpass_opens";
  static constexpr const char* kClaimKey = "eventpass_btn_claim";
  static constexpr const char* kAllKey = "eventpass_btn_all";
  static constexpr const char* kFreeKey = "eventpass_btn_free";
  static constexpr const char* kPassKey = "eventpass_btn_pass";
  static constexpr const char* kGiftsKey = "eventpass_btn_gifts";
  static constexpr const char* kGotKey = "eventpass_got";
  static constexpr const char* kPassGotKey = "eventpass_pass_got";
  static constexpr const char* kAskKey = "eventpass_ask";
  static constexpr const char* kEquipKey = "eventpass_equip";
  static constexpr const char* kEquipAnyKey = "eventpass_equip_any";
  static constexpr const char* kFurnitureKey = "eventpass_furniture";
  static constexpr const char* kWorkKey = "eventpass_work";
  static constexpr const char* kSlotKeyPrefix = "eventpass_slot_";
  static constexpr const char* kClaimableSprite = "btn_green";
  static constexpr const char* kLockedSprite = "btn_grey";
  static constexpr const char* kPremiumSprite = "btn_orange";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void OnStartUI(engine::Transform& root) override;
  // Also called through the economy port when the premium pass is granted or taken away.
  void ShowUI();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  // A claim button carrying the step (its day, counted from 0).
  void GetReward(int step);
  // A reward slot of the row showing the step: 0 free, 1 and 2 premium.
  void UIOn_MiniPopUP(int slot, int step);
  void PurchasePass();
  bool IsEventSeason(const Entity_EventBeginner::Param& row) const;

  // ---- read by tests ----
  const std::vector<const Entity_EventBeginner::Param*>& seasonRows() const { return seasonRows_; }
  int shownSeason() const { return shownSeason_; }
  bool passOwned() const { return passOwned_; }
  engine::Node* buyPassButton() const { return buyPassButton_.Get(); }
  engine::Node* timerLabel() const { return timerLabel_.Get(); }
  // How often the countdown was (re)started.
  int timerStarts() const { return timerStarts_; }
  UIWrapContent* list() const { return list_.Get(); }
  // The row object that shows the data index now, or none.
  engine::Node* RowShowing(int dataIndex) const;

 protected:
  void Awake() override;

 private:
  const Entity_EventBeginner::Param* FindSeasonStep(int step) const;
  int FreeClaimedCount() const;
  void RestartTimer();
  engine::Routine EventTimer_Coroutine();

  std::vector<const Entity_EventBeginner::Param*> seasonRows_;
  std::vector<int> rowData_;  // data index shown by each pooled row, -1 none
  int shownSeason_ = -1;
  bool passOwned_ = false;
  int timerStarts_ = 0;
  engine::RoutineHandle timeFlowRoutine_;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<engine::Node> buyPassButton_;
  engine::Handle<engine::Node> timerLabel_;
};

}  // namespace game
