#include "engine/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Mesa hands out one display per platform, shared by every off-screen context of the program. It
// is never terminated: that would unload the driver, and the allocations the driver keeps to the
// end could then no longer be told apart from ours by the leak checker.

std::string EglFailure(std::string_view what) {
  std::ostringstream text;
  text << "Could not start off-screen drawing (" << what << ", EGL error 0x" << std::hex
       << eglGetError() << "). It needs Mesa's EGL with the surfaceless platform "
       << "(packages libegl-mesa0 and libgl1-mesa-dri).";
  return text.str();
}

bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
    const bool startsWord = at == list || at[-1] == ' ';
    if (startsWord && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

EGLDisplay SurfacelessDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay && HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) return display;
  }
  // Loaders without platform displays pick the platform from the environment.
  setenv("EGL_PLATFORM", "surfaceless", 0);
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

std::string SdlFailure(std::string_view what) {
  std::string reason = SDL_GetError();
  if (reason.empty()) reason = "no reason given";
  return "Could not open the game window (" + std::string(what) + ": " + reason +
         "). Is a display available to this program, with OpenGL ES 3.0 drivers?";
}

// SDL falls back to these when it finds no display; their windows are never seen.
bool IsInvisibleDriver(const char* driver) {
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

}  // namespace

std::unique_ptr<GlContext> GlContext::OpenOffscreen(std::string& error) {
  EGLDisplay display = SurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    error = EglFailure("no display");
    return nullptr;
  }
  EGLint major = 0;
  EGLint minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error = EglFailure("the display did not start");
    return nullptr;
  }
  std::unique_ptr<GlContext> context(new GlContext());
  context->eglDisplay_ = display;  // from here on the destructor tidies up

  if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    error =
        "Could not start off-screen drawing: this EGL cannot draw without a surface "
        "(EGL_KHR_surfaceless_context is missing).";
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = EglFailure("no OpenGL ES");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
    config = nullptr;  // EGL_KHR_no_config_context: we draw into our own framebuffer anyway
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  EGLContext egl = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (egl == EGL_NO_CONTEXT) {
    error = EglFailure("no OpenGL ES 3.0 context");
    return nullptr;
  }
  context->eglContext_ = egl;
  if (!context->MakeCurrent()) {
    error = EglFailure("the context could not be made current");
    return nullptr;
  }
  return context;
}

std::unique_ptr<GlContext> GlContext::OpenWindow(std::string_view title, int width, int height,
                                                 std::string& error) {
  // EGL on X11 first, the same kind of context as off screen; GLX with an ES profile if that fails.
  for (const char* forceEgl : {"1", "0"}) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl);
    std::unique_ptr<GlContext> context = TryWindow(title, width, height, error);
    if (context || error.find("no display") != std::string::npos) return context;
    if (std::string_view(forceEgl) == "1") LogInfo("Window drawing through EGL failed: ", error);
  }
  return nullptr;
}

std::unique_ptr<GlContext> GlContext::TryWindow(std::string_view title, int width, int height,
                                                std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SdlFailure("video start-up failed");
    return nullptr;
  }
  // An invisible window counts as none, unless someone chose that driver on purpose.
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_SetError("only the %s video driver works here", SDL_GetCurrentVideoDriver());
    error = SdlFailure("no display");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // No high-DPI flag: window coordinates, which input reports, then equal drawable pixels.
  SDL_Window* window =
      SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
  if (!window) {
    error = SdlFailure("no window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext sdl = SDL_GL_CreateContext(window);
  if (!sdl) {
    error = SdlFailure("no OpenGL ES 3.0 context");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<GlContext> context(new GlContext());
  context->window_ = window;
  context->sdlContext_ = sdl;
  if (SDL_GL_SetSwapInterval(1) != 0) LogInfo("No vertical sync: ", SDL_GetError());
  return context;
}

GlContext::~GlContext() {
  if (window_) {
    SDL_GL_DeleteContext(sdlContext_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  if (!eglDisplay_) return;
  eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (eglContext_) eglDestroyContext(eglDisplay_, eglContext_);
}

bool GlContext::MakeCurrent() {
  if (window_) return SDL_GL_MakeCurrent(window_, sdlContext_) == 0;
  return eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_) == EGL_TRUE;
}

void GlContext::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

PixelSize GlContext::DrawableSize() const {
  PixelSize size;
  if (window_) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

}  // namespace engine
