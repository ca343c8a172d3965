/*
 * Builds a GLSL program from two sources and caches its uniform locations. Build compiles each
 * stage, links them and stores the id only on success, so valid() reflects the last attempt. The
 * Set methods write to whichever program is bound, so Use must come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace fr {
namespace {

GLuint Compile(GLenum stage, const char* source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char is allocated, so the text is a valid empty string even when the
  // driver reports no log.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  log = text.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
  if (id_ != 0) glDeleteProgram(id_);
  id_ = 0;
  // Locations belong to one linked program, so keeping them across a rebuild could direct values
  // to the wrong uniforms.
  uniforms_.clear();
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  // The old program goes first, so a failed Build leaves none rather than the previous one.
  Release();
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = std::string("shader ") + name + ": vertex stage: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string("shader ") + name + ": fragment stage: " + log;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    glDeleteProgram(program);
    error = std::string("shader ") + name + ": link: " + text.data();
    return false;
  }
  id_ = program;
  return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint location = glGetUniformLocation(id_, name);
  // A missing uniform's -1 is cached as well, so it is not looked up again.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace fr
