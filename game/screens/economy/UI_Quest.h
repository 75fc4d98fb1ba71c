#pragma once
// The goals window (window 8). Tab 0: the day's missions, each claimed once, under the daily
// reward card that the player scratches open once every mission is claimed, with a countdown to
// the daily reset. Tab 1: the quests, whose targets grow with each level claimed. Counting,
// claiming and paying are rules of the player data; the window shows them and asks for claims.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class ScratchCard;
class UIWrapContent;
class UI_Tabs;

class UI_Quest : public UIWindow {
 public:
  static constexpr int kTabCount = 2;
  static constexpr int kRowCount = 9;
  static constexpr int kRowHeight = 150;
  // The mission row the daily card counts on.
  static constexpr int kDailyCardMission = 100;
  static constexpr float kCardOpenShare = 0.7f;
  static constexpr float kHintGoneShare = 0.02f;

  // Children of a row and of its reward button, by position.
  enum RowChild { kGoal = 0, kRewardButton, kDoneMark, kBar, kGoalIcon };
  enum ButtonChild { kRewardLabel = 0, kButtonFace, kStateLabel };

  static constexpr const char* kTitleKey = "quest_title";
  static constexpr const char* kSubtitleKey = "quest_subtitle";
  static constexpr const char* kMissionPrefix = "quest_mission_";
  static constexpr const char* kQuestPrefix = "quest_goal_";
  static constexpr const char* kReadyKey = "quest_ready";
  static constexpr const char* kWaitingKey = "quest_waiting";
  static constexpr const char* kDateKey = "quest_date";
  static constexpr const char* kReadySprite = "btn_green";
  static constexpr const char* kWaitingSprite = "btn_grey";
  static constexpr const char* kCountSeparator = " / ";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowUI(bool keepScroll);
  void OnTab();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  // A reward button carrying the quest position or the mission index.
  void GetReward(int id);
  void SetDailyReward();
  void OnCardProgress(float share);
  bool AllMissionsDone() const;
  void ResetDailyCard();
  void RefreshQuestDots();
  void RefreshCurrentTabDot();

  // ---- read by tests ----
  int currentTab() const { return currentTab_; }
  const std::vector<int>& missionIds() const { return missionIds_; }
  const std::vector<int>& questIds() const { return questIds_; }
  int claimQuestIndex() const { return claimQuestIndex_; }
  bool rewardTaken() const { return rewardTaken_; }
  const std::array<bool, kTabCount>& tabDots() const { return tabDots_; }
  UIWrapContent* list() const { return list_.Get(); }
  UI_Tabs* tabs() const { return tabs_.Get(); }
  ScratchCard* card() const { return card_.Get(); }
  engine::Node* cardPanel() const { return cardPanel_.Get(); }
  engine::Node* Part(const char* path) const;
  // The row object that shows the data index now, or none.
  engine::Node* RowShowing(int dataIndex) const;

 protected:
  void Awake() override;

 private:
  bool IsWorkBuilt(int workIndex) const;
  void SetTabDot(int tab, bool on);
  void StartCountdown();
  engine::Routine ResetCountdown();
  engine::Routine ShowMoneyParticle();

  std::array<bool, kTabCount> tabDots_{};
  std::vector<int> missionIds_;
  // The quest positions listed: every quest the sheet has not switched off.
  std::vector<int> questIds_;
  int currentTab_ = 0;
  int missionCount_ = 0;
  int claimQuestIndex_ = 0;
  bool rewardTaken_ = false;
  bool countdownRunning_ = false;
  engine::RoutineHandle countdown_;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<UI_Tabs> tabs_;
  engine::Handle<ScratchCard> card_;
  engine::Handle<engine::Node> cardPanel_;
};

}  // namespace game
