#include "game/shell/UIWindowTable.h"

#include <array>

namespace game {
namespace {

constexpr UILayer S = UILayer::Screen;
constexpr UILayer P = UILayer::Popup;
constexpr UIOpenEffect Pop = UIOpenEffect::Scale;
constexpr UIOpenEffect Now = UIOpenEffect::None;

constexpr std::array kWindows = {
    UIWindowSpec{UIId::UnitInfo, "UI_UnitInfo", S, Now, true, "ui/windows/unit_info"},
    UIWindowSpec{UIId::Food, "UI_Food", S, Pop, true, "ui/windows/food"},
    UIWindowSpec{UIId::Build, "UI_Build", S, Pop, true, "ui/windows/build"},
    UIWindowSpec{UIId::EquipInven, "UI_EquipInven", S, Pop, true, "ui/windows/equip_inven"},
    UIWindowSpec{UIId::Upgrade, "UI_Upgrade", S, Pop, true, "ui/windows/upgrade"},
    UIWindowSpec{UIId::Units, "UI_Units", S, Now, true, "ui/windows/units"},
    UIWindowSpec{UIId::FishInven, "UI_FishInven", S, Pop, true, "ui/windows/fish_inven"},
    UIWindowSpec{UIId::Quest, "UI_Quest", S, Pop, true, "ui/windows/quest"},
    UIWindowSpec{UIId::FunctionInfo, "UI_FunctionInfo", S, Pop, true, "ui/windows/function_info"},
    UIWindowSpec{UIId::HeartInfo, "UI_HeartInfo", P, Pop, true, "ui/windows/heart_info"},
    UIWindowSpec{UIId::PopItem, "UI_PopItem", P, Pop, true, "ui/windows/pop_item"},
    UIWindowSpec{UIId::ShowCat, "UI_ShowCat", S, Now, true, "ui/windows/show_cat"},
    UIWindowSpec{UIId::SpecialOrder, "UI_SpecialOrder", S, Pop, true, "ui/windows/special_order"},
    UIWindowSpec{UIId::UnitBuff, "UI_UnitBuff", S, Pop, true, "ui/windows/unit_buff"},
    UIWindowSpec{UIId::SkillInfo, "UI_SkillInfo", P, Pop, true, "ui/windows/skill_info"},
    UIWindowSpec{UIId::BuffInfo, "UI_BuffInfo", S, Pop, true, "ui/windows/buff_info"},
    UIWindowSpec{UIId::Frog, "UI_Frog", S, Pop, true, "ui/windows/frog"},
    UIWindowSpec{UIId::Tracking, "UI_Tracking", S, Now, false, "ui/windows/tracking"},
    UIWindowSpec{UIId::UnitsEquip, "UI_UnitsEquip", S, Now, true, "ui/windows/units_equip"},
    UIWindowSpec{UIId::OfflineGold, "UI_OfflineGold", S, Pop, true, "ui/windows/offline_gold"},
    UIWindowSpec{UIId::Collection, "UI_Collection", S, Pop, true, "ui/windows/collection"},
    UIWindowSpec{UIId::MiniPopup, "UI_MiniPopup", P, Pop, true, "ui/windows/mini_popup"},
    UIWindowSpec{UIId::PurchaseConfirm, "UI_PurchaseConfirm", P, Pop, true,
                 "ui/windows/purchase_confirm"},
    UIWindowSpec{UIId::Notice, "UI_Notice", S, Pop, true, "ui/windows/notice"},
    UIWindowSpec{UIId::Fishing, "UI_Fishing", S, Now, true, "ui/windows/fishing"},
    UIWindowSpec{UIId::Crane, "UI_Crane", S, Now, true, "ui/windows/crane"},
    UIWindowSpec{UIId::Option, "UI_Option", S, Pop, true, "ui/windows/option"},
    UIWindowSpec{UIId::Mail, "UI_Mail", S, Pop, true, "ui/windows/mail"},
    UIWindowSpec{UIId::Capture, "UI_Capture", S, Now, true, "ui/windows/capture"},
    UIWindowSpec{UIId::Gacha, "UI_Gacha", S, Pop, true, "ui/windows/gacha"},
    UIWindowSpec{UIId::Shop, "UI_Shop", S, Pop, true, "ui/windows/shop"},
    UIWindowSpec{UIId::Quit, "UI_Quit", S, Pop, true, "ui/windows/quit"},
    UIWindowSpec{UIId::EventBeginner, "UI_EventBeginner", S, Pop, true,
                 "ui/windows/event_beginner"},
};

}  // namespace

std::span<const UIWindowSpec> UIWindowTable() { return kWindows; }

const UIWindowSpec* FindWindowSpec(UIId id) {
  for (const UIWindowSpec& spec : kWindows) {
    if (spec.id == id) return &spec;
  }
  return nullptr;
}

}  // namespace game
