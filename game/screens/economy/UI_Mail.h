#pragma once
// The mailbox (window 51): the mails waiting in the player record, each with its reward, its
// title and the days it has left, claimed one by one or all at once. A reward that does not fit
// now (a full fish inventory or box slot, a balance that would go negative) is not paid and its
// mail stays for later.
#include <vector>

#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UIWrapContent;
struct MailData;

class UI_Mail : public UIWindow {
 public:
  static constexpr const char* kTitleKey = "mail_title";
  static constexpr const char* kSubtitleKey = "mail_subtitle";
  static constexpr const char* kKindKeyPrefix = "mail_kind_";  // + the decimal kind
  static constexpr const char* kDaysKey = "mail_days_left";    // {0}: whole days
  static constexpr const char* kClaimKey = "mail_claim";
  static constexpr const char* kConfirmKey = "mail_confirm";
  static constexpr const char* kClaimAllKey = "mail_claim_all";
  static constexpr const char* kEmptyKey = "mail_empty";
  static constexpr const char* kNotNowKey = "mail_not_now";
  static constexpr int kTitleHeight = 560;
  static constexpr int kRowCount = 8;
  static constexpr float kRowHeight = 150.0f;
  // Row children by position.
  enum RowPart { Kind = 0, Title, Icon, Amount, Lifetime, Claim };

  UI_Mail() = default;
  UI_Mail(const UI_Mail& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowUI();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  // A row's claim button: the pressed button's id is the mail's position.
  void GetMail();
  // Claims the mails in order, each once, and stops at the first whose reward does not fit now.
  void GetMailAll();

  // Whole days left of the mail's life, never below 0; -1 for a mail that never expires.
  static int DaysLeft(const MailData& mail);

  engine::Node* emptyHint() const;
  engine::Node* claimAllButton() const;
  UIWrapContent* list() const { return list_.Get(); }

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  // Takes one mail; false when its reward did not fit and the mail stayed.
  static bool TakeOne(MailData& mail);
  static void TellNotNow();

  bool wired_ = false;
  engine::Handle<UIWrapContent> list_;
};

}  // namespace game
