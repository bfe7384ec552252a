/*
 * Builds a GL program from two shader sources and sets its uniforms by name. Each stage is
 * compiled, then both are linked, and a failure at either step deletes the GL objects made so far
 * and throws with the first line of the driver's log.
 */
#include "render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

std::string firstLine(std::string text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

GLuint compile(const std::string& name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  std::vector<char> log(4096);
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteShader(shader);
  throw std::runtime_error("the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                           " shader does not compile: " + firstLine(log.data()));
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is a bare GL name that nothing else would delete when the fragment stage
    // throws.
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here, and GL frees them along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096);
    glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // A constructor that throws never gets its destructor run, so the program is deleted here.
    glDeleteProgram(program_);
    throw std::runtime_error("the " + name + " shaders do not link: " + firstLine(log.data()));
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

// The setters write to the program in use, so use() comes first. A name the linked program lacks
// gives location -1, which GL ignores.
void ShaderProgram::set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::set(const char* name, engine::Vec3 value) const {
  glUniform3f(uniform(name), value.x, value.y, value.z);
}

void ShaderProgram::set(const char* name, int value) const { glUniform1i(uniform(name), value); }

}  // namespace render
