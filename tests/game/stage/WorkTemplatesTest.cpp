// Every workplace of the shipped sheet has a model the stage can equip: it loads cleanly, has the
// named children its kind is equipped through, can be tapped and stays inside its cell.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/CatClips.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkPlaceInfo.h"

namespace game::testing {
namespace {

using engine::Node;
namespace art = stage_art;

// Workplace indices from 100 on are facilities, whose models are made elsewhere.
constexpr int kFirstFacility = 100;
// The layer taps are cast against.
constexpr int kTappableLayer = 11;
// Half a cell: a model wider than this overlaps its neighbour.
constexpr float kHalfCell = 0.75f;

// The sheet columns the rules read, copied by value so that a row outlives the AssetManager it
// came from.
struct WorkRow {
  int index;
  std::string name;
  int type;
  bool needsCat;
};

// Reads the shipped sheets through a manager of its own and keeps the rows below kFirstFacility. A
// load problem is reported without stopping, so the rules still run on whatever rows did load.
// ForEveryRow calls this afresh for each rule.
std::vector<WorkRow> ShippedWorkRows() {
  AssetManager sheets;
  const std::vector<std::string> problems = sheets.LoadAll(CATTOWN_ASSETS "/sheets");
  EXPECT_EQ(problems, std::vector<std::string>{});
  std::vector<WorkRow> rows;
  for (const Entity_Work::Param& row : sheets.Get<Entity_Work>().list) {
    if (row.index < kFirstFacility)
      rows.push_back({row.index, row.name, row.type, row.needUnit == 1});
  }
  return rows;
}

// What one workplace's model must offer, and to which rows that applies.
struct Rule {
  // Doubles as the test's name in INSTANTIATE_TEST_SUITE_P, so it has to be unique and made of
  // letters, digits and underscores.
  const char* name;
  std::function<bool(const WorkRow&)> appliesTo;
  // Empty when the model keeps the rule, otherwise what is wrong.
  std::function<std::string(const WorkRow& row, const Node& root)> check;
};

// Answers in the form Rule::check uses, empty for success, so the results of several calls can be
// joined with + and stay empty when nothing is missing.
std::string NeedsChild(const Node& root, std::string_view name) {
  return root.FindChild(name) ? "" : "no child " + std::string(name);
}

// The particle system must sit on the named child itself. HasParticles below is looser and also
// accepts one further down.
std::string NeedsParticles(const Node& root, std::string_view name) {
  const Node* holder = root.FindChild(name);
  if (!holder) return "no child " + std::string(name);
  return holder->GetComponent<engine::ParticleSystem>()
             ? ""
             : std::string(name) + " has no particle system";
}

// Corners of every mesh the model draws (shown now or later), in the model's space.
std::string StaysInsideItsCell(const WorkRow&, const Node& root) {
  // Tests the eight corners of each mesh's local box, not its vertices, so a turned round mesh can
  // fail although it fits: a disc of radius 0.6 turned by 45 degrees has a box corner at 0.6 *
  // 1.414 = 0.85, beyond 0.75.
  std::string faults;
  for (const auto* renderable : root.GetComponentsInChildren<engine::Renderable>(true)) {
    if (!renderable->mesh() || renderable->mesh()->positions.empty()) continue;
    // The matrix ends in world space, so comparing with kHalfCell is right only while the model's
    // root stands at the origin. ForEveryRow builds it without a parent or a position.
    const engine::Mat4 toWorld = renderable->node().transform().LocalToWorldMatrix();
    const engine::Bounds local = renderable->mesh()->bounds();
    // The three low bits of corner pick max or min for x, y and z: corner 5 (binary 101) is max.x,
    // min.y, max.z.
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p((corner & 1) ? local.max.x : local.min.x,
                           (corner & 2) ? local.max.y : local.min.y,
                           (corner & 4) ? local.max.z : local.min.z);
      const engine::Vec3 at = engine::Vec3(toWorld * engine::Vec4(p, 1.0f));
      // Height is not limited, and a corner at exactly 0.75 still passes.
      if (std::abs(at.x) > kHalfCell || std::abs(at.z) > kHalfCell) {
        faults += renderable->node().Path() + " reaches (" + std::to_string(at.x) + ", " +
                  std::to_string(at.z) + "); ";
        // One corner is enough to name this renderable; the outer loop goes on, so a single
        // failure lists each part that sticks out.
        break;
      }
    }
  }
  return faults;
}

// Takes null as "no particles", so callers can pass the result of a child lookup straight in.
// Inactive nodes count too, because an effect may be hidden until the work starts.
bool HasParticles(const Node* node) {
  return node && node->GetComponentInChildren<engine::ParticleSystem>(true) != nullptr;
}

// One renderable with the cut-level shader is enough; those without a material are passed over.
bool CutsByLevel(const Node* node) {
  if (!node) return false;
  for (const auto* renderable : node->GetComponentsInChildren<engine::Renderable>(true)) {
    if (renderable->material() && renderable->material()->shader == engine::ShaderKind::CutLevel)
      return true;
  }
  return false;
}

// The item holder as the work events of its kind use it.
std::string ItemFitsItsWork(const WorkRow& row, const Node& root) {
  // Asked before the switch, so a row that falls to the default case still needs its holder.
  const Node* holder = root.FindChild(art::kItemHolder);
  if (!holder) return "no ItemHolder";
  // Gives null past the last child, which the checks below read as a missing item. A holder with
  // two children therefore fails the test of child 2 with a message.
  const auto child = [&](std::size_t i) {
    return i < holder->ChildCount() ? holder->GetChild(i) : nullptr;
  };
  // The cases go by sheet index, not by type. A new row of one of these kinds falls to the default
  // and gets no check of its items until its index is added here.
  switch (row.index) {
    case 0:
    case 7:
    case 17:
      // The child count is tested before GetChild(0), so an empty dish is reported as a fault of
      // the model.
      if (const Node* dish = child(1);
          !dish || dish->ChildCount() == 0 || !HasParticles(dish->GetChild(0)))
        return "a kitchen's item child 1 needs particles on its child 0";
      if (!HasParticles(child(2))) return "a kitchen's item child 2 needs particles";
      if (row.index == 17 && !HasParticles(root.GetChild(2)))
        return "the fryer's child 2 needs particles";
      return "";
    case 23:
    case 43:
      return HasParticles(child(0)) ? "" : "the pestle's item child 0 needs particles";
    case 19:
    case 31:
    case 33:
    case 41:
      return child(1) ? "" : "a squeezer needs a whole and a squeezed item";
    case 4:
    case 9:
    case 27:
      return CutsByLevel(child(0)) ? ""
                                   : "the item's child 0 should draw with the cut-level shader";
    default:
      return "";
  }
}

// googletest finds this overload by argument-dependent lookup and prints the rule's name in its
// output; without it a Rule would be shown as raw bytes.
void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

bool Always(const WorkRow&) { return true; }
// Decides both who must have a flag holder and who must not, and also which places need an effect,
// so a change here moves two rules at once.
bool HasFlag(const WorkRow& row) {
  return row.type == WorkType::Cooking || row.type == WorkType::Ingredient ||
         row.type == WorkType::Rest;
}

// Each entry becomes a test of its own. Its check sees just the rows its appliesTo accepts, and a
// returned text is the failure message.
const Rule kRules[] = {
    {"TappableOnItsRoot", Always,
     [](const WorkRow&, const Node& root) -> std::string {
       if (root.layer() != kTappableLayer)
         return "root is on layer " + std::to_string(root.layer());
       const auto* box = root.GetComponent<engine::BoxCollider>();
       if (!box) return "no box collider on the root";
       // The size is a full width, hence twice the half cell: 1.5 passes, 1.6 fails.
       if (box->size().x > 2 * kHalfCell || box->size().z > 2 * kHalfCell) {
         return "collider wider than the cell";
       }
       return "";
     }},
    {"MarkerHoldsLampMarkAndSparkle", Always,
     [](const WorkRow&, const Node& root) -> std::string {
       const Node* marker = root.FindChild(art::kMarker);
       if (!marker) return "no Marker";
       // The count has to be exactly three, which also makes GetChild(2) below valid.
       if (marker->ChildCount() != 3) return "Marker has " + std::to_string(marker->ChildCount());
       return marker->GetChild(2)->GetComponent<engine::ParticleSystem>()
                  ? ""
                  : "the Marker's third child has no particle system";
     }},
    {"FlagHolderOnlyWhereAFlagGoes", Always,
     [](const WorkRow& row, const Node& root) -> std::string {
       const bool has = root.FindChild(art::kFlagHolder) != nullptr;
       // Equality covers both faults: a flagged type without a holder, and a holder on a type that
       // gets no flag.
       if (has == HasFlag(row)) return "";
       return has ? "has a FlagHolder but gets no flag" : "no FlagHolder";
     }},
    {"WorkedPlacesHaveBodyPointAndCarrierAnchor", [](const WorkRow& r) { return r.needsCat; },
     [](const WorkRow&, const Node& root) {
       return NeedsChild(root, art::kBodyPoint) + NeedsChild(root, art::kCarrierAnchor);
     }},
    {"CookingAndIngredientPlacesHoldTheirItem",
     [](const WorkRow& r) { return r.type == WorkType::Cooking || r.type == WorkType::Ingredient; },
     [](const WorkRow&, const Node& root) -> std::string {
       const Node* holder = root.FindChild(art::kItemHolder);
       if (!holder || holder->ChildCount() == 0) return "no ItemHolder with an item";
       return "";
     }},
    {"IngredientBoardsHaveATool", [](const WorkRow& r) { return r.type == WorkType::Ingredient; },
     [](const WorkRow&, const Node& root) { return NeedsChild(root, art::kTool); }},
    {"RestPlacesHaveASeat", [](const WorkRow& r) { return r.type == WorkType::Rest; },
     [](const WorkRow&, const Node& root) { return NeedsChild(root, art::kSeat); }},
    {"FlaggedPlacesPlayAnEffect", HasFlag,
     [](const WorkRow&, const Node& root) { return NeedsParticles(root, art::kEffect); }},
    {"DrawnInsideItsCell", Always, StaysInsideItsCell},
    {"ChildZeroIsTheBodyPoint", Always,
     [](const WorkRow&, const Node& root) -> std::string {
       if (!root.GetComponent<WorkPlaceInfo>()) return "no WorkPlaceInfo";
       // WorkplaceRuntimeTest expects WorkPlaceInfo::bodyPoint() to be the root's child 0, so here
       // the position among the children matters as much as the name.
       if (root.ChildCount() == 0 || root.GetChild(0)->Name() != art::kBodyPoint)
         return "child 0 is not the BodyPoint";
       return "";
     }},
    {"ItemHoldersFitTheirWork", [](const WorkRow& r) { return r.needsCat; }, ItemFitsItsWork},
    {"MovingRestPropsAreNamed", [](const WorkRow& r) { return r.index == 24 || r.index == 26; },
     [](const WorkRow& row, const Node& root) -> std::string {
       WorkPlaceInfo* info = root.GetComponent<WorkPlaceInfo>();
       if (!info) return "no WorkPlaceInfo";
       if (row.index == 24) {
         // Row 24 needs its action object present but switched off in the template; one that
         // starts active fails just as a missing one does.
         const Node* double_ = info->actionObject();
         return double_ && !double_->activeSelf() ? "" : "no hidden second cat";
       }
       const Node* prop = info->prop();
       return prop && prop->ChildCount() > 1 &&
                      prop->GetChild(1)->GetComponent<engine::Renderable>()
                  ? ""
                  : "no prop with a drawn child 1";
     }},
};

class WorkTemplatesTest : public ::testing::TestWithParam<Rule> {
 protected:
  // Runs once for the whole suite and before any template is read, because instantiating a model
  // needs both the component readers and the clips it names.
  static void SetUpTestSuite() {
    game::RegisterGameTemplateReaders();
    // Moving props and action objects name their clips.
    game::CatClips::Load(CATTOWN_ASSETS "/clips");
  }

  // The world is a member and so new for each test, which is why the template folder is registered
  // again each time.
  void SetUp() override {
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  }

  // Every row's model, built; a missing or complaining one fails here.
  template <typename Check> void ForEveryRow(Check check) {
    const std::vector<WorkRow> rows = ShippedWorkRows();
    // Without this an empty sheet would let each rule pass with nothing checked. A failed ASSERT
    // in this function ends the whole walk, not just the current row.
    ASSERT_FALSE(rows.empty());
    for (const WorkRow& row : rows) {
      SCOPED_TRACE(std::to_string(row.index) + " " + row.name);
      const std::string path = art::WorkTemplatePath(row.index);
      ASSERT_TRUE(world.resources().Has(path)) << "no template " << path;
      // Opened before Instantiate so that complaints made while the model is built are caught. It
      // is new for each row, so one row's lines are not blamed on the next.
      engine::LogCapture log;
      Node* made = world.resources().Instantiate(path);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(log.Lines(), std::vector<std::string>{});
      EXPECT_EQ(made->Name(), "work_" + std::to_string(row.index));
      check(row, *made);
      // Removes the model before the next one is built, so that only one of them stands at the
      // origin at a time.
      world.Destroy(*made);
    }
  }

  engine::World world;
};

TEST_P(WorkTemplatesTest, EveryWorkplaceOfTheSheet) {
  const Rule& rule = GetParam();
  ForEveryRow([&](const WorkRow& row, const Node& root) {
    // Rows outside the rule are still built and checked for a clean load; only the rule's own
    // check is skipped.
    if (rule.appliesTo(row)) {
      EXPECT_EQ(rule.check(row, root), "");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Rules, WorkTemplatesTest, ::testing::ValuesIn(kRules),
                         [](const auto& rule) { return std::string(rule.param.name); });

}  // namespace
}  // namespace game::testing
