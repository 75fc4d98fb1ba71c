/*
 * Carries a workplace from choice to finished building. ReadyAddWork shows the free cells, a
 * preview and the confirm and cancel buttons; RefreshTempWork moves the preview; Confirm builds
 * through AddWork, and both Confirm and Cancel close through EndPlacement. placing_ tells whether
 * a placement is open, and placement_ numbers them so that buttons act only on their own. AddWork
 * checks the cell, takes payment, writes the record and only then loads and shows the workplace.
 * CheckBuildWork stands apart: it changes nothing and works out which workplace to suggest next.
 */
#include "game/stage/BuildPlacement.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/ports/Ports.h"
#include "game/ports/StageHud.h"
#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIEffects.h"
#include "game/stage/CatClips.h"
#include "game/stage/Control.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/Spawn.h"
#include "game/stage/StageArtNames.h"

namespace game {
namespace {

// What building one of these indexes brings along, besides its message.
enum class FollowUp { None, GuideOn, SpecialOrder };
struct BuildMessage {
  int workIndex;
  FollowUp followUp;
};
// Workplaces not listed here are built without a message or follow-up.
constexpr std::array<BuildMessage, 7> kBuildMessages = {{
    {2, FollowUp::GuideOn},
    {FixedWork::FreeTreasure, FollowUp::None},
    {FixedWork::BoluJar, FollowUp::None},
    {FixedWork::SpecialOrderStand, FollowUp::SpecialOrder},
    {FixedWork::Fishing, FollowUp::None},
    {FixedWork::Balloon, FollowUp::None},
    {FixedWork::ClawMachine, FollowUp::None},
}};

// Messages float one unit over the new workplace.
constexpr float kMessageHeight = 1.0f;

void ResetScale(engine::Node& node) { node.transform().SetLocalScale(engine::Vec3(1.0f)); }

}  // namespace

BuildPlacement::BuildPlacement(Spawn& stage) : stage_(stage) {}

BuildPlacement::~BuildPlacement() = default;

// ---- the grid ----

std::vector<GridCell> BuildPlacement::ShowGridOn() {
  TransformPool& pool = stage_.GridPool();
  // Markers from an earlier call go back first, so the grid can be shown again without leaving old
  // ones behind.
  pool.ReturnAllToPool();
  std::vector<GridCell> free;
  for (const GridCell& cell : DataManager::Instance().Work().GetBuildCells()) {
    if (stage_.FindWork(cell)) continue;
    // The cell counts as free even when the pool has no marker left for it.
    free.push_back(cell);
    if (engine::Node* marker = pool.GetFromPool()) {
      marker->transform().SetPosition(FieldGrid::CellToWorld(cell, kGridMarkerHeight));
    }
  }
  return free;
}

void BuildPlacement::ShowGridOff() { stage_.GridPool().ReturnAllToPool(); }

// ---- placing ----

void BuildPlacement::ReadyAddWork(const Entity_Work::Param& row) {
  // The interface cannot start a second placement; if something does, the first one closes.
  if (placing_) CancelBuild();
  const int workIndex = row.index;
  const std::vector<GridCell> free = ShowGridOn();
  if (free.empty()) {
    engine::LogWarning("Build: no free cell for workplace ", workIndex,
                       "; the map must grow before it can be placed");
    ShowGridOff();
    return;
  }
  engine::Node* preview = stage_.LoadWorkPrefab(workIndex, nullptr);
  if (!preview) {
    // The loader has said which template is missing.
    ShowGridOff();
    return;
  }
  // Each map level starts the preview at the other end of the field than the last.
  const bool oddLevel = DataManager::Instance().Work().GetMapLevel() % 2 != 0;
  // An odd map level takes the first free cell and an even one the last; the list is known not to
  // be empty here.
  pendingCell_ = oddLevel ? free.front() : free.back();
  const engine::Vec3 at = FieldGrid::CellToWorld(pendingCell_);

  // The rig frames the world's origin, so the cell's position is the camera's offset.
  if (Control* control = Control::Find()) {
    control->SetTargetCamPos(at);
    control->SetBuildMode(true);
  }

  // The preview is a full copy of the workplace, so its sound and some of its parts are switched
  // off until the real one is built.
  if (auto* sound = preview->GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
  for (const std::string_view name : stage_art::kPreviewHiddenChildren) {
    if (engine::Node* child = preview->FindInTree(name)) child->SetActive(false);
  }
  preview->transform().SetPosition(at);
  preview_ = preview;
  placingIndex_ = workIndex;
  placing_ = true;
  // The buttons below carry this number. If those of placement 3 are pressed while 4 is open,
  // Confirm and Cancel see the mismatch and return.
  const int placement = ++placement_;

  StageHud& hud = Ports::Hud();
  hud.MainUIOff(true, true);
  // The buttons may outlive the stage in the interface: they find it again when pressed.
  const engine::Handle<Spawn> owner(&stage_);
  hud.ShowSubMenuOn(
      at,
      [owner, placement] {
        if (Spawn* stage = owner.Get()) stage->Builder().Confirm(placement);
      },
      [owner, placement] {
        if (Spawn* stage = owner.Get()) stage->Builder().Cancel(placement);
      });
}

void BuildPlacement::RefreshTempWork(GridCell cell) {
  engine::Node* preview = preview_.Get();
  if (!preview) return;
  // The cell is taken as given; AddWork checks that it is free when the build is confirmed.
  pendingCell_ = cell;
  const engine::Vec3 at = FieldGrid::CellToWorld(cell);
  preview->transform().SetPosition(at);
  Ports::Hud().UpdateSubMenuPos(at);
}

// Passing the current number means that only placing_ decides whether anything happens.
void BuildPlacement::ConfirmBuild() { Confirm(placement_); }

void BuildPlacement::CancelBuild() { Cancel(placement_); }

void BuildPlacement::Confirm(int placement) {
  // A second tap, or a tap on the buttons of an earlier placement, pays nothing.
  if (!placing_ || placement != placement_) return;
  // Cleared before any work is done, so a second call during the build returns at once.
  placing_ = false;
  const int workIndex = placingIndex_;
  const Entity_Work::Param* row = DataManager::Instance().Work().GetWorkAsset(workIndex);
  if (!row) {
    engine::LogError("Build: workplace ", workIndex, " has no row in the workplace sheet");
  } else if (AddWork(*row, pendingCell_)) {
    Ports::Hud().RefreshGoldUI();
  }
  // The placement closes whatever the outcome: a missing row, a taken cell or a refused payment
  // also removes the preview and brings the interface back.
  EndPlacement();
  if (workIndex == FixedWork::FreeTreasure) Ports::Hud().CheckFreeTreasure(true);
}

void BuildPlacement::Cancel(int placement) {
  if (!placing_ || placement != placement_) return;
  placing_ = false;
  EndPlacement();
}

// Undoes what ReadyAddWork set up: the preview, the grid markers, the buttons, the hidden main
// interface and the build mode. The callers clear placing_ themselves.
void BuildPlacement::EndPlacement() {
  if (engine::Node* preview = preview_.Get()) engine::Destroy(*preview);
  preview_ = nullptr;
  ShowGridOff();
  StageHud& hud = Ports::Hud();
  hud.ShowSubMenuOff();
  hud.MainUIOff(false, false);
  if (Control* control = Control::Find()) control->SetBuildMode(false);
}

// ---- building ----

bool BuildPlacement::IsFreeBuildCell(GridCell cell) const {
  WorkRules& rules = DataManager::Instance().Work();
  // A cell must be a build cell, hold no workplace on the stage and have no saved record. The last
  // two are separate tests because a record can exist while its workplace failed to load, and it
  // still occupies the cell.
  const std::vector<GridCell>& cells = rules.GetBuildCells();
  return std::find(cells.begin(), cells.end(), cell) != cells.end() && !stage_.FindWork(cell) &&
         !rules.GetWorkDataAtTile(cell);
}

bool BuildPlacement::Pay(const Entity_Work::Param& row, const BigNumber& cost) const {
  DataManager& data = DataManager::Instance();
  // A facility costs no gold here; it only has to be unlocked.
  if (row.type == WorkType::Facility) return data.Work().IsWorkUnlocked(row.index);
  // Refused with the shortage message when the gold does not cover it.
  return data.Currency().AddGold(cost * -1.0f);
}

WorkPlace* BuildPlacement::AddWork(const Entity_Work::Param& row, GridCell cell) {
  DataManager& data = DataManager::Instance();
  const int workIndex = row.index;
  // Two workplaces on one cell would hide each other and break the field's floor choice.
  if (!IsFreeBuildCell(cell)) {
    engine::LogWarning("Build: cell (", cell.x, ", ", cell.y, ") is not a free field cell; ",
                       "workplace ", workIndex, " is not built");
    return nullptr;
  }
  // The price is taken before the new record is added, so its count of the same kind does not
  // include this build. Payment comes after the cell check, so a refused cell costs nothing.
  const WorkBuildCost price = data.Work().GetWorkBuildCost(row);
  if (!Pay(row, price.cost)) return nullptr;

  data.Work().AddWorkData(row, price.startLevel, cell);
  // The new record is the last of the list; load it by its own place in the list.
  const int position = static_cast<int>(data.Work().GetWorkDataList().size()) - 1;
  WorkPlace* work = stage_.LoadWork(position, true);
  engine::Node* root = work ? work->root.Get() : nullptr;
  // A workplace that did not load skips the animation, but its record stays and the steps below
  // still run.
  if (root) {
    PlayBuildAnimation(*root);
    stage_.ShowUpgradeWorkEf(*work);
  }
  stage_.SetFieldAll();
  // The mesh refresh runs as a routine on the stage; AddWork does not wait for it.
  stage_.StartRoutine(stage_.RefreshNavMesh());
  RunFollowUps(row, root);

  Control* control = Control::Find();
  // Either visitor hook may be unset, so both are tested before use; the frog is sent off only
  // when its area includes the new cell.
  if (control && control->visitorHooks().isSpawnFrogArea &&
      control->visitorHooks().isSpawnFrogArea(cell) && control->visitorHooks().spawnFrogOff) {
    control->visitorHooks().spawnFrogOff();
  }
  SoundManager::Instance().Build();
  data.Work().CheckFreeCell();
  data.Work().CheckHighestWorkIndex();
  GameManager& shell = GameManager::Instance();
  // The save comes after the payment, the new record and both checks, so that it covers what they
  // changed.
  shell.CloudSave();
  std::array<char, 48> levelName{};
  // snprintf cuts a longer name to 47 characters and still ends it with a null.
  std::snprintf(levelName.data(), levelName.size(), kBuildLevelNameFormat, workIndex,
                price.sameKindCount);
  shell.LogEvent_Build(levelName.data(), data.Data().tickCount);
  return work;
}

void BuildPlacement::PlayBuildAnimation(engine::Node& root) {
  // An earlier build still popping in is let go first, at its full size.
  if (engine::Node* earlier = held_.Get()) {
    earlier->SetParent(nullptr, true);
    ResetScale(*earlier);
  }
  // One holder serves all builds, which is why the earlier workplace had to be detached: it would
  // otherwise move along to the new position.
  engine::Node& holder = Holder();
  // The holder is moved and brought back to full size before it takes the workplace in. The clip
  // then plays around the workplace's own position, and a scale left by an interrupted clip is not
  // passed on.
  holder.transform().SetPosition(root.transform().position());
  ResetScale(holder);
  root.SetParent(&holder, true);
  ResetScale(root);
  held_ = &root;
  if (auto* animation = holder.GetComponent<engine::Animation>()) {
    // Stopping first makes the clip start from its beginning even when an earlier build is still
    // playing it.
    animation->Stop();
    animation->Play(kBuildClip);
  }
  const engine::Wait delay = engine::Wait::Seconds(kBuildAnimationSeconds);
  // The workplace may be destroyed before the delay ends, so the callback holds a handle and not a
  // pointer. Resetting the scale there removes whatever the clip left behind.
  const engine::Handle<engine::Node> built(&root);
  UIEffects::Instance().RemoveParentDelay(root.transform(), &delay, [built] {
    if (engine::Node* node = built.Get()) ResetScale(*node);
  });
}

engine::Node& BuildPlacement::Holder() {
  // Created on first use, and again if the node has since been destroyed. Without the clip the
  // holder is still returned, so builds go on unanimated and the warning comes once per holder.
  if (engine::Node* holder = holder_.Get()) return *holder;
  engine::Node& holder = engine::Node::Create("BuildEffectHolder");
  auto& animation = holder.AddComponent<engine::Animation>();
  animation.SetPlayAutomatically(false);
  if (auto clip = CatClips::Library().FindClip(kBuildClip)) {
    animation.AddClip(std::move(clip), kBuildClip);
  } else {
    engine::LogWarning("Build: no clip \"", kBuildClip, "\" in assets/clips; new workplaces ",
                       "appear without their pop");
  }
  holder_ = &holder;
  return holder;
}

void BuildPlacement::RunFollowUps(const Entity_Work::Param& row, const engine::Node* root) {
  const int workIndex = row.index;
  const auto found =
      std::find_if(kBuildMessages.begin(), kBuildMessages.end(),
                   [workIndex](const BuildMessage& m) { return m.workIndex == workIndex; });
  if (found == kBuildMessages.end()) return;
  StageHud& hud = Ports::Hud();
  // Without a loaded workplace the message floats over the chosen cell instead. A workplace at (3,
  // 0, 2) gets its message at (3, 1, 2).
  const engine::Vec3 at =
      (root ? root->transform().position() : FieldGrid::CellToWorld(pendingCell_)) +
      engine::Vec3(0.0f, kMessageHeight, 0.0f);
  hud.ShowMsgHud(
      engine::Localization::Instance().Get(kBuildMessagePrefix + std::to_string(workIndex)), at);
  if (found->followUp == FollowUp::GuideOn) hud.NewbieGuideOn();
  if (found->followUp == FollowUp::SpecialOrder) {
    hud.ShowSpecialOrder();
    hud.NewbieGuideOff();
  }
}

// ---- the build suggestion ----

BuildPlacement::Suggestion BuildPlacement::CheckBuildWork() const {
  DataManager& data = DataManager::Instance();
  const BigNumber gold = data.Currency().GetGold();
  const int cookCount = stage_.GetCookCount();
  const int highest = data.Derived().highestWorkIndex;
  const auto& rows = AssetManager::Instance().Get<Entity_Work>().list;
  Suggestion result;
  // The first row of the sheet is left out of the price search; the event search further down goes
  // through all rows.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Entity_Work::Param& row = rows[i];
    // Stopping here relies on rows sorted by rising index. With a highest index of 6, row 7 is
    // still considered and row 8 ends the search.
    if (highest + 1 < row.index) break;
    if (row.eventType != 0 || row.cost.Get() == 0.0f) continue;
    WorkList built;
    for (const auto& work : data.Data().works) {
      if (work && work->workIndex == row.index) built.push_back(work);
    }
    const WorkBuildCost price = data.Work().GetWorkBuildCost(row, &built);
    // An ingredient workplace is offered once per kitchen, the others once.
    const int allowed = row.type == WorkType::Ingredient ? cookCount : 1;
    // With two kitchens, an ingredient workplace built once is still offered; built twice, it is
    // passed over.
    if (price.sameKindCount >= allowed) continue;
    // A best price of zero means none has been found yet.
    if (result.best.IsZero() || price.cost < result.best) {
      result.best = price.cost;
      result.cheapest = &row;
    }
    // Each affordable row replaces the one before, so the last one wins, not the cheapest. With
    // 500 gold and prices of 100, 300 and 900, the row at 300 is suggested while cheapest is the
    // row at 100.
    if (gold >= price.cost) result.suggested = &row;
  }
  // A bought event workplace that is not built yet comes first.
  for (const Entity_Work::Param& row : rows) {
    if (row.eventType <= 0) continue;
    if (data.Shop().IsAlreadyPurchase(row.index) && !stage_.GetWork(row.index)) {
      // Replaces only the suggestion; best and cheapest keep describing the ordinary workplaces.
      result.suggested = &row;
      break;
    }
  }
  return result;
}

}  // namespace game
