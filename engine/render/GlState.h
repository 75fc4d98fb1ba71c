#pragma once
// The GL state the renderer changes often, remembered so that unchanged settings cost no call.
// Forget() after anything else may have touched GL (a new frame).
#include <GLES3/gl3.h>

namespace engine {

class GlState {
 public:
  void Forget() { *this = GlState(); }

  void UseProgram(GLuint program) {
    if (program != program_) glUseProgram(program_ = program);
  }
  void BindVertexArray(GLuint vao) {
    if (vao != vao_) glBindVertexArray(vao_ = vao);
  }
  void BindTexture(GLuint texture) {
    if (texture != texture_) glBindTexture(GL_TEXTURE_2D, texture_ = texture);
  }
  // Straight alpha: colour = src * a + dst * (1 - a); alpha accumulates coverage.
  void SetBlend(bool on) {
    if (Same(blend_, on)) return;
    if (on) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  }
  void SetDepthTest(bool on) {
    if (!Same(depthTest_, on)) on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  void SetDepthWrite(bool on) {
    if (!Same(depthWrite_, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  // GL_NONE for no culling, else GL_BACK or GL_FRONT.
  void SetCull(GLenum face) {
    if (face == cull_) return;
    if (face == GL_NONE) {
      glDisable(GL_CULL_FACE);
    } else {
      if (cull_ == GL_NONE || cull_ == kUnknown) glEnable(GL_CULL_FACE);
      glCullFace(face);
    }
    cull_ = face;
  }
  void SetFrontFace(GLenum winding) {
    if (winding != frontFace_) glFrontFace(frontFace_ = winding);
  }
  void SetScissor(bool on) {
    if (!Same(scissor_, on)) on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
  }

 private:
  static constexpr GLuint kUnknown = 0xFFFFFFFFu;
  // Records the wish; true when it was already so.
  static bool Same(int& known, bool wanted) {
    if (known == (wanted ? 1 : 0)) return true;
    known = wanted ? 1 : 0;
    return false;
  }

  GLuint program_ = kUnknown;
  GLuint vao_ = kUnknown;
  GLuint texture_ = kUnknown;
  int blend_ = -1;
  int depthTest_ = -1;
  int depthWrite_ = -1;
  int scissor_ = -1;
  GLenum cull_ = kUnknown;
  GLenum frontFace_ = kUnknown;
};

}  // namespace engine
