#pragma once
// A linked GLSL program with its uniform locations looked up once by name. Needs a current
// OpenGL context for every call but the constructor; moving hands the GL object over.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/gl/GlHeaders.h"

namespace fr {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links both stages; false, with the stage and the driver's log in `error`.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
  // Deletes the GL program (safe to call twice).
  void Release();
  bool valid() const { return id_ != 0; }
  // Binds the program for the following draws.
  void Use() const;
  // The location of a uniform, -1 when the program has none of that name (setting -1 is a no-op).
  GLint Uniform(const char* name);

  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, const glm::vec2& v) { glUniform2f(Uniform(name), v.x, v.y); }
  void Set(const char* name, const glm::vec3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  void Set(const char* name, const glm::vec4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }
  void Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &m[0][0]); }
  // The first `count` elements of a uniform array.
  void SetArray(const char* name, const glm::vec4* v, int count) { glUniform4fv(Uniform(name), count, &v[0][0]); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace fr
