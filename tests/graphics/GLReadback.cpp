/*
 * Reads a texture back by drawing it over an RGBA texture of the same size, attached to a
 * temporary framebuffer, and reading that framebuffer's pixels. It needs a current GL context. The
 * framebuffer binding found on entry is put back, but the viewport, clear colour, disabled
 * blending and the source's nearest filters stay as set here, and the source ends up bound to unit
 * 0.
 */
#include "GLReadback.h"

#include <QOpenGLShaderProgram>

#include "graphics/GLFunctions.h"

namespace halvorn::graphics::test {

QImage readTexture(unsigned texture, int width, int height) {
  auto& f = gl();
  GLint previousFramebuffer = 0;
  f.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  // Alpha-only textures cannot be framebuffer attachments: copy through a shader instead.
  QOpenGLShaderProgram program;
  program.addShaderFromSourceCode(QOpenGLShader::Vertex,
      "attribute vec2 corner; varying vec2 uv;\n"
      "void main() { uv = corner * 0.5 + 0.5; gl_Position = vec4(corner, 0.0, 1.0); }\n");
  program.addShaderFromSourceCode(QOpenGLShader::Fragment,
      "precision highp float; uniform sampler2D source; varying vec2 uv;\n"
      "void main() { gl_FragColor = texture2D(source, uv); }\n");
  // Attribute locations take effect at link time, so this must come before link(); the vertex
  // array below relies on index 0.
  program.bindAttributeLocation("corner", 0);
  QImage image(width, height, QImage::Format_RGBA8888);
  // This is what the caller gets when the program does not link: a transparent image of the
  // requested size.
  image.fill(Qt::transparent);
  if (!program.link()) return image;

  GLuint copy = 0, framebuffer = 0;
  f.glGenTextures(1, &copy);
  f.glBindTexture(GL_TEXTURE_2D, copy);
  f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  f.glGenFramebuffers(1, &framebuffer);
  f.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  f.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy, 0);
  f.glViewport(0, 0, width, height);
  // With blending on, texels with partial alpha could be mixed with the cleared background instead
  // of being copied.
  f.glDisable(GL_BLEND);
  f.glClearColor(0, 0, 0, 0);
  f.glClear(GL_COLOR_BUFFER_BIT);

  f.glActiveTexture(GL_TEXTURE0);
  f.glBindTexture(GL_TEXTURE_2D, texture);
  // Source and target have the same size, so nearest sampling returns each texel unmixed. A
  // mipmapping filter would also make a texture without mipmaps incomplete.
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  program.bind();
  program.setUniformValue("source", 0);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  // With a buffer bound, the corners pointer would be taken as an offset into that buffer.
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  f.glEnableVertexAttribArray(0);
  f.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
  f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  f.glDisableVertexAttribArray(0);
  // Rows come back bottom first, which is texel row 0 first: the texture's own order.
  f.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());

  f.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  f.glDeleteFramebuffers(1, &framebuffer);
  f.glDeleteTextures(1, &copy);
  f.glBindTexture(GL_TEXTURE_2D, texture);
  return image;
}

}  // namespace halvorn::graphics::test
