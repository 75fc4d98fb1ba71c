/*
 * Opens a window through SDL and draws filled rectangles and lines in it, turning coordinates that
 * count up from the bottom into SDL's, which count down from the top. Open starts the video
 * subsystem, then makes the window, then the renderer, and undoes the finished steps if a later
 * one fails. Each frame starts with BeginFrame, which brings Screen up to date and clears, and
 * ends with EndFrame, which shows what was drawn.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Reads SDL's last error, so call it before any clean-up call that could replace the message.
std::string OpenFailure(std::string_view what) {
  std::string reason = SDL_GetError();
  if (reason.empty()) reason = "no reason given";
  return "Could not open the game window (" + std::string(what) + ": " + reason +
         "). Is a display available to this program?";
}

// SDL falls back to these when it finds no display; their windows are never seen.
bool IsInvisibleDriver(const char* driver) {
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Open(std::string_view title, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = OpenFailure("video start-up failed");
    return nullptr;
  }
  // An invisible window counts as none, unless someone chose that driver on purpose.
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    // Sets SDL's error text by hand, since nothing failed inside SDL, so that OpenFailure has a
    // reason to report.
    SDL_SetError("only the %s video driver works here", SDL_GetCurrentVideoDriver());
    error = OpenFailure("no display");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // No high-DPI flag: window coordinates, which input reports, then equal drawable pixels.
  SDL_Window* window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
                                        SDL_WINDOW_RESIZABLE);
  if (!window) {
    error = OpenFailure("no window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  bool software = false;
  // The -1 lets SDL take the first driver that offers what the flags ask for.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    LogWarning("No accelerated renderer (", SDL_GetError(), "); drawing in software");
    software = true;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    error = OpenFailure("no renderer");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Without blending, the alpha of a colour given to FillRect or DrawLine would have no effect.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, software));
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software)
    : window_(window), renderer_(renderer), software_(software) {
  SyncScreenSize();
}

// Undoes Open in reverse: the renderer draws into the window, so it goes first, and the video
// subsystem goes last.
SdlRenderer::~SdlRenderer() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::BeginFrame(Color clear) {
  SyncScreenSize();
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() { SDL_RenderPresent(renderer_); }

// In a window 960 high, a rectangle at y 100 and 50 high gets its top edge at 960 - 100 - 50 =
// 810.
void SdlRenderer::FillRect(const Rect& pixels, Color color) {
  // SDL counts rows from the top.
  const SDL_FRect flipped{pixels.x, static_cast<float>(OutputSize().height) - pixels.y - pixels.height,
                          pixels.width, pixels.height};
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &flipped);
}

void SdlRenderer::DrawLine(const Vec2& from, const Vec2& to, Color color) {
  // Lines name rows of pixels rather than edges, hence the - 1: with a height of 960, y 0 is row
  // 959, the lowest one.
  const float top = static_cast<float>(OutputSize().height - 1);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderDrawLineF(renderer_, from.x, top - from.y, to.x, top - to.y);
}

PixelSize SdlRenderer::OutputSize() const {
  PixelSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    // Falling back to the size Screen already has means SyncScreenSize sees no change when the
    // query fails.
    return {Screen::Width(), Screen::Height()};
  }
  return size;
}

void SdlRenderer::SyncScreenSize() {
  const PixelSize size = OutputSize();
  if (size.width != Screen::Width() || size.height != Screen::Height()) {
    Screen::SetSize(size.width, size.height);
  }
}

}  // namespace engine
