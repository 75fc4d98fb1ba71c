/*
 * Lays out a few row nodes under a scroll view and moves them by whole spans as the content moves.
 * InitScroll collects the panel, scroll view and rows and has to run first; SetMaxIndex then gives
 * the length, and StartScroll places the content, lays out the rows and subscribes to the scroll
 * view. From then on a content move reaches WrapContent through OnPanelMove, and UpdateItem
 * refills the rows it relocates. rows_, rowPositions_ and rowData_ are parallel, indexed by wrap
 * index. In vertical lists rowPositions_ leaves out the divider gap that WrapVertical adds to a
 * node's own position.
 */
#include "game/hud/UIWrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace game {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// The divider sits this far below the logical place of the last row before it.
constexpr float kDividerDrop = 80.0f;

}  // namespace

UIWrapContent::UIWrapContent(const UIWrapContent& other)
    : Component(other),
      itemSize(other.itemSize),
      minIndex(other.minIndex),
      maxIndex(other.maxIndex),
      divideIndex(other.divideIndex),
      divideGap(other.divideGap) {}

// The listener captures this, so it has to leave the scroll view before the component goes. An id
// of 0 stands for not subscribed, as in StartScroll.
void UIWrapContent::OnDestroy() {
  if (engine::ScrollView* scroll = scroll_.Get(); scroll && moveListener_ != 0) {
    scroll->onContentMoved.Remove(moveListener_);
  }
  moveListener_ = 0;
}

// ---- set-up -------------------------------------------------------------------------------------

void UIWrapContent::FindScrollView() {
  engine::Panel* panel = nullptr;
  if (Node* parent = node().parent()) panel = parent->GetComponent<engine::Panel>();
  if (!panel) panel = node().GetComponentInParent<engine::Panel>();
  panel_ = panel;
  scroll_ = panel ? panel->GetComponent<engine::ScrollView>() : nullptr;
  if (!panel) {
    engine::LogError(DebugName(), ": no panel above the list; put it under a Panel with a ",
                     "ScrollView");
    return;
  }
  engine::ScrollView* scroll = scroll_.Get();
  if (!scroll) {
    engine::LogError(DebugName(), ": the panel ", panel->DebugName(),
                     " has no ScrollView; add one so the list can scroll");
    return;
  }
  horizontal_ = scroll->movement() == engine::ScrollView::Movement::Horizontal;
  // The scroll view moves this node, whatever its first child is.
  scroll->SetContent(&node());
}

void UIWrapContent::InitScroll() {
  // PositionIndex divides by itemSize, so it has to be above 0.
  if (itemSize <= 0) {
    engine::LogError(DebugName(), ": itemSize ", itemSize, " must be above 0; using 1");
    itemSize = 1;
  }
  FindScrollView();
  auto* own = GetComponent<engine::Widget>();
  bounds_ = own ? own : &node().AddComponent<engine::Widget>();
  rows_.clear();
  rowPositions_.clear();
  // Every child present now becomes a row, in child order; a divider kept among them would be
  // recycled as one.
  for (std::size_t i = 0; i < node().ChildCount(); ++i) rows_.emplace_back(node().GetChild(i));
  rowData_.assign(rows_.size(), -1);
  UpdateBounds();
}

// ---- count and scrolling ------------------------------------------------------------------------

void UIWrapContent::SetMaxIndex(int count) {
  // A count of 3 gives maxIndex 2 and leaves the first three rows active; a count of 0 gives -1,
  // an empty list. Nothing is refilled here, so StartScroll or UpdateItemAll has to follow for the
  // rows to show new data.
  maxIndex = count - 1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (Node* row = rows_[i].Get()) row->SetActive(static_cast<int>(i) < count);
  }
  UpdateBounds();
  UpdateScrollEnabled(0);
}

// Ten items of 100 need 1000 units, so a view of 800 turns scrolling on. Once on, it stays on even
// if the list later shrinks to fit, until OnEnable clears scrollActivated_.
void UIWrapContent::UpdateScrollEnabled(int extra) {
  engine::ScrollView* scroll = scroll_.Get();
  if (!scroll) return;
  const Vec2 view = ViewSize();
  const float size = horizontal_ ? view.x : view.y;
  const float needed =
      static_cast<float>(extra) + static_cast<float>(itemSize) * static_cast<float>(maxIndex + 1);
  if (size >= needed) {
    if (!scrollActivated_) {
      ResetPosition();
      scroll->SetEnabled(false);
    }
    return;
  }
  scrollActivated_ = true;
  scroll->SetEnabled(true);
}

void UIWrapContent::ResetPosition() {
  if (engine::ScrollView* scroll = scroll_.Get()) scroll->SetDragAmount(0.0f, 0.0f);
}

void UIWrapContent::StartScroll(bool isContinue, int index) {
  const int half = itemSize / 2;
  engine::ScrollView* scroll = scroll_.Get();
  // While scrolling is off the index is ignored and the list starts at item 0.
  int i = scroll && scroll->enabled() ? index : 0;
  // Only an item of the list can be put at the start: elsewhere every row would be empty.
  i = std::clamp(i, 0, std::max(maxIndex, 0));
  // b is the local y of item i in a vertical list. With itemSize 100, maxIndex 9, a view 600 high
  // and index 0, b is 900 and d is 300 - 50 - 900 = -650, so the item sits 250 above the centre,
  // its top edge on the view's. With index 3, b is 600 and the extra half row makes the move -400:
  // item 3 sits at 200, leaving half a row of item 2 in sight above it.
  const int b = itemSize * (maxIndex - i);
  const Vec2 view = ViewSize();
  const int d = horizontal_ ? half + static_cast<int>(-view.x * 0.5f) - itemSize * i
                            : static_cast<int>(view.y * 0.5f) - half - b;
  // A refill keeps the scroll position, but the list may have shrunk since, so the view is first
  // brought back within its ends.
  if (i <= 0 && isContinue && !firstTime_) {
    ClampIntoList();
    UpdateItemAll();
  } else {
    MoveTo(static_cast<float>(d - (i <= 0 ? 0 : half)));
    if (scroll && moveListener_ == 0) {
      moveListener_ = scroll->onContentMoved.Add([this] {
        if (!ownMove_) OnPanelMove();
      });
    }
    firstTime_ = false;
    // Horizontal rows ignore this offset and are laid out from x 0; the WrapContent call below
    // carries them to the place the content was moved to.
    ResetChildPositionsPublic(static_cast<float>(b));
  }
  if (scroll) scroll->StopMovement();
  WrapContent();
}

void UIWrapContent::MoveTo(float along) {
  Vec3 at = transform().localPosition();
  // Measured from the view's centre, as the offsets are.
  if (const engine::Panel* panel = panel_.Get()) {
    const engine::Rect rect = panel->LocalRect();
    const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    along += centre[Axis()];
  }
  at[Axis()] = along;
  ownMove_ = true;
  if (engine::ScrollView* scroll = scroll_.Get()) {
    scroll->ScrollTo({at.x, at.y}, false);
  } else {
    transform().SetLocalPosition(at);
  }
  ownMove_ = false;
}

void UIWrapContent::ClampIntoList() {
  if (maxIndex < 0) return;
  // Items are centred on their positions, so the list reaches half an item past the first and
  // last. With itemSize 100, maxIndex 4 and a view of 300 it runs from -50 to 450, and the centre
  // may lie from 100 to 300. A centre of 500 becomes 300, and the node moves by +200 to get there.
  const float half = static_cast<float>(itemSize) * 0.5f;
  const float low = -half;
  float high = static_cast<float>(itemSize) * static_cast<float>(maxIndex) + half;
  if (!horizontal_ && divideIndex >= 0) high += static_cast<float>(divideGap);
  const float viewHalf = ViewSize()[Axis()] * 0.5f;
  const float centre = ViewCentre()[Axis()];
  float wanted = centre;
  // This test also keeps the lower bound passed to std::clamp from exceeding the upper one, which
  // clamp requires.
  if (high - low >= viewHalf * 2.0f) {
    wanted = std::clamp(centre, low + viewHalf, high - viewHalf);
  } else {
    // A list shorter than the view rests at its start: the top, or the left.
    wanted = horizontal_ ? low + viewHalf : high - viewHalf;
  }
  if (wanted == centre) return;
  Vec3 at = transform().localPosition();
  at[Axis()] += centre - wanted;
  ownMove_ = true;
  transform().SetLocalPosition(at);
  ownMove_ = false;
}

// ---- rows ---------------------------------------------------------------------------------------

int UIWrapContent::PositionIndex(float p) const {
  return static_cast<int>(std::nearbyint(p / static_cast<float>(itemSize)));
}

void UIWrapContent::UpdateItem(Node& row, int wrapIndex) {
  if (!onInitItem) return;
  // The index comes from the shown position, which may include the divider gap. Rounding absorbs
  // it while the gap is under half of itemSize: with 100 and 40, a row at 740 still gives 7, but a
  // gap of 60 would give 8.
  const Vec3& at = row.transform().localPosition();
  const int u = PositionIndex(horizontal_ ? at.x : at.y);
  const auto k = static_cast<std::size_t>(wrapIndex);
  // Only places past maxIndex are hidden here. A negative u goes on to the callback as an index
  // outside the list: with maxIndex 9, u -1 gives data index 10 in a vertical list.
  if (u > maxIndex) {
    if (k < rowData_.size()) rowData_[k] = -1;
    row.SetActive(false);
    return;
  }
  const int dataIndex = horizontal_ ? u : maxIndex - u;
  if (k < rowData_.size()) rowData_[k] = dataIndex;
  onInitItem(row, wrapIndex, dataIndex);
}

engine::Node* UIWrapContent::RowShowing(int dataIndex) const {
  for (std::size_t k = 0; k < rows_.size() && k < rowData_.size(); ++k) {
    Node* row = rows_[k].Get();
    // The active check matters because rowData_ also records the indices of rows that the callback
    // went on to hide.
    if (row && row->activeSelf() && rowData_[k] == dataIndex) return row;
  }
  return nullptr;
}

void UIWrapContent::UpdateItemAll() {
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    if (Node* row = rows_[k].Get()) UpdateItem(*row, static_cast<int>(k));
  }
  WrapContent();
}

// With itemSize 100 and an offset of 600, vertical rows land at 600, 500, 400 and so on, so data
// indices rise with the wrap index.
void UIWrapContent::ResetChildPositionsPublic(float offset) {
  rowPositions_.assign(rows_.size(), Vec3(0.0f));
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    Node* row = rows_[k].Get();
    if (!row) continue;
    const float step = static_cast<float>(k) * static_cast<float>(itemSize);
    const Vec3 at = horizontal_ ? Vec3(step, 0.0f, 0.0f) : Vec3(0.0f, offset - step, 0.0f);
    row->transform().SetLocalPosition(at);
    rowPositions_[k] = at;
    UpdateItem(*row, static_cast<int>(k));
  }
}

void UIWrapContent::ResetChildPositionsFrom(int start) {
  rowPositions_.assign(rows_.size(), Vec3(0.0f));
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    Node* row = rows_[k].Get();
    if (!row) continue;
    // Rows before start keep their place and contents; only their recorded positions are renewed.
    if (static_cast<int>(k) < start) {
      rowPositions_[k] = row->transform().localPosition();
      continue;
    }
    const float step = static_cast<float>(k) * static_cast<float>(itemSize);
    const Vec3 at = horizontal_ ? Vec3(step, 0.0f, 0.0f) : Vec3(0.0f, -step, 0.0f);
    row->transform().SetLocalPosition(at);
    rowPositions_[k] = at;
    UpdateItem(*row, static_cast<int>(k));
  }
}

void UIWrapContent::SortBasedOnScrollMovement() {
  const int axis = Axis();
  // Sorting changes the wrap index of the rows, so the layout that follows has to rebuild the
  // positions and refill them. Rows whose node is gone sort to the back.
  std::stable_sort(rows_.begin(), rows_.end(), [axis](const auto& a, const auto& b) {
    const Node* na = a.Get();
    const Node* nb = b.Get();
    if (!na || !nb) return na != nullptr;
    const float pa = na->transform().localPosition()[axis];
    const float pb = nb->transform().localPosition()[axis];
    // Left to right, or top to bottom.
    return axis == 0 ? pa < pb : pa > pb;
  });
  ResetChildPositionsFrom(0);
}

void UIWrapContent::SortAlphabetically() {
  std::stable_sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
    const Node* na = a.Get();
    const Node* nb = b.Get();
    if (!na || !nb) return na != nullptr;
    return na->Name() < nb->Name();
  });
  ResetChildPositionsFrom(0);
}

// ---- recycling ----------------------------------------------------------------------------------

void UIWrapContent::WrapContent() {
  // The row count is a divisor below, so an empty list must leave here.
  if (rows_.empty()) return;
  // InitScroll clears the recorded positions, so a wrap before the first layout takes them from
  // the nodes.
  if (rowPositions_.size() != rows_.size()) {
    rowPositions_.assign(rows_.size(), Vec3(0.0f));
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      if (const Node* row = rows_[k].Get()) rowPositions_[k] = row->transform().localPosition();
    }
  }
  const Vec2 centre = ViewCentre();
  const int count = static_cast<int>(rows_.size());
  // Rows may lie up to half their combined length from the view's centre: five rows of 100 give
  // ext 250 and span 500.
  const float ext = static_cast<float>(count) * static_cast<float>(itemSize) * 0.5f;
  const float span = ext * 2.0f;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    Node* row = rows_[k].Get();
    if (!row) continue;
    if (!horizontal_) {
      WrapVertical(k, *row, centre.y, ext, span);
      continue;
    }
    Vec3 at = row->transform().localPosition();
    const float dist = at.x - centre.x;
    if (dist < -ext || dist > ext) {
      // Whole spans at once, so a jump of many rows lands every row where it belongs; no further
      // than the list's ends.
      const int u = PositionIndex(at.x);
      // At a distance of 800 with ext 250 and span 500 this is 2, and the row lands at -200 from
      // the centre, back within reach.
      const int want = static_cast<int>(std::ceil((std::abs(dist) - ext) / span));
      const int room = dist < 0.0f ? (maxIndex - u) / count : (u - minIndex) / count;
      const int spans = std::min(want, room);
      // A row with no whole span left before the list's end stays where it is. The range check
      // covers rows that start outside the list: from u -8, one span of five rows gives only -3.
      if (spans < 1 || !InRange(u + (dist < 0.0f ? spans : -spans) * count)) continue;
      at.x += (dist < 0.0f ? span : -span) * static_cast<float>(spans);
      row->transform().SetLocalPosition(at);
      rowPositions_[k] = at;
      UpdateItem(*row, static_cast<int>(k));
    } else if (firstTime_) {
      UpdateItem(*row, static_cast<int>(k));
    }
  }
}

void UIWrapContent::WrapVertical(std::size_t k, Node& row, float centre, float ext, float span) {
  const int count = static_cast<int>(rows_.size());
  const float dist = row.transform().localPosition().y - centre;
  Vec3& logical = rowPositions_[k];
  // The index is taken from the position without the gap, while the distance above uses the shown
  // one, so that recycling follows what is on screen and the gap cannot build up over repeated
  // moves.
  const int u0 = PositionIndex(logical.y);
  const int want = static_cast<int>(std::ceil((std::abs(dist) - ext) / span));
  if (dist < -ext) {
    // Fell below the view: up to the top.
    const int spans = std::min(want, (maxIndex - u0) / count);
    if (spans < 1 || !InRange(u0 + spans * count)) return;
    logical.y += span * static_cast<float>(spans);
    const int u = PositionIndex(logical.y);
    Vec3 shown = logical;
    Node* divider = divideItem_.Get();
    if (divideIndex >= 0) {
      // With maxIndex 9 and divideIndex 3, u 7, 8 and 9 hold data 0 to 2 and are raised by the
      // gap. u 7 is the last item before the divider, so it also places the divider, at 700 - 80 =
      // 620 for itemSize 100.
      if (u > maxIndex - divideIndex) shown.y += static_cast<float>(divideGap);
      if (u == maxIndex - divideIndex + 1 && divider) {
        Vec3 at = divider->transform().localPosition();
        at.y = logical.y - kDividerDrop;
        divider->transform().SetLocalPosition(at);
        divider->SetActive(true);
      }
    } else if (divider) {
      divider->SetActive(false);
    }
    row.transform().SetLocalPosition(shown);
    UpdateItem(row, static_cast<int>(k));
  } else if (dist > ext) {
    // Went above the view: down to the bottom.
    const int spans = std::min(want, (u0 - minIndex) / count);
    if (spans < 1 || !InRange(u0 - spans * count)) return;
    logical.y -= span * static_cast<float>(spans);
    row.transform().SetLocalPosition(logical);
    UpdateItem(row, static_cast<int>(k));
  } else if (firstTime_) {
    UpdateItem(row, static_cast<int>(k));
  }
}

// ---- divider ------------------------------------------------------------------------------------

void UIWrapContent::SetDivideIndex(int n) {
  divideIndex = n;
  // The divider needs at least one item on each side: with ten items, n may be 1 to 9, and
  // anything else removes it. The test uses maxIndex, so SetMaxIndex has to come first.
  if (n > 0 && n <= maxIndex) {
    UpdateBounds();
    UpdateScrollEnabled(divideGap);
    return;
  }
  HideDivideItem();
  UpdateBounds();
  UpdateScrollEnabled(0);
}

void UIWrapContent::HideDivideItem() {
  divideIndex = -1;
  if (Node* divider = divideItem_.Get()) divider->SetActive(false);
}

// ---- geometry -----------------------------------------------------------------------------------

Vec2 UIWrapContent::ViewSize() const {
  const engine::Panel* panel = panel_.Get();
  return panel ? panel->size() : Vec2(0.0f);
}

// Expressed in the same units as the rows' positions: with the panel centred on 0 and this node at
// y -650, the centre is 650, and rows near there are mid-view.
Vec2 UIWrapContent::ViewCentre() const {
  const engine::Panel* panel = panel_.Get();
  if (!panel) return Vec2(0.0f);
  const engine::Rect rect = panel->LocalRect();
  Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  // Down through the nodes between the panel and this one (plain offsets in interface units).
  for (const Node* at = &node(); at && at != &panel->node(); at = at->parent()) {
    const Vec3& p = at->transform().localPosition();
    centre -= Vec2(p.x, p.y);
  }
  return centre;
}

void UIWrapContent::UpdateBounds() {
  engine::Widget* bounds = bounds_.Get();
  if (!bounds) return;
  const float half = static_cast<float>(itemSize) * 0.5f;
  float length = static_cast<float>(itemSize) * static_cast<float>(std::max(maxIndex + 1, 0));
  if (!horizontal_ && divideIndex >= 0) length += static_cast<float>(divideGap);
  const Vec2 view = ViewSize();
  // The pivot puts this node's origin on the centre of position 0, matching the ends used in
  // ClampIntoList. Ten items of 100 give 50 / 1000 = 0.05, so the widget runs from -50 to 950. An
  // empty list has no length to divide by and takes the middle.
  const float start = length > 0.0f ? half / length : 0.5f;
  if (horizontal_) {
    bounds->SetSize({length, view.y});
    bounds->SetPivot({start, 0.5f});
  } else {
    bounds->SetSize({view.x, length});
    bounds->SetPivot({0.5f, start});
  }
}

}  // namespace game
