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
// The one rigged model every cat shares (its bones are listed below).
inline constexpr std::string_view kCatTemplate = "stage/cat";
inline constexpr std::string_view kShadowTemplate = "stage/shadow";
// What a cat carries to the kitchen. Its first child plays these clips: still at the workplace,
// swaying on the cat's back, tipping over at the kitchen.
inline constexpr std::string_view kCarrierTemplate = "stage/carrier";
inline constexpr const char* kCarrierRestClip = "carrier_rest";
inline constexpr const char* kCarrierCarryClip = "carrier_carry";
inline constexpr const char* kCarrierPourClip = "carrier_pour";
// Index 0 for ingredient workplaces (a waving banner), 1 for kitchens and rest places (a sign).
inline constexpr std::array<std::string_view, 2> kFlagTemplates = {"stage/flag_0", "stage/flag_1"};
// One copy under every workplace, at its origin.
inline constexpr std::string_view kWorkBaseTemplate = "stage/work_base";
inline constexpr std::string_view kGoodsTemplate = "stage/goods";
inline constexpr std::string_view kGridMarkerTemplate = "stage/grid_marker";
inline constexpr std::string_view kUpgradeEffectTemplate = "stage/upgrade_effect";
// A few dust puffs where a walking cat sets a paw down; one for the whole stage.
inline constexpr std::string_view kFootStepTemplate = "stage/footstep";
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
// A build preview hides these two: the work effect and the night lamp and ready mark.
inline constexpr std::array<std::string_view, 2> kPreviewHiddenChildren = {kEffect, kMarker};
// Named points of a workplace template.
inline constexpr std::string_view kBodyPoint = "BodyPoint";  // where the cat stands to work
inline constexpr std::string_view kSeat = "Seat";            // where a resting cat sits or lies
inline constexpr std::string_view kTool = "Tool";            // the tool a working cat holds

// ---- the cat model (stage/cat) ----
// Child 0 of the root is the armature (the shadow follows it), child 1 carries the skinned body.
// From the root, child 0, 0, 0, 2 is the upper spine (Spine1), and from there child 0, 0, 0 the
// neck. The spine bones run from the belly forward: Spine2 under the belly (a flying vehicle rides
// there), Spine1 at the shoulders (scarf, backpack), Spine0 at the chest (bow tie).
// Bones found by name anywhere under the root:
inline constexpr std::string_view kCatHead = "Head";  // children 1, 2: the ears; 3: the cheek
inline constexpr std::string_view kCatNeck = "Neck";
inline constexpr std::string_view kCatTail = "Tail";
inline constexpr std::array<std::string_view, 3> kCatSpines = {"Spine0", "Spine1", "Spine2"};
inline constexpr std::string_view kCatToolBone = "ToolBone";    // the paw that takes tools
inline constexpr std::string_view kCatItemBone = "ItemBone";    // holds the worked item
inline constexpr std::string_view kCatCarryBone = "CarryBone";  // holds the goods carried
inline constexpr std::string_view kCatMouth = "Mouth";          // where a fed fish goes
// The eyes: a renderer of its own under the head, whose material shows the face textures.
inline constexpr std::string_view kCatFace = "Face";
// Worn things: "<prefix><resName>" of the equipment sheet.
inline constexpr std::string_view kHatPrefix = "equip/hat/";
inline constexpr std::string_view kAccessoryPrefix = "equip/accessory/";
// Textures under assets/textures/: the body of each cat type by its resName, skins by theirs, the
// open eyes of each eye colour and the shared faces (1 closed eyes, 2 the third face).
inline constexpr std::string_view kCatBodyTextures = "cats/";
inline constexpr std::string_view kSkinTextures = "skins/";
inline constexpr std::string_view kEyeTextures = "eyes/eye_";    // eye_<eyeColor>.png
inline constexpr std::string_view kFaceTextures = "eyes/face_";  // face_1.png, face_2.png

// ---- children of the flag templates ----
// The mesh whose texture shows the level.
inline constexpr std::string_view kFlagCloth = "Cloth";

}  // namespace game::stage_art
