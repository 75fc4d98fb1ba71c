/*
 * Shows the player record's mails in a scrolling list with a fixed set of eight rows, however many
 * mails there are. Build lays out the node tree, Wire hooks the buttons and the list's fill
 * callback to it once, ShowUI sets the list's length from the record, and SetItemData writes one
 * mail into one row. Claims go through TakeOne, which judges success by whether the mail has left
 * the record, and end in ShowUI, so the positions stored on the claim buttons follow the changed
 * list. Row parts are found by child position, so BuildRow's creation order and RowPart must stay
 * in step.
 */
#include "game/screens/economy/UI_Mail.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "services/clock/DeviceClock.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr Vec2 kListView{940.0f, 960.0f};
constexpr float kListY = -100.0f;
constexpr float kToastHeight = -560.0f;
constexpr const char* kContentPath = "List/Content";
constexpr const char* kEmptyName = "Empty";
constexpr const char* kClaimAllPath = "Panel/ClaimAll";
// Lives in days, used by DaysLeft: the week applies to PackageDay mails, the three days to every
// other kind except ShopGoods, which has no end.
constexpr double kWeekLongDays = 7.0;
constexpr double kDefaultLifeDays = 3.0;

engine::Localization& Texts() { return engine::Localization::Instance(); }

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }

// The atlas a reward's picture lives in.
const char* AtlasOf(RewardAtlas atlas) {
  switch (atlas) {
    case RewardAtlas::Furniture:
      return "furniture";
    case RewardAtlas::Equip:
      return "equipment";
    default:
      return window_parts::kAtlas;
  }
}

using namespace window_parts;

// The texts start empty because a row belongs to no fixed mail; SetItemData writes them whenever
// the list hands the row an index.
void BuildRow(Node& content, int i) {
  Node& row = Place(content, ("Row" + std::to_string(i)).c_str(), {0.0f, 0.0f});
  auto& hit = row.AddComponent<engine::Widget>();
  // 920 by 138: with rows 150 apart this leaves 12 units between two neighbours.
  hit.SetSize({kListView.x - 20.0f, UI_Mail::kRowHeight - 12.0f});
  hit.SetReceivesPointer(true);  // a drag on a row scrolls the list

  // Children by position: kind, title, reward icon, amount, lifetime, claim button; the frame
  // comes last so the positions stay those of the row's parts.
  Label& kind = Text(row, "Kind", "", {-130.0f, 38.0f}, {360.0f, 36.0f}, 28, 3);
  kind.SetAlignment(engine::TextAlign::Left);
  kind.SetTextColor(GameManager::disableFontColor);
  Label& title = Text(row, "Title", "", {-90.0f, -4.0f}, {440.0f, 46.0f}, 36, 3);
  title.SetAlignment(engine::TextAlign::Left);
  Picture(row, "Icon", "icon_gift", {-380.0f, 10.0f}, {96.0f, 96.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& amount = Text(row, "Amount", "", {-380.0f, -48.0f}, {150.0f, 36.0f}, 30, 4);
  amount.SetTextColor(kWhite);
  amount.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  Label& life = Text(row, "Lifetime", "", {-90.0f, -46.0f}, {440.0f, 34.0f}, 28, 3);
  life.SetAlignment(engine::TextAlign::Left);
  life.SetTextColor(GameManager::activeFontEfColor);
  UiSprite& claim = Picture(row, "Claim", "btn_green", {330.0f, 0.0f}, {220.0f, 110.0f}, 3);
  claim.SetReceivesPointer(true);
  claim.node().AddComponent<UIButton>();
  // Carries the position of the mail shown in the row; GetMail reads it back from the button
  // pressed last.
  claim.node().AddComponent<ButtonHelper>();
  // SetItemData takes the caption from child 0 of the claim button, so nothing may be added under
  // the button before the lettering.
  Lettering(claim.node(), "", {190.0f, 80.0f}, 36, kGreenOutline, 4);
  Picture(row, "Frame", "panel_inner", {0.0f, 0.0f}, hit.size(), 2);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_Mail::Build(Node& root) {
  WindowRoot(root);
  // Below the title bar, which the HUD draws at the window's title height.
  Node& panel =
      Picture(root, "Panel", "panel_cream", {0.0f, -160.0f}, {1000.0f, 1240.0f}, 1).node();
  panel.GetComponent<UiSprite>()->SetReceivesPointer(true);
  ScreenFrame::AddCloseButton(panel, {450.0f, 590.0f}, 4);
  UiSprite& all = Picture(panel, "ClaimAll", "btn_blue", {0.0f, -540.0f}, {380.0f, 120.0f}, 3);
  all.SetReceivesPointer(true);
  all.node().AddComponent<UIButton>();
  Lettering(all.node(), UI_Mail::kClaimAllKey, {330.0f, 80.0f}, 42, kTitleOutline, 4);

  Node& view = Place(root, "List", {0.0f, kListY});
  auto& clip = view.AddComponent<engine::Panel>();
  clip.SetSize(kListView);
  clip.SetClipping(true);
  // The rows leave gaps between them, so the view takes the pointer as well.
  clip.SetReceivesPointer(true);
  view.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Vertical);
  Node& content = Place(view, "Content", {0.0f, 0.0f});
  for (int i = 0; i < kRowCount; ++i) BuildRow(content, i);
  // The wrapping step must equal the row height that BuildRow sizes its hit areas from, or rows
  // would overlap or drift apart.
  content.AddComponent<UIWrapContent>().itemSize = static_cast<int>(kRowHeight);

  Node& empty = Place(root, kEmptyName, {0.0f, 0.0f});
  Picture(empty, "Icon", "icon_mail", {0.0f, -60.0f}, {200.0f, 200.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& hint = Text(empty, "Text", UI_Mail::kEmptyKey, {0.0f, -210.0f}, {800.0f, 60.0f}, 40, 3);
  hint.SetTextColor(GameManager::disableFontColor);
  // Hidden until ShowUI finds the record without mails.
  empty.SetActive(false);

  // Added last: Awake runs Wire, which looks its nodes up by path and does so only once, so the
  // whole tree has to stand before the component arrives.
  root.AddComponent<UI_Mail>();
}

void UI_Mail::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Mail, Build); }

Node* UI_Mail::emptyHint() const { return node().FindChild(kEmptyName); }
Node* UI_Mail::claimAllButton() const { return node().Find(kClaimAllPath); }

// Awake, OnStartUI and ShowUI all call this, and the first call does the work. Without the flag
// each further call would add the handlers again, and one tap would run GetMail several times.
void UI_Mail::Wire() {
  if (wired_) return;
  wired_ = true;
  if (Node* content = node().Find(kContentPath)) {
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      Node* claim = content->GetChild(i)->GetChild(Claim);
      auto* button = claim ? claim->GetComponent<engine::Button>() : nullptr;
      // All rows share one handler that knows nothing of its row, since a row shows different
      // mails as the list scrolls; the ButtonHelper id tells which mail is meant.
      if (button) button->onClick.Add([this] { GetMail(); });
    }
    list_ = content->GetComponent<UIWrapContent>();
  }
  if (UIWrapContent* list = list_.Get()) {
    // Set before InitScroll, so the callback is already there when the list starts to prepare its
    // rows.
    list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
      SetItemData(row, wrapIndex, dataIndex);
    };
    list->InitScroll();
  } else {
    engine::LogError(DebugName(),
                     ": the mail list is missing; build the window with UI_Mail::Build");
  }
  if (Node* all = claimAllButton()) {
    if (auto* button = all->GetComponent<engine::Button>())
      button->onClick.Add([this] { GetMailAll(); });
  }
  ScreenFrame::WireCloseButton(node(), UIId::Mail);
}

// ---- showing ----------------------------------------------------------------------------------

void UI_Mail::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  ShowUI();
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, kTitleHeight);
}

// The title bar belongs to the HUD, not to this window's nodes, so it does not go away with them.
void UI_Mail::OnCloseUI() { ScreenFrame::HideTitle(); }

// Runs on opening and again after every claim. The hint and the claim-all button are opposites:
// with 0 mails only the hint shows, with 1 or more only the button.
void UI_Mail::ShowUI() {
  Wire();
  const int count = static_cast<int>(DataManager::Instance().Data().mails.size());
  if (Node* empty = emptyHint()) empty->SetActive(count == 0);
  if (Node* all = claimAllButton()) all->SetActive(count > 0);
  if (UIWrapContent* list = list_.Get()) {
    list->SetMaxIndex(count);
    list->StartScroll(false, 0);
  }
}

int UI_Mail::DaysLeft(const MailData& mail) {
  if (mail.kind == MailKind::ShopGoods) return -1;
  const services::DateTime end =
      mail.time.AddDays(mail.kind == MailKind::PackageDay ? kWeekLongDays : kDefaultLifeDays);
  const double days = (end - services::DeviceClock::Current().Now()).TotalDays();
  // A mail past its end waits for the daily expiry; it shows no time left, not a negative one.
  return days <= 0.0 ? 0 : static_cast<int>(std::trunc(days));
}

void UI_Mail::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  const MailList& mails = DataManager::Instance().Data().mails;
  // There can be more rows than mails: with 3 mails, a row given index 3 is hidden. An empty entry
  // in the list hides its row in the same way.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(mails.size()) ||
      !mails[static_cast<std::size_t>(dataIndex)]) {
    row.SetActive(false);
    return;
  }
  // Rows are reused, so whatever an earlier mail left must be overwritten. That is why the row is
  // switched on again here and both branches below set the icon and the amount.
  row.SetActive(true);
  const MailData& mail = *mails[static_cast<std::size_t>(dataIndex)];
  if (Label* kind = LabelOf(row.GetChild(Kind)))
    kind->SetText(Texts().Get(kKindKeyPrefix + std::to_string(mail.kind)));
  if (Label* life = LabelOf(row.GetChild(Lifetime))) {
    const int days = DaysLeft(mail);
    life->SetText(days < 0 ? std::string() : Texts().Format(kDaysKey, days));
  }
  if (Label* title = LabelOf(row.GetChild(Title))) title->SetText(mail.text);

  const int type = mail.rewardType;
  Node* iconNode = row.GetChild(Icon);
  Label* amount = LabelOf(row.GetChild(Amount));
  if (iconNode) iconNode->SetActive(true);
  if (type == 0) {
    // A letter without a reward: the mailbox's own picture, nothing to count.
    if (auto* sprite = iconNode ? iconNode->GetComponent<UiSprite>() : nullptr)
      sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(kAtlas, "icon_mail"));
    if (amount) amount->SetText({});
  } else {
    const RewardIcon icon = DataManager::Instance().Reward().GetRewardIcon(type, mail.rewardValue);
    if (auto* sprite = iconNode ? iconNode->GetComponent<UiSprite>() : nullptr) {
      // A reward without a picture name gets the gift picture from the windows' atlas; otherwise
      // the reward's atlas kind decides where the name is looked up.
      sprite->SetSprite(
          icon.sprite.empty()
              ? &engine::AtlasLibrary::Instance().FindSprite(kAtlas, "icon_gift")
              : &engine::AtlasLibrary::Instance().FindSprite(AtlasOf(icon.atlas), icon.sprite));
    }
    if (amount) {
      // A mail whose own amount is zero shows the amount text that came with the reward's icon.
      amount->SetText(mail.amount.IsZero() ? icon.amount
                                           : NumberText::GetStringNumber(mail.amount, 0));
    }
  }
  if (Node* claim = row.GetChild(Claim)) {
    // Must be rewritten on every fill, as positions shift: once mail 0 of 3 is claimed, the former
    // mail 1 sits at 0.
    if (auto* helper = claim->GetComponent<ButtonHelper>()) helper->id = dataIndex;
    if (Label* caption = LabelOf(claim->GetChild(0)))
      caption->SetText(Texts().Get(type != 0 ? kClaimKey : kConfirmKey));
  }
}

// ---- claiming ---------------------------------------------------------------------------------

bool UI_Mail::TakeOne(MailData& mail) {
  DataManager& data = DataManager::Instance();
  // A reference to the live list, not a copy, so the search below sees what TakeMail changed. It
  // compares addresses, so two mails with equal contents stay distinct. The caller must hold the
  // mail's shared pointer through the call, because leaving the list could otherwise destroy it.
  const MailList& mails = data.Data().mails;
  data.Mail().TakeMail(mail);
  // A refused reward that may fit later leaves its mail where it was.
  return std::none_of(mails.begin(), mails.end(),
                      [&mail](const auto& entry) { return entry.get() == &mail; });
}

void UI_Mail::TellNotNow() {
  // Without a HUD the refusal passes silently; the mail is still kept.
  if (UI_Stage* hud = UI_Stage::Instance())
    hud->ShowMsg(Texts().Get(kNotNowKey), 0, static_cast<int>(kToastHeight));
}

void UI_Mail::GetMail() {
  ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!pressed) return;
  const MailList& mails = DataManager::Instance().Data().mails;
  const int position = pressed->id;
  // The id dates from the row's last fill, so it is checked against the list as it is now.
  if (position < 0 || position >= static_cast<int>(mails.size())) return;
  // Held, so the grant may move the list without taking the mail away under the claim.
  const std::shared_ptr<MailData> mail = mails[static_cast<std::size_t>(position)];
  if (mail && !TakeOne(*mail)) TellNotNow();
  // Also after a refusal, as TakeMail may have changed the list anyway.
  ShowUI();
}

void UI_Mail::GetMailAll() {
  // The mails of this moment, in order: mails a grant adds wait for the next claim.
  const MailList taken = DataManager::Instance().Data().mails;
  // With mails A, B and C where B is refused, A is gone, B stays and C is not tried. The copied
  // list shares ownership of its mails, so each outlives its own removal from the record.
  for (const std::shared_ptr<MailData>& mail : taken) {
    if (!mail) continue;
    if (!TakeOne(*mail)) {
      TellNotNow();
      break;
    }
  }
  ShowUI();
}

}  // namespace game
