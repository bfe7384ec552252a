#pragma once

#include <string>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"

namespace render {

// A linked vertex and fragment shader pair. Construction needs a current GL context and throws
// std::runtime_error with the compiler's first complaint when a stage fails.
class ShaderProgram {
 public:
  ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void set(const char* name, const glm::mat4& value) const;
  void set(const char* name, engine::Vec3 value) const;
  void set(const char* name, int value) const;

 private:
  GLuint program_ = 0;
};

}  // namespace render
