#pragma once
// The desktop renderer: a resizable window drawn with an SDL_Renderer. It keeps engine::Screen
// at the window's drawable size, checked at the start of every frame.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Opens the window. Without a display (or any other failure) it returns none and puts the
  // reason, fit to show the player, in error.
  static std::unique_ptr<SdlRenderer> Open(std::string_view title, std::string& error);

  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Color clear) override;
  void EndFrame() override;

  void FillRect(const Rect& pixels, Color color) override;
  void DrawLine(const Vec2& from, const Vec2& to, Color color) override;
  void Draw2D(const DrawList2D& /*list*/) override {}

  PixelSize OutputSize() const override;

  // Whether SDL fell back to its software renderer.
  bool isSoftware() const { return software_; }

 private:
  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software);
  void SyncScreenSize();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool software_;
};

}  // namespace engine
