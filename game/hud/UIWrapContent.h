#pragma once
// The recycled scrolling list of every list screen: a few row objects (the children of this node,
// which is the content of a clipping panel's scroll view) show a list of any length. A row that
// scrolls out past one end moves to the other end and is filled again through onInitItem.
//
// A row's position index is u = nearest(p / itemSize) of its local x (horizontal) or y
// (vertical). Horizontal lists show data index u; vertical lists show maxIndex - u, so data index
// 0 sits highest and the last one at y 0.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Panel;
class ScrollView;
class Widget;
}  // namespace engine

namespace game {

class UIWrapContent : public engine::Component {
 public:
  // (row, wrapIndex, dataIndex). The data index may lie outside 0 to maxIndex: the callback then
  // hides the row; inside, it shows and fills it.
  using InitItem = std::function<void(engine::Node& row, int wrapIndex, int dataIndex)>;

  int itemSize = 100;
  int minIndex = 0;
  int maxIndex = 0;
  // Leading data items set apart by divideGap below them; -1 none.
  int divideIndex = -1;
  int divideGap = 40;
  InitItem onInitItem;

  UIWrapContent() = default;
  // A copy keeps the settings; its rows, scroll view and callback are its own to find.
  UIWrapContent(const UIWrapContent& other);

  // Once, when the screen is made: finds the panel and its scroll view, takes the rows.
  void InitScroll();
  void SetMaxIndex(int count);
  // Lays the rows out with data item index at the start of the view; with isContinue and an
  // index of 0 or less, after the first time, keeps the position and only refills.
  void StartScroll(bool isContinue, int index);
  void UpdateItemAll();
  void ResetChildPositionsPublic(float offset);
  void SetDivideItem(engine::Node* divider) { divideItem_ = divider; }
  void SetDivideIndex(int n);
  void HideDivideItem();
  void ResetPosition();
  void Jump(int index) { StartScroll(false, index); }

  engine::ScrollView* GetScrollView() const { return scroll_.Get(); }
  engine::Panel* GetPanel() const { return panel_.Get(); }
  bool horizontal() const { return horizontal_; }
  bool scrollActivated() const { return scrollActivated_; }
  std::size_t RowCount() const { return rows_.size(); }
  engine::Node* Row(std::size_t wrapIndex) const { return rows_[wrapIndex].Get(); }
  // The shown row last filled with the data index; none when no row shows it.
  engine::Node* RowShowing(int dataIndex) const;

  virtual void OnPanelMove() { WrapContent(); }
  virtual void SortBasedOnScrollMovement();
  virtual void SortAlphabetically();
  virtual void ResetChildPositionsFrom(int start);
  virtual void WrapContent();

 protected:
  void OnEnable() override { scrollActivated_ = false; }
  void OnDestroy() override;

 private:
  void FindScrollView();
  void UpdateItem(engine::Node& row, int wrapIndex);
  void UpdateScrollEnabled(int extra);
  // The content widget the scroll view measures: the whole list, not just its rows.
  void UpdateBounds();
  // The view's centre in this node's units.
  engine::Vec2 ViewCentre() const;
  engine::Vec2 ViewSize() const;
  // Moves this node along the axis, without the move reaching WrapContent.
  void MoveTo(float along);
  // Brings a view that lies past the list's ends (it shrank) back onto the list.
  void ClampIntoList();
  void WrapVertical(std::size_t k, engine::Node& row, float centre, float ext, float span);
  int PositionIndex(float p) const;
  bool InRange(int u) const { return u >= minIndex && u <= maxIndex; }
  int Axis() const { return horizontal_ ? 0 : 1; }

  engine::Handle<engine::Panel> panel_;
  engine::Handle<engine::ScrollView> scroll_;
  engine::Handle<engine::Widget> bounds_;
  engine::Handle<engine::Node> divideItem_;
  bool horizontal_ = false;
  std::vector<engine::Handle<engine::Node>> rows_;
  std::vector<engine::Vec3> rowPositions_;
  std::vector<int> rowData_;  // the data index each row was last filled with, -1 none
  bool firstTime_ = true;
  bool scrollActivated_ = false;
  int moveListener_ = 0;
  bool ownMove_ = false;
};

}  // namespace game
