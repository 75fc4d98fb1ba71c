/*
 * Opens a GL context, draws frames through it and reads pixels back. OpenWindow and OpenOffscreen
 * each hand a context to Initialise, and a renderer is given out only if that succeeds. BeginFrame
 * sets inFrame_, and RenderWorld, RenderOverInterface, Draw2D and EndFrame do nothing while it is
 * unset. In a window framebuffer_ stays 0, GL's name for the default framebuffer, so the drawing
 * code binds it without asking where it draws. Scene rendering may leave another target bound, so
 * the main framebuffer and its viewport are set again afterwards.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

// With a buffer bound, GL takes a byte offset into it in the place of a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::OpenWindow(std::string_view title, std::string& error) {
  std::unique_ptr<GlContext> context =
      GlContext::OpenWindow(title, kDefaultWidth, kDefaultHeight, error);
  if (!context) return nullptr;
  std::unique_ptr<GlRenderer> renderer(
      new GlRenderer(std::move(context), kDefaultWidth, kDefaultHeight));
  // On failure the renderer goes out of scope here, and its destructor frees whatever Initialise
  // had made; GL ignores names that are still 0.
  if (!renderer->Initialise(error)) return nullptr;
  return renderer;
}

std::unique_ptr<GlRenderer> GlRenderer::OpenOffscreen(int width, int height, std::string& error) {
  // Checked before a context is made, so a bad size costs nothing.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "Off-screen drawing wants a size from 1 x 1 to 8192 x 8192, not " +
            std::to_string(width) + " x " + std::to_string(height) + ".";
    return nullptr;
  }
  std::unique_ptr<GlContext> context = GlContext::OpenOffscreen(error);
  if (!context) return nullptr;
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(context), width, height));
  if (!renderer->Initialise(error)) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<GlContext> context, int width, int height)
    : context_(std::move(context)), size_{width, height} {}

bool GlRenderer::Initialise(std::string& error) {
  // glGetString needs a current context and gives null without one, which ends in the "no version"
  // message.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
    error = std::string("Drawing needs OpenGL ES 3.0; this context offers ") +
            (version ? version : "no version") + ".";
    return false;
  }
  LogInfo("Drawing with ", version, " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
          context_->offscreen() ? ", off screen" : ", in the window");
  shaders_ = std::make_unique<GlShaderLibrary>();
  // GlResources makes its white texture in its constructor, so it can be built only once the
  // context is known to work.
  resources_ = std::make_unique<GlResources>(state_);
  scene_ = std::make_unique<SceneRenderer>(*this);

  if (context_->offscreen()) {
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.width, size_.height);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.width, size_.height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    // One renderbuffer holds both depth and stencil and serves both attachments.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "Off-screen drawing could not make a " + std::to_string(size_.width) + " x " +
              std::to_string(size_.height) + " framebuffer.";
      return false;
    }
  }

  glGenVertexArrays(1, &flatVertexArray_);
  glGenBuffers(1, &flatVertices_);
  glGenBuffers(1, &flatIndices_);
  // The vertex array records the attribute pointers, the vertex buffer each one reads and the
  // index buffer binding. Draw2D therefore only binds the vertex array and refills the buffers.
  state_.BindVertexArray(flatVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndices_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 2, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(kAttributeUv);
  glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(kAttributeColor);
  // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        Offset(offsetof(Vertex2D, color)));
  glGenVertexArrays(1, &emptyVertexArray_);
  state_.BindVertexArray(0);
  SyncSize();
  return true;
}

GlRenderer::~GlRenderer() {
  if (!context_) return;
  // The GL objects below can be deleted only with their own context current. The scene goes before
  // the resources and shaders, since it was built on this renderer, and context_ outlives them all
  // because it is the first member declared.
  context_->MakeCurrent();
  scene_.reset();
  resources_.reset();
  shaders_.reset();
  glDeleteVertexArrays(1, &flatVertexArray_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteBuffers(1, &flatVertices_);
  glDeleteBuffers(1, &flatIndices_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

bool GlRenderer::offscreen() const { return context_->offscreen(); }

PixelSize GlRenderer::OutputSize() const { return size_; }

void GlRenderer::SyncSize() {
  if (!context_->offscreen()) {
    const PixelSize drawable = context_->DrawableSize();
    // A window that reports no drawable pixels keeps the last good size, so size_ never becomes
    // zero here.
    if (drawable.width > 0 && drawable.height > 0) size_ = drawable;
  }
  if (size_.width != Screen::Width() || size_.height != Screen::Height()) {
    Screen::SetSize(size_.width, size_.height);
  }
}

void GlRenderer::BeginFrame(Color clear) {
  if (!context_->MakeCurrent()) {
    LogError("The drawing context could not be made current; this frame is skipped.");
    // The rest of this frame's calls then return early, and stats_ keeps the numbers of the last
    // frame that began.
    inFrame_ = false;
    return;
  }
  inFrame_ = true;
  stats_ = {};
  state_.Forget();
  // Deleting GL objects needs the current context, which is certain at this point.
  resources_->CollectGarbage();
  SyncSize();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
  // glClear obeys the scissor and the depth mask. A scissor left on would clear only its
  // rectangle, and depth writes left off, as Draw2D leaves them, would keep the old depth.
  state_.SetScissor(false);
  state_.SetDepthWrite(true);
  const Vec4 c = clear.ToFloat();
  glClearColor(c.x, c.y, c.z, c.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  if (context_->offscreen()) {
    // Off-screen frames are whole when this returns, for read-back and for timing.
    glFinish();
  } else {
    context_->Present();
  }
}

void GlRenderer::RenderWorld() {
  if (!inFrame_) return;
  scene_->Render();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
}

void GlRenderer::RenderOverInterface() {
  if (!inFrame_) return;
  scene_->Render(true);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
}

bool GlRenderer::RenderCamera(Camera& camera) {
  if (!context_->MakeCurrent()) return false;
  // Inside a frame BeginFrame has already done this.
  if (!inFrame_) state_.Forget();
  scene_->RenderOne(camera);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
  return true;
}

void GlRenderer::FillRect(const Rect& pixels, Color color) {
  // The texture is null, for which GlResources::Sample gives the white texture. Each call uploads
  // a list of its own, so many rectangles are cheaper gathered into one list for Draw2D.
  DrawList2D list;
  list.AddRect(nullptr, pixels, {0, 0, 1, 1}, color);
  Draw2D(list);
}

void GlRenderer::DrawLine(const Vec2& from, const Vec2& to, Color color) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  // Two equal points have no direction, and the division below would be by zero.
  if (length <= 0.0f) return;
  // One pixel wide, centred on the line.
  const Vec2 side = Vec2(-along.y, along.x) / length * 0.5f;
  // From (10, 20) to (14, 20), along is (4, 0) and side is (0, 0.5), so the corners are (10,
  // 19.5), (14, 19.5), (14, 20.5) and (10, 20.5).
  const Vec2 corners[4] = {from - side, to - side, to + side, from + side};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  DrawList2D list;
  list.AddQuad(nullptr, corners, uvs, color);
  Draw2D(list);
}

// Uploads the whole list once, then draws its commands in order, each with its own texture and
// clip. Depth testing is off, so later commands cover earlier ones.
void GlRenderer::Draw2D(const DrawList2D& list) {
  if (!inFrame_ || list.Empty()) return;
  const GlProgram& program = shaders_->Flat2D();
  if (!program.id) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
  state_.UseProgram(program.id);
  glUniform2f(program.screenSize, static_cast<float>(size_.width),
              static_cast<float>(size_.height));
  state_.SetDepthTest(false);
  state_.SetDepthWrite(false);
  state_.SetCull(GL_NONE);
  state_.SetBlend(true);
  state_.BindVertexArray(flatVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
               list.vertices.data(), GL_STREAM_DRAW);
  // No index buffer is bound by name here: the vertex array bound above brings flatIndices_ with
  // it.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  const std::size_t vertexCount = list.vertices.size();
  for (const DrawCommand2D& command : list.commands) {
    if (command.indexCount == 0) continue;
    // A command that reaches past its lists would read memory it does not own: drop it.
    const std::size_t end = std::size_t{command.firstIndex} + command.indexCount;
    bool fits = end <= list.indices.size();
    // The range is checked first, so this loop reads only inside the index list; it stops at the
    // first index without a vertex.
    for (std::size_t i = command.firstIndex; fits && i < end; ++i) {
      fits = list.indices[i] < vertexCount;
    }
    if (!fits) {
      if (!reportedBadList_) LogError("A 2D draw command points past its vertices; not drawn.");
      // Logged once in the renderer's life, since a bad list is likely to come back every frame.
      reportedBadList_ = true;
      continue;
    }
    if (command.clipped) {
      // Rounds outwards to whole pixels so that partly covered ones are kept: x 10.4 with width
      // 5.2 gives left 10, right 16 and a scissor 6 wide.
      const float left = std::floor(command.clip.x);
      const float bottom = std::floor(command.clip.y);
      const float right = std::ceil(command.clip.x + command.clip.width);
      const float top = std::ceil(command.clip.y + command.clip.height);
      // An empty clip shows nothing, and glScissor refuses a negative size.
      if (right <= left || top <= bottom) continue;
      state_.SetScissor(true);
      glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom),
                static_cast<GLsizei>(right - left), static_cast<GLsizei>(top - bottom));
    } else {
      state_.SetScissor(false);
    }
    glActiveTexture(GL_TEXTURE0);
    // Sample may upload a texture here and bind it on the way, so the unit is chosen before the
    // call and the texture is bound after it.
    const GLuint texture = resources_->Sample(command.texture);
    state_.BindTexture(texture);
    glUniform1i(program.greyscale, command.greyscale ? 1 : 0);
    // The offset is in bytes: a first index of 6 starts 24 bytes in.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   Offset(std::size_t{command.firstIndex} * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += command.indexCount / 3;
  }
  // Keeps the last command's clip from cutting off whatever is drawn next.
  state_.SetScissor(false);
}

void GlRenderer::DrawFullScreen() {
  // No attributes are supplied, so the bound program must place the three vertices by itself, as
  // from gl_VertexID.
  state_.BindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
}

// Reads from whichever framebuffer is bound, so the caller binds it first. At 540 x 960 the image
// takes 2,073,600 bytes, four for each pixel.
Image GlRenderer::ReadBound(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Alignment 1 means rows without padding, so they fill the buffer exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL's first row is the bottom one, as in Image.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return image;
}

Image GlRenderer::ReadFrame() {
  if (!context_->MakeCurrent()) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return ReadBound(size_.width, size_.height);
}

Image GlRenderer::ReadTexture(const RenderTexture& texture) {
  if (!context_->MakeCurrent()) return {};
  // Target makes or resizes the GPU copy if needed, and gives null when GL will not draw into it.
  const GlTexture* gpu = resources_->Target(texture);
  if (!gpu) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
  Image image = ReadBound(texture.width(), texture.height());
  // Lets a frame in progress go on drawing where it was.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return image;
}

}  // namespace engine
