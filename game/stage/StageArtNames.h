#pragma once
// The names the stage code and the stage's template files (assets/templates/) agree on: where each
// template lives and what the children of a workplace template are called.
#include <array>
#include <string>
#include <string_view>

namespace game::stage_art {

// ---- templates of the stage ----
// A workplace's model: "work/work_<index>", one per row of the workplace sheet.
inline std::string WorkTemplatePath(int workIndex) {
  return "work/work_" + std::to_string(workIndex);
}
// Stands in for a cat until cats get their own model.
inline constexpr std::string_view kCatTemplate = "stage/cat";
inline constexpr std::string_view kShadowTemplate = "stage/shadow";
// What a cat carries to the kitchen; its first child sways while carried.
inline constexpr std::string_view kCarrierTemplate = "stage/carrier";
// Index 0 for ingredient workplaces (a waving banner), 1 for kitchens and rest places (a sign).
inline constexpr std::array<std::string_view, 2> kFlagTemplates = {"stage/flag_0", "stage/flag_1"};
// One copy under every workplace, at its origin.
inline constexpr std::string_view kWorkBaseTemplate = "stage/work_base";
inline constexpr std::string_view kGoodsTemplate = "stage/goods";
inline constexpr std::string_view kGridMarkerTemplate = "stage/grid_marker";
inline constexpr std::string_view kUpgradeEffectTemplate = "stage/upgrade_effect";
// The camera the level flags are drawn through; its first child is the level label.
inline constexpr std::string_view kFlagCameraTemplate = "stage/flag_camera";

// ---- children of a workplace template (each may be absent) ----
inline constexpr std::string_view kCarrierAnchor = "CarrierAnchor";
// Child 0 the night light, child 1 the ready-food mark, child 2 its sparkle.
inline constexpr std::string_view kMarker = "Marker";
inline constexpr std::string_view kFlagHolder = "FlagHolder";
// Its children are the worked item and its effects.
inline constexpr std::string_view kItemHolder = "ItemHolder";
// Carries the workplace's particle system.
inline constexpr std::string_view kEffect = "Effect";
// Named points of a workplace template.
inline constexpr std::string_view kBodyPoint = "BodyPoint";  // where the cat stands to work
inline constexpr std::string_view kSeat = "Seat";            // where a resting cat sits or lies
inline constexpr std::string_view kTool = "Tool";            // the tool a working cat holds

// ---- children of the flag templates ----
// The mesh whose texture shows the level.
inline constexpr std::string_view kFlagCloth = "Cloth";

}  // namespace game::stage_art
