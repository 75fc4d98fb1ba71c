// What a frame of a scrolling list screen costs with the recycled list: 12 rows (a frame and a
// caption each) over 10,000 items, beside the same screen over 20 items as the yardstick. The
// view glides 40 units a frame end to end and back, so rows are refilled at the same rate in
// both; the frame steps the world and builds the canvas's draw list.
#include <benchmark/benchmark.h>

#include <string>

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
#include "game/hud/UIWrapContent.h"
#include "tests/engine/ui/FakeTextCache.h"

namespace {

using engine::Node;

constexpr int kRows = 12;
constexpr int kItemSize = 120;
constexpr float kViewHeight = 1200.0f;
constexpr float kStep = 40.0f;

class ListScreen {
 public:
  explicit ListScreen(int items) {
    engine::SetMinLogLevel(engine::LogLevel::Warning);
    engine::Screen::SetSize(540, 960);
    engine::UiSystem::SetTextCache(&cache_);
    Node& canvas = Node::Create("canvas");
    root_ = &canvas.AddComponent<engine::UiRoot>();
    Node& viewNode = Node::Create("list", &canvas);
    viewNode.transform().SetLocalPosition({540.0f, 900.0f, 0.0f});
    auto& view = viewNode.AddComponent<engine::Panel>();
    view.SetSize({1000.0f, kViewHeight});
    view.SetClipping(true);
    scroll_ = &viewNode.AddComponent<engine::ScrollView>();
    content_ = &Node::Create("content", &viewNode);
    for (int i = 0; i < kRows; ++i) {
      Node& row = Node::Create("row" + std::to_string(i), content_);
      auto& frame = row.AddComponent<engine::UiSprite>();
      frame.SetSprite(&frame_);
      frame.SetType(engine::UiSprite::Type::Sliced);
      frame.SetSize({980.0f, 110.0f});
      Node& caption = Node::Create("caption", &row);
      auto& label = caption.AddComponent<engine::Label>();
      label.SetSize({600.0f, 40.0f});
      label.SetDepth(1);
      label.SetFontSize(28);
    }
    wrap_ = &content_->AddComponent<game::UIWrapContent>();
    wrap_->itemSize = kItemSize;
    wrap_->onInitItem = [this](Node& row, int /*wrapIndex*/, int dataIndex) {
      const bool shown = dataIndex >= 0 && dataIndex <= wrap_->maxIndex;
      row.SetActive(shown);
      if (!shown) return;
      ++fills_;
      if (auto* label = row.GetChild(0)->GetComponent<engine::Label>()) {
        label->SetText("Tuna sandwich x" + std::to_string(dataIndex + 1));
      }
    };
    wrap_->InitScroll();
    wrap_->SetMaxIndex(items);
    wrap_->StartScroll(false, 0);
    top_ = content_->transform().localPosition().y;
    range_ = static_cast<float>(items * kItemSize) - kViewHeight;
    fills_ = 0;
  }
  ~ListScreen() {
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(540, 960);
  }

  void Frame() {
    travelled_ += direction_ * kStep;
    if (travelled_ >= range_ || travelled_ <= 0.0f) direction_ = -direction_;
    scroll_->ScrollTo({0.0f, top_ + travelled_}, false);
    world_.Step(1.0 / 60.0);
    list_.Clear();
    root_->BuildDrawList(list_);
    benchmark::DoNotOptimize(list_.vertices.data());
  }
  long fills() const { return fills_; }

 private:
  engine::World world_;
  FakeTextCache cache_;
  engine::Texture atlas_;
  engine::Sprite frame_{"frame", &atlas_, {0, 0, 0.25f, 0.25f}, {64, 64}, {16, 16, 16, 16}};
  engine::UiRoot* root_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  Node* content_ = nullptr;
  game::UIWrapContent* wrap_ = nullptr;
  engine::DrawList2D list_;
  float top_ = 0.0f;
  float range_ = 0.0f;
  float travelled_ = 0.0f;
  float direction_ = 1.0f;
  long fills_ = 0;
};

void BM_RecycledList(benchmark::State& state) {
  ListScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) screen.Frame();
  state.counters["refills/frame"] =
      benchmark::Counter(static_cast<double>(screen.fills()), benchmark::Counter::kAvgIterations);
}
// 20 items is the yardstick: the same screen whose whole list is barely longer than its rows.
BENCHMARK(BM_RecycledList)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
