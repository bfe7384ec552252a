#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Values as fault lines show them: short enough to read on one line, whatever a file holds.
inline constexpr std::size_t kShownCharacters = 80;

// `text` cut to kShownCharacters (at a whole UTF-8 character), with its full length said after.
std::string shortText(std::string_view text);

// A JSON value as compact JSON text, cut like shortText. Never throws, even on text that is not
// valid UTF-8.
std::string shortJson(const nlohmann::json& value);

// The JSON parser's message without its exception id, whole but for the text it quotes back from
// the file ("last read: '...'", "parsing '...'"), which is cut like shortText: a file's endless
// string or number stays one readable line, and the line still says where and why.
std::string parseErrorText(std::string_view message);

// "string \"ten\"", "number 3", "array [1,2]": the value's JSON type, then the value itself.
std::string describeJson(const nlohmann::json& value);

}  // namespace engine
