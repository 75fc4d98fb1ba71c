// What preparing the interface's frame costs: a screen of 300 widgets and 150 labels built into
// its draw list, beside the floor of copying the same vertices and indices into vectors.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/FakeTextCache.h"

namespace {

using engine::Node;

// A HUD of 100 sliced frames with 50 captions, and a clipped list of 100 rows, each a frame, an
// icon and a caption (200 widgets and 100 labels).
class UiScreen {
 public:
  UiScreen() {
    engine::SetMinLogLevel(engine::LogLevel::Warning);
    engine::Screen::SetSize(540, 960);
    // UiSystem keeps a bare pointer to cache_, so the cache has to stay registered for as long as
    // this screen builds lists. The destructor takes it back.
    engine::UiSystem::SetTextCache(&cache_);
    Node& canvas = Node::Create("canvas");
    root_ = &canvas.AddComponent<engine::UiRoot>();
    for (int i = 0; i < 100; ++i) {
      // Ten columns 100 apart and ten rows 40 apart: i = 37 gives column 7 and row 3, so x = 760
      // and y = 1620. The integer division i / 10 must come before the cast, or the rows would
      // slant.
      auto& frame = Add<engine::UiSprite>(&canvas, 60.0f + static_cast<float>(i % 10) * 100.0f,
                                          1500.0f + static_cast<float>(i / 10) * 40.0f, 90, 36);
      frame.SetSprite(&frame_);
      frame.SetType(engine::UiSprite::Type::Sliced);
      if (i % 2 == 0) Caption(frame.node(), "Gold " + std::to_string(i * 1000));
    }
    auto& view = Add<engine::Panel>(&canvas, 540, 700, 1000, 1200);
    view.SetClipping(true);
    view.SetDepth(1);
    scroll_ = &view.node().AddComponent<engine::ScrollView>();
    // The rows hang from a node of their own, so Scroll moves one transform and all 100 follow,
    // while the clipping panel stays put.
    content_ = &Node::Create("content", &view.node());
    for (int i = 0; i < 100; ++i) {
      // Rows are 110 high and 120 apart, from y = 500 for row 0 down to -11380 for row 99. The
      // 1200 high panel has room for about ten, so most of the list lies outside the clip.
      auto& row =
          Add<engine::UiSprite>(content_, 0, 500.0f - static_cast<float>(i) * 120.0f, 980, 110);
      row.SetSprite(&frame_);
      row.SetType(engine::UiSprite::Type::Sliced);
      auto& icon = Add<engine::UiSprite>(&row.node(), -420, 0, 90, 90);
      icon.SetSprite(&icon_);
      icon.SetDepth(1);
      Caption(row.node(), "Tuna sandwich x" + std::to_string(i + 1));
    }
  }
  ~UiScreen() {
    // Runs before the members are destroyed, so UiSystem never holds a pointer to a dead cache_.
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(540, 960);
  }

  void Build() {
    list_.Clear();
    root_->BuildDrawList(list_);
  }
  void Scroll(float by) {
    engine::Vec3 at = content_->transform().localPosition();
    // Wraps instead of growing without end. In steps of 7 the content climbs to 4004 after 572
    // calls, and the next call puts it back to 0. Even at the top, rows further down the list
    // still fill the panel.
    at.y = at.y > 4000.0f ? 0.0f : at.y + by;
    content_->transform().SetLocalPosition(at);
  }
  const engine::DrawList2D& list() const { return list_; }

 private:
  // The position is local to the parent, and each widget gets its own node.
  template <typename T> T& Add(Node* parent, float x, float y, float width, float height) {
    Node& node = Node::Create("w", parent);
    node.transform().SetLocalPosition({x, y, 0.0f});
    T& widget = node.AddComponent<T>();
    widget.SetSize({width, height});
    return widget;
  }
  void Caption(Node& parent, const std::string& text) {
    auto& label = Add<engine::Label>(&parent, 0, 0, 400, 40);
    label.SetDepth(2);
    label.SetFontSize(28);
    label.SetOverflow(engine::Label::Overflow::ShrinkContent);
    label.SetText(text);
  }

  engine::World world_;
  FakeTextCache cache_;
  engine::Texture atlas_;
  engine::Sprite frame_{"frame", &atlas_, {0, 0, 0.25f, 0.25f}, {64, 64}, {16, 16, 16, 16}};
  engine::Sprite icon_{"icon", &atlas_, {0.25f, 0, 0.25f, 0.25f}, {90, 90}, {}};
  engine::UiRoot* root_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  Node* content_ = nullptr;
  engine::DrawList2D list_;
};

void Report(benchmark::State& state, const engine::DrawList2D& list) {
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
  state.counters["commands"] = static_cast<double>(list.commands.size());
}

// Nothing changed since the last frame: lay out, find every cache fresh, append.
void BM_UiDrawList_Unchanged(benchmark::State& state) {
  UiScreen screen;
  // The first build, which fills the caches, stays outside the timed loop.
  screen.Build();
  for (auto _ : state) {
    screen.Build();
    benchmark::DoNotOptimize(screen.list().vertices.data());
  }
  Report(state, screen.list());
}
BENCHMARK(BM_UiDrawList_Unchanged)->Unit(benchmark::kMicrosecond);

// The list scrolls every frame: its 300 widgets are placed and clipped again.
void BM_UiDrawList_Scrolling(benchmark::State& state) {
  UiScreen screen;
  screen.Build();
  for (auto _ : state) {
    // Moving the content before each build keeps the list's placement from being reused from the
    // last frame.
    screen.Scroll(7.0f);
    screen.Build();
    benchmark::DoNotOptimize(screen.list().vertices.data());
  }
  Report(state, screen.list());
}
BENCHMARK(BM_UiDrawList_Scrolling)->Unit(benchmark::kMicrosecond);

// The floor: the same vertices and indices copied into empty vectors.
void BM_UiDrawList_YardstickCopy(benchmark::State& state) {
  UiScreen screen;
  screen.Build();
  // A reference into the screen, not a copy, so screen must outlive the loop and must not be
  // rebuilt during it.
  const engine::DrawList2D& source = screen.list();
  std::vector<engine::Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  for (auto _ : state) {
    // clear() keeps the capacity, so after the first pass the loop times the copying and not the
    // allocation.
    vertices.clear();
    indices.clear();
    vertices.insert(vertices.end(), source.vertices.begin(), source.vertices.end());
    indices.insert(indices.end(), source.indices.begin(), source.indices.end());
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
  }
  Report(state, source);
}
BENCHMARK(BM_UiDrawList_YardstickCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
