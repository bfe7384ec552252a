#pragma once

namespace woolwood {

// One line of the program's own to standard error, "woolwood: ..." in printf form. The log's
// buffered lines go out first, so that the two keep their order.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace woolwood
