#pragma once
// The recipe shop (window 2): the foods of one food type per tab, a tab for each built kitchen,
// the tab's ingredient value, a recycled list of recipe rows with their price bonus and the
// energy their next level costs, and a recommend panel that always offers the cheapest next level
// among the recipes held, with a buy button that repeats while held.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/BigNumber.h"
#include "game/data/sheets/Entity_Food.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Label;
class Node;
class UiSprite;
}  // namespace engine

namespace game {

class UIWrapContent;
class UI_Tabs;
struct RecipeData;

class UI_Food : public UIWindow {
 public:
  static constexpr int kTabCount = 3;
  static constexpr int kRowCount = 9;
  static constexpr float kRowHeight = 150.0f;

  // ---- texts ----
  static constexpr const char* kTitleKey = "food_title";
  static constexpr const char* kSubtitleKey = "food_subtitle";
  // Food-type names: the prefix and the type.
  static constexpr const char* kTypeNamePrefix = "food_type_";
  static constexpr const char* kHeaderKey = "food_header";
  static constexpr const char* kLevelKey = "food_level";
  static constexpr const char* kNextLevelKey = "food_next_level";
  static constexpr const char* kLearnKey = "food_learn";
  static constexpr const char* kBonusKey = "food_bonus";
  static constexpr const char* kLockedKey = "food_locked";
  static constexpr const char* kNoRecipeKey = "food_no_recipe";
  static constexpr const char* kNoRecipeHintKey = "food_no_recipe_hint";
  static constexpr const char* kNewRecipeKey = "food_new_recipe";
  static constexpr const char* kRecommendKey = "food_recommend";
  static constexpr const char* kMaterialKey = "food_material";
  // A food's name is the text under its sprite name.
  static constexpr const char* kNameKeyPrefix = "";
  // The food-type pictures are the pictures of the kitchens that make them.
  static constexpr std::array<const char*, kTabCount> kTypeSprites = {
      "work_kitchen", "work_juice_press", "work_fryer"};

  // What the next press on a recipe buys: the rule's block of levels and its price.
  struct NextBuy {
    BigNumber price;
    int levels = 1;
  };

  UI_Food() = default;
  // A copy finds its own parts when it wakes.
  UI_Food(const UI_Food& other) : UIWindow(other), currentTab_(other.currentTab_) {}

  // ---- the window manager and the openers ----
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  // Stores the tab and selects it on the strip without its handlers; shows nothing yet.
  void SetTab(int index);

  void ShowUI(bool playSample, bool keepScroll);
  void OnTab();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  void BuyNow();
  void RecommendBuy();
  // The shared buying step: learns or raises the recipe, then shows the result.
  void BuyComplete(const Entity_Food::Param& food, engine::Node* button);

  // The rule's choice for the recipe at its level with this energy: one level, or the block of
  // 10 or 100 levels at its summed price once the energy comfortably covers it. A food not yet
  // learned always costs one level.
  static NextBuy GetNextBuy(const Entity_Food::Param& food, const RecipeData* recipe,
                            const BigNumber& energy);

  // ---- read by tests ----
  int currentTab() const { return currentTab_; }
  int kitchenCount() const { return kitchenCount_; }
  const Entity_Food::Param* recommendFood() const { return recommendFood_; }
  const std::vector<const Entity_Food::Param*>& tabFoods(int tab) const;
  UI_Tabs* tabs() const { return tabs_.Get(); }
  engine::Node* tabButton(int tab) const;
  engine::Node* recommendPanel() const { return recommend_.Get(); }
  engine::Node* recommendButton() const { return recommendButton_.Get(); }
  UIWrapContent* list() const { return list_.Get(); }
  engine::Label* titleLabel() const { return title_.Get(); }
  engine::Label* amountLabel() const { return amount_.Get(); }

  // Makes the window's tree on root in the game's look.
  static void Build(engine::Node& root);
  // Lets the window manager make window 2 from that tree.
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  // The creation steps: the foods per tab, the parts, the rows' and buttons' handlers.
  void Wire();
  void ShowRecipeTab();
  void RefreshRecommend();
  void ShowRecommend(const Entity_Food::Param* food, const RecipeData* recipe,
                     const BigNumber& cost, int levels);
  static int KitchenCount();
  // The first food of grade 0 of the tab: its picture heads the tab.
  const Entity_Food::Param* IsFoodTab(int tab) const;
  void PlaySparkle(engine::Node* button);

  bool wired_ = false;
  std::array<std::vector<const Entity_Food::Param*>, kTabCount> tabFoods_;
  int currentTab_ = 0;
  int kitchenCount_ = 0;
  const Entity_Food::Param* recommendFood_ = nullptr;
  BigNumber materialAmount_;

  engine::Handle<UI_Tabs> tabs_;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<engine::Node> recommend_;
  engine::Handle<engine::Node> recommendButton_;
  engine::Handle<engine::Label> title_;
  engine::Handle<engine::Label> amount_;
  engine::Handle<engine::Node> headerIcons_;
};

}  // namespace game
