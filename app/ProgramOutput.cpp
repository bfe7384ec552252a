/*
 * Writes a prefixed message to standard error and adds the newline itself, so callers leave it out
 * of the format.
 */
#include "app/ProgramOutput.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace woolwood {

void say(const char* format, ...) {
  engine::Log::flush();
  std::fputs("woolwood: ", stderr);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
}

}  // namespace woolwood
