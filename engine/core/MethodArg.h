#pragma once

#include <string>
#include <variant>

namespace engine {

// The one optional constant argument of a call made by name (a designer event, a delayed call,
// a routine started by name).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace engine
