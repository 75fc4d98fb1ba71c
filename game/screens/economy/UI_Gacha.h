#pragma once
// The equipment boxes (window 99): the ad box, a few a day with a cooldown between two, free and
// always the same item for a player who never had equipment; and the gem box at the gem box's
// shop price. Opening one draws its items and reveals them one by one, then all together. The
// ad box's counters live on the box workplace: a positive count is boxes left and one ready, a
// negative count boxes left under the cooldown, 0 none left today.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/EquipData.h"
#include "game/shell/UIWindow.h"
#include "services/clock/DateTime.h"

namespace engine {
class Animation;
class Label;
class Node;
}  // namespace engine

namespace game {

class WorkPlace;

class UI_Gacha : public UIWindow {
 public:
  static constexpr int kBoxWork = 3;
  static constexpr int kFirstBoxItem = 106;
  static constexpr int kGemBoxShopRow = 0;
  static constexpr int kTitleHeight = 570;
  static constexpr float kToastHeight = -560.0f;
  static constexpr const char* kTitleKey = "gacha_title";
  static constexpr const char* kSubtitleKey = "gacha_subtitle";
  static constexpr const char* kFreeKey = "gacha_free";
  static constexpr const char* kAdCaptionKey = "gacha_ad_caption";
  static constexpr const char* kGemCaptionKey = "gacha_gem_caption";
  static constexpr const char* kAdQuestionKey = "gacha_ad_question";
  static constexpr const char* kTapNextKey = "gacha_tap_next";
  static constexpr const char* kTapCloseKey = "gacha_tap_close";
  static constexpr const char* kMaxLevelKey = "gacha_max_level";
  static constexpr const char* kLevelLineKey = "gacha_level_line";  // {0} level, {1} the text
  static constexpr const char* kLevelLineTextKey = "gacha_level_effect";
  static constexpr const char* kItemNamePrefix = "equip_name_";  // + resName
  static constexpr const char* kLevelPrefix = "Lv.";
  static constexpr const char* kCountSeparator = "/";
  static constexpr const char* kCountPrefix = "x";
  static constexpr const char* kActiveSprite = "btn_green";
  static constexpr const char* kInactiveSprite = "btn_grey";
  // Clips of the box model.
  static constexpr const char* kIdleClip = "idle";
  static constexpr const char* kOpenAdClip = "open_ad";
  static constexpr const char* kOpenFirstClip = "open_first";
  static constexpr const char* kOpenGemClip = "open_gem";
  static constexpr const char* kItemClip = "item";
  static constexpr const char* kEndClip = "end";

  UI_Gacha() = default;
  UI_Gacha(const UI_Gacha& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowAdsButton();
  void RefreshAdBoxTime();
  void OpenBox_Ads();
  void OpenBox_Gem();

  // The player never obtained equipment: the next ad box is the free first box.
  static bool IsFirstBox();
  bool adBoxReady() const { return adBoxReady_; }
  services::DateTime adBoxNextTime() const { return adBoxNextTime_; }
  bool isRevealing() const { return revealing_; }

  engine::Node* mainPanel() const;
  engine::Node* itemCard() const;
  engine::Node* openPanel() const;
  engine::Node* adButton() const;
  engine::Node* gemButton() const;
  engine::Node* abilityPanel() const;
  engine::Node* summaryRow() const;
  engine::Label* adTimeLabel() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  WorkPlace* gachaWork() const;
  void MakeBoxModel();
  void PlayClip(const char* clip);
  // Draws and starts the reveal with the open clip.
  void OpenBox(int count, int fixedIndex, const char* clip);
  void AdReward();
  engine::Routine TimeFlow();
  engine::Routine OpenSequence(std::vector<EquipData> oldDatas, EquipList newDatas,
                               std::vector<int> addCount);
  engine::Routine MoveItem(EquipData oldData, std::shared_ptr<EquipData> newData);
  engine::Routine ShowItemAll(EquipList datas, std::vector<int> addCount);
  static bool AnyPress();

  bool wired_ = false;
  bool adBoxReady_ = false;
  bool revealing_ = false;
  services::DateTime adBoxNextTime_;
  int remainSeconds_ = 0;
  engine::RoutineHandle timeFlowRoutine_;
  engine::Handle<engine::Node> boxModel_;
  engine::Handle<engine::Animation> boxAnimation_;
};

}  // namespace game
