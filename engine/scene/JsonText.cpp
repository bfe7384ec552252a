#include "engine/scene/JsonText.h"

namespace engine {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t countCharacters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += isContinuationByte(c) ? 0 : 1;
  return count;
}

}  // namespace

std::string shortText(std::string_view text) {
  if (text.size() <= kShownCharacters) return std::string(text);
  std::size_t cut = kShownCharacters;
  while (cut > 0 && isContinuationByte(text[cut])) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(countCharacters(text)) + " characters)";
}

std::string parseErrorText(std::string_view message) {
  // "[json.exception.parse_error.101] parse error at line 1, column 9: ...": the id tells a reader nothing.
  if (message.starts_with("[json.exception.")) {
    const std::size_t idEnd = message.find("] ");
    if (idEnd != std::string_view::npos) message.remove_prefix(idEnd + 2);
  }
  std::size_t quoted = std::string_view::npos;
  for (std::string_view marker : {"last read: '", "parsing '"}) {
    if (const std::size_t at = message.find(marker); at != std::string_view::npos) {
      quoted = at + marker.size();
      break;
    }
  }
  // The parser's own words are short; only what it quotes from the file can be of any length.
  if (quoted == std::string_view::npos) return std::string(message);
  // The quoted text ends before "; expected ..." (which has quotes of its own) or at the last quote.
  std::size_t end = message.rfind("'; expected ");
  if (end == std::string_view::npos || end < quoted) end = message.rfind('\'');
  if (end == std::string_view::npos || end < quoted) end = message.size();
  return std::string(message.substr(0, quoted)) + shortText(message.substr(quoted, end - quoted)) +
         std::string(message.substr(end));
}

std::string shortJson(const nlohmann::json& value) {
  return shortText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string describeJson(const nlohmann::json& value) {
  if (value.is_null()) return "null";  // not "null null"
  return std::string(value.type_name()) + " " + shortJson(value);
}

}  // namespace engine
