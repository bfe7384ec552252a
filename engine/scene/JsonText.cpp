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

std::string shortJson(const nlohmann::json& value) {
  return shortText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string describeJson(const nlohmann::json& value) {
  return std::string(value.type_name()) + " " + shortJson(value);
}

}  // namespace engine
