/*
 * Holds a fixed table that pairs a window id with its component name, layer, open effect, blur
 * flag and template path. UIWindowTable hands out a view of the whole table for callers that walk
 * it, and FindWindowEntry scans the same rows for one id. Nothing here changes at run time, so the
 * view and the row pointers stay valid for the whole run and need no release.
 */
#include "game/shell/UIWindowTable.h"

#include <array>

namespace game {
namespace {

// Short names keep each row of the table on one line; they stand for the layer and the open
// effect.
constexpr UILayer S = UILayer::Screen;
constexpr UILayer P = UILayer::Popup;
constexpr UIOpenEffect Pop = UIOpenEffect::Scale;
constexpr UIOpenEffect Now = UIOpenEffect::None;

// The values in a row follow the field order of UIWindowEntry: id, component, layer, effect, blur,
// path. The array takes its size from the rows, so a new window needs only a new row. Tracking is
// the one row with blur off.
constexpr std::array kWindows = {
    UIWindowEntry{UIId::UnitInfo, "UI_UnitInfo", S, Now, true, "ui/windows/unit_info"},
    UIWindowEntry{UIId::Food, "UI_Food", S, Pop, true, "ui/windows/food"},
    UIWindowEntry{UIId::Build, "UI_Build", S, Pop, true, "ui/windows/build"},
    UIWindowEntry{UIId::EquipInven, "UI_EquipInven", S, Pop, true, "ui/windows/equip_inven"},
    UIWindowEntry{UIId::Upgrade, "UI_Upgrade", S, Pop, true, "ui/windows/upgrade"},
    UIWindowEntry{UIId::Units, "UI_Units", S, Now, true, "ui/windows/units"},
    UIWindowEntry{UIId::FishInven, "UI_FishInven", S, Pop, true, "ui/windows/fish_inven"},
    UIWindowEntry{UIId::Quest, "UI_Quest", S, Pop, true, "ui/windows/quest"},
    UIWindowEntry{UIId::FunctionInfo, "UI_FunctionInfo", S, Pop, true, "ui/windows/function_info"},
    UIWindowEntry{UIId::HeartInfo, "UI_HeartInfo", P, Pop, true, "ui/windows/heart_info"},
    UIWindowEntry{UIId::PopItem, "UI_PopItem", P, Pop, true, "ui/windows/pop_item"},
    UIWindowEntry{UIId::ShowCat, "UI_ShowCat", S, Now, true, "ui/windows/show_cat"},
    UIWindowEntry{UIId::SpecialOrder, "UI_SpecialOrder", S, Pop, true, "ui/windows/special_order"},
    UIWindowEntry{UIId::UnitBuff, "UI_UnitBuff", S, Pop, true, "ui/windows/unit_buff"},
    UIWindowEntry{UIId::SkillInfo, "UI_SkillInfo", P, Pop, true, "ui/windows/skill_info"},
    UIWindowEntry{UIId::BuffInfo, "UI_BuffInfo", S, Pop, true, "ui/windows/buff_info"},
    UIWindowEntry{UIId::Frog, "UI_Frog", S, Pop, true, "ui/windows/frog"},
    UIWindowEntry{UIId::Tracking, "UI_Tracking", S, Now, false, "ui/windows/tracking"},
    UIWindowEntry{UIId::UnitsEquip, "UI_UnitsEquip", S, Now, true, "ui/windows/units_equip"},
    UIWindowEntry{UIId::OfflineGold, "UI_OfflineGold", S, Pop, true, "ui/windows/offline_gold"},
    UIWindowEntry{UIId::Collection, "UI_Collection", S, Pop, true, "ui/windows/collection"},
    UIWindowEntry{UIId::MiniPopup, "UI_MiniPopup", P, Pop, true, "ui/windows/mini_popup"},
    UIWindowEntry{UIId::PurchaseConfirm, "UI_PurchaseConfirm", P, Pop, true,
                  "ui/windows/purchase_confirm"},
    UIWindowEntry{UIId::Notice, "UI_Notice", S, Pop, true, "ui/windows/notice"},
    UIWindowEntry{UIId::Fishing, "UI_Fishing", S, Now, true, "ui/windows/fishing"},
    UIWindowEntry{UIId::Crane, "UI_Crane", S, Now, true, "ui/windows/crane"},
    UIWindowEntry{UIId::Option, "UI_Option", S, Pop, true, "ui/windows/option"},
    UIWindowEntry{UIId::Mail, "UI_Mail", S, Pop, true, "ui/windows/mail"},
    UIWindowEntry{UIId::Capture, "UI_Capture", S, Now, true, "ui/windows/capture"},
    UIWindowEntry{UIId::Gacha, "UI_Gacha", S, Pop, true, "ui/windows/gacha"},
    UIWindowEntry{UIId::Shop, "UI_Shop", S, Pop, true, "ui/windows/shop"},
    UIWindowEntry{UIId::Quit, "UI_Quit", S, Pop, true, "ui/windows/quit"},
    UIWindowEntry{UIId::EventBeginner, "UI_EventBeginner", S, Pop, true,
                  "ui/windows/event_beginner"},
};

}  // namespace

std::span<const UIWindowEntry> UIWindowTable() { return kWindows; }

// Compares rows from the top and returns the first match, so an id listed twice would give its
// upper row. UIId::Food, for example, fails on the UnitInfo row and matches the next one, a
// screen-layer window with the scale effect.
const UIWindowEntry* FindWindowEntry(UIId id) {
  for (const UIWindowEntry& window : kWindows) {
    if (window.id == id) return &window;
  }
  // Callers must check for null before they read the row.
  return nullptr;
}

}  // namespace game
