#pragma once
// What both cat lists show of a cat in the same way: its name, its workplace's icon, its skill
// badges, its strip of hearts, and its portrait, drawn through a queue at most one every second
// frame so that filling a list never renders many portraits at once.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
class UiSprite;
}  // namespace engine

namespace game {

class CatUnit;

class CatRowParts {
 public:
  static constexpr float kSkillSpacing = 92.0f;
  static constexpr float kHeartWidth = 50.0f;
  static constexpr float kHeartHeight = 48.0f;
  static constexpr int kMaxHearts = 10;
  static constexpr const char* kDefaultNameKey = "catlist_default_name";
  static constexpr const char* kWorkIconPrefix = "work_";
  static constexpr const char* kSkillIconPrefix = "catlist_skill_";
  static constexpr const char* kSkillLevelPrefix = "catlist_skill_lv_";
  static constexpr const char* kHeartsPrefix = "catlist_hearts_";

  // The cat's own name, or the default cat name when it has none.
  static std::string CatName(const CatUnit& cat);
  // The Entity_Work index of the cat's workplace, or -1.
  static int WorkNumber(const CatUnit& cat);
  static void ShowWorkIcon(engine::Node* sprite, const CatUnit& cat);
  // One badge per skill, in the order drawn; badges are made from the template when missing and
  // given onClick. A skill of several levels is greyed away from the workplace it works at.
  static void ShowSkill(engine::Node& container, const CatUnit& cat,
                        const engine::Node& iconTemplate, const std::function<void()>& onClick);
  // The holder's first child: heartLevel hearts, 50 units each.
  static void ShowHeart(engine::Node& holder, const CatUnit& cat);

  // The stage's cat at that position, or none.
  static CatUnit* UnitAt(int position);
  // The cat's position among the stage's cats, or -1.
  static int PositionOf(const CatUnit* cat);
  // The list id carried by the node levels above this one (0: the node itself), or -1 when that
  // node carries none.
  static int ListIdAbove(const engine::Node* node, int levels);

  // A skill badge template under parent: an icon with its level plate, a button and a list id.
  static engine::Node& BuildSkillIcon(engine::Node& parent, int depth);
  // A portrait frame with its picture as child 0.
  static engine::Node& BuildPortrait(engine::Node& parent, const char* name, engine::Vec2 at,
                                     float size, int depth);

  // The portrait render queue of one window.
  class PortraitQueue {
   public:
    void Push(std::function<void()> draw) { queue_.push_back(std::move(draw)); }
    std::size_t size() const { return queue_.size(); }
    // Runs one queued draw every second frame while there are any; until stopped.
    engine::Routine Loop();

   private:
    std::deque<std::function<void()>> queue_;
  };
};

}  // namespace game
