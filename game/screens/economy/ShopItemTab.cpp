/*
 * Fills the shop's item tab from the shop sheet. The first show sorts the rows into sections and
 * makes one cell per row; this and later shows then run a refresh over the same cells. The refresh
 * has no list of its own: it finds each cell's row again through the id on its ButtonHelper, so a
 * cell without that id keeps the state it was built with. Held time boxes and the furniture of the
 * day come from the player's data, and a box is matched to an offer by the offer's length in
 * seconds.
 */
#include "game/screens/economy/ShopItemTab.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/text/NumberText.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/RewardIconView.h"
#include "game/screens/economy/UI_Shop.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/IconLayout.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

// These lookups accept null and pass it on, so calls can be chained through a cell whose parts may
// be absent, and the write at the end then does nothing.
Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }
Node* ChildOf(Node* node, std::size_t i) {
  return node && i < node->ChildCount() ? node->GetChild(i) : nullptr;
}
void SetText(Node* node, const std::string& text) {
  if (Label* label = LabelOf(node)) label->SetText(text);
}

// Multiplies the average income by the offer's length: an average of 5 and an offer of 3600
// seconds give 18000. Any reward type other than GoldIncome is counted as energy, so callers pass
// just the two income types.
std::string IncomeAmount(int rewardType, int seconds) {
  OfflineRules& offline = DataManager::Instance().Offline();
  const bool gold = rewardType == RewardType::GoldIncome;
  const BigNumber income = gold ? offline.GetAverageGoldIncome() : offline.GetAverageEnergyIncome();
  // The cell's picture says which money it is.
  return NumberText::GetStringNumber(income * static_cast<float>(seconds), 0);
}

}  // namespace

// Plain and income kinds share one run of ids per money, so Gold and GoldIncome at slot 2 both
// give FirstGoldBox + 2. An unknown kind or a slot outside the range gives 0, which stands for no
// box.
int ShopItemTab::GetItemOfferId(int kind, int slot) {
  if (slot < 0 || slot >= RewardType::TimeBoxSlots) return 0;
  if (kind == RewardType::Gold || kind == RewardType::GoldIncome)
    return RewardType::FirstGoldBox + slot;
  if (kind == RewardType::Energy || kind == RewardType::EnergyIncome)
    return RewardType::FirstEnergyBox + slot;
  return 0;
}

// Only the exact lengths of one, three and six hours have a box. A two-hour offer of 7200 seconds
// gives -1 and can be paid by its price alone.
int ShopItemTab::BoxSlotOf(int seconds) {
  switch (seconds) {
    case 3600:
      return 0;
    case 10800:
      return 1;
    case 21600:
      return 2;
    default:
      return -1;
  }
}

// Leaves one of the two labels active. The price's text is not written here, so a caller that
// passes no boxes has to fill it in itself.
void ShopItemTab::ShowOfferCost(Node& cost, int offerId, int boxes) {
  Node* price = ChildOf(&cost, kPrice);
  Node* box = ChildOf(&cost, kBoxLabel);
  if (boxes <= 0) {
    if (box) box->SetActive(false);
    if (price) price->SetActive(true);
    return;
  }
  if (box) {
    box->SetActive(true);
    UI_Shop::ShowMoneyText(LabelOf(box), NumberText::GetMoneyCost(offerId, boxes, nullptr),
                           offerId);
  }
  if (price) price->SetActive(false);
}

void ShopItemTab::ShowItemGoods() {
  Node* root = shop_.tabRoot(2);
  if (!root) return;
  root->SetActive(true);
  // An empty root is the sign that the tab has not been built yet. Refresh follows in both cases,
  // because Build leaves box counts and furniture pieces unset.
  if (root->ChildCount() == 0) Build(*root);
  Refresh(*root);
}

void ShopItemTab::Build(Node& root) {
  // Rows keep their sheet order within a section, and a row whose reward is none of the four
  // section types gets no cell.
  std::array<std::vector<const Entity_Shop::Param*>, kSectionCount> sections;
  for (const Entity_Shop::Param* row : shop_.tabRows(2)) {
    for (int s = 0; s < kSectionCount; ++s) {
      if (row->rewardType == kSectionRewards[s])
        sections[static_cast<std::size_t>(s)].push_back(row);
    }
  }
  RewardRules& rewards = DataManager::Instance().Reward();
  int y = 0;
  for (int s = 0; s < kSectionCount; ++s) {
    const auto& rows = sections[static_cast<std::size_t>(s)];
    const int c = static_cast<int>(rows.size());
    // An empty section is skipped before its title is made and before y moves, so it leaves no
    // gap.
    if (c == 0) continue;
    if (Node* title = shop_.Copy(shop_.sectionTitleTemplate(), root)) {
      title->transform().SetLocalPosition({0.0f, static_cast<float>(y), 0.0f});
      SetText(ChildOf(title, 0), rewards.GetRewardTitle(kSectionTitles[s], -1).title);
    }
    y += UI_Shop::rowGap;
    for (int d = 0; d < c; ++d) {
      const Entity_Shop::Param& row = *rows[static_cast<std::size_t>(d)];
      Node* cell = shop_.Copy(shop_.itemCellTemplate(), root);
      if (!cell) return;
      engine::Vec3 at = IconLayout::SetIconArrayPosX(c, d, static_cast<float>(kCellStep));
      // Half of kSectionStep (330) below the running y. With the step added after the cells, the
      // next section's title ends up 2 * rowGap - 330 away from this one.
      at.y = static_cast<float>(y - 165);
      cell->transform().SetLocalPosition(at);
      Node* icon = ChildOf(cell, kIcon);
      Node* amount = ChildOf(cell, kAmount);
      std::string atlas = "common";
      // The meaning of rewardIndex depends on the type: seconds for an income row, a number of
      // coins for a coin row.
      switch (int{row.rewardType}) {
        case RewardType::GoldIncome:
        case RewardType::EnergyIncome:
          SetText(ChildOf(cell, kFirstLabel), NumberText::GetTimeStringHour(row.rewardIndex));
          if (amount) amount->SetActive(true);
          SetText(amount, IncomeAmount(row.rewardType, row.rewardIndex));
          break;
        case RewardType::Coin:
          SetText(ChildOf(cell, kFirstLabel),
                  engine::Localization::Instance().Format(kCoinsKey, row.rewardIndex.Get()));
          SetText(amount, "");
          if (amount) amount->SetActive(false);
          break;
        default:  // furniture: the piece of the day is set at every show
          atlas = kFurnitureAtlas;
          SetText(ChildOf(cell, kFirstLabel), "");
          SetText(amount, "");
          if (amount) amount->SetActive(false);
          break;
      }
      // A furniture row's own name is no piece: the refresh below draws the piece of the day.
      if (row.rewardType != RewardType::Furniture)
        RewardIconView::SetSprite(SpriteOf(icon), atlas, row.resName.Get());
      // For a coin row this is the final price, since Refresh passes over that type.
      UI_Shop::ShowMoneyText(LabelOf(ChildOf(ChildOf(cell, kCost), kPrice)),
                             NumberText::GetMoneyCost(row.costType, row.cost, nullptr),
                             row.costType);
      shop_.MakeBuyButton(*cell, row.index);
    }
    y += UI_Shop::rowGap - kSectionStep;
  }
}

void ShopItemTab::Refresh(Node& root) {
  const GameData& data = DataManager::Instance().Data();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    Node& cell = *root.GetChild(i);
    const auto* helper = cell.GetComponent<ButtonHelper>();
    // Children without a button helper are not offers and are left alone.
    if (!helper) continue;
    const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(helper->id);
    if (!row) continue;
    const int type = row->rewardType;
    if (type == RewardType::GoldIncome || type == RewardType::EnergyIncome) {
      // A box pays the offer of its own size, as the purchase rule takes it: the cell is matched
      // to its box by the offer's duration, never by where it stands in the tab.
      const int slot = BoxSlotOf(row->rewardIndex);
      const bool gold = type == RewardType::GoldIncome;
      // The slot is tested first because -1 would index outside the box counts. Such an offer
      // counts as having no boxes and shows its price.
      const int boxes =
          slot < 0
              ? 0
              : int{(gold ? data.goldBoxes : data.energyBoxes)[static_cast<std::size_t>(slot)]};
      if (Node* cost = ChildOf(&cell, kCost)) {
        ShowOfferCost(*cost, GetItemOfferId(type, slot), boxes);
        if (boxes <= 0)
          UI_Shop::ShowMoneyText(LabelOf(ChildOf(cost, kPrice)),
                                 NumberText::GetMoneyCost(row->costType, row->cost, nullptr),
                                 row->costType);
      }
      // The average income can change between shows, so the amount written by Build is worked out
      // again.
      SetText(ChildOf(&cell, kAmount), IncomeAmount(type, row->rewardIndex));
    } else if (type == RewardType::Furniture) {
      RefreshFurniture(cell, *row);
    }
  }
}

void ShopItemTab::RefreshFurniture(Node& cell, const Entity_Shop::Param& row) {
  const GameData& data = DataManager::Instance().Data();
  // The cell shows the offer it sells: the one at its row's slot.
  const int slot = row.slotIndex;
  const bool known = slot >= 0 && slot < static_cast<int>(data.dailyFurniture.size());
  // The sign carries the sale: 12 is piece 12 on offer, while -12 is the same piece already sold.
  // The lookup therefore takes the absolute value, and a slot outside the list becomes 0 without
  // any lookup.
  const int value = known ? int{data.dailyFurniture[static_cast<std::size_t>(slot)]} : 0;
  const Entity_Furniture::Param* piece =
      known ? AssetManager::Instance().Find<Entity_Furniture>(std::abs(value)) : nullptr;
  // An offer that names no piece cannot be sold: it shows as sold out, with no picture.
  const bool soldOut = !piece || value < 0;
  UiSprite* icon = SpriteOf(ChildOf(&cell, kIcon));
  if (icon) {
    // A sold piece keeps its picture in grey, while an offer without a piece hides the picture,
    // which also covers one left from an earlier show.
    icon->SetEnabled(piece != nullptr);
    if (piece) RewardIconView::SetSprite(icon, kFurnitureAtlas, piece->resName.Get());
    icon->SetGreyscale(soldOut);
  }
  SetText(ChildOf(&cell, kFirstLabel),
          piece ? DataManager::Instance()
                      .Reward()
                      .GetRewardTitle(RewardType::Furniture, piece->index)
                      .title
                : std::string());
  Node* cost = ChildOf(&cell, kCost);
  Node* price = ChildOf(cost, kPrice);
  UI_Shop::ShowMoneyText(
      LabelOf(price), piece ? NumberText::GetMoneyCost(CostType::Coin, piece->cost, nullptr) : "",
      piece && !(value < 0) ? CostType::Coin : 0);
  // Price and sold-out mark are switched as opposites at every show, so a cell sold yesterday
  // returns to its price when a new piece arrives.
  if (price) price->SetActive(!soldOut);
  if (Node* mark = ChildOf(cost, kSoldOut)) mark->SetActive(soldOut);
  if (Node* box = ChildOf(cost, kBoxLabel)) box->SetActive(false);
  ScreenFrame::ShowPriceLook(SpriteOf(cost), nullptr, !soldOut);
}

}  // namespace game
