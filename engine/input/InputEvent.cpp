/*
 * Converts input events to and from single JSON objects, one per recorded line. The writer stores
 * only the fields that the event's kind uses, and the reader demands those same fields.
 * inputEventFromJson settles the frame and kind first, because the kind decides what readFields
 * looks for. The first fault found ends the reading and is returned as text.
 */
#include "engine/input/InputEvent.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool isPointerEvent(InputEventKind kind) {
  return kind == InputEventKind::PointerDown || kind == InputEventKind::PointerMove ||
         kind == InputEventKind::PointerUp;
}

nlohmann::json vec2Json(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }

// Leaves `out` untouched on a fault.
bool readVec2(const nlohmann::json& line, const char* key, Vec2& out, std::string& error) {
  const auto it = line.find(key);
  // The order matters: the value must be known to be an array of two before its elements are
  // looked at.
  if (it == line.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number()) {
    error = std::string("\"") + key + "\" must be [x, y]";
    return false;
  }
  out = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
  return true;
}

bool readPointer(const nlohmann::json& line, int& out, std::string& error) {
  const auto it = line.find("pointer");
  // Compared as long long so that the range is checked before narrowing to int: 0 to 1000000
  // passes, while -1 is refused because negative ids belong to emulated fingers.
  if (it == line.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
      it->get<long long>() > 1000000) {
    error = "\"pointer\" must be a whole number from 0";
    return false;
  }
  out = it->get<int>();
  return true;
}

// Expects event.kind to be set already. On false, some fields may have been filled in.
bool readFields(const nlohmann::json& line, InputEvent& event, std::string& error) {
  if (isPointerEvent(event.kind))
    return readPointer(line, event.pointer, error) && readVec2(line, "position", event.position, error);
  switch (event.kind) {
    case InputEventKind::Wheel: {
      const auto it = line.find("delta");
      if (it == line.end() || !it->is_number()) {
        error = "\"delta\" must be a number";
        return false;
      }
      event.wheel = it->get<float>();
      return true;
    }
    case InputEventKind::Key: {
      const auto key = line.find("key");
      const auto down = line.find("down");
      if (key == line.end() || !key->is_string()) {
        error = "\"key\" must be a key name";
        return false;
      }
      if (down == line.end() || !down->is_boolean()) {
        error = "\"down\" must be true or false";
        return false;
      }
      // An unknown key name is a fault in the data, so the exception becomes an error text like
      // the other faults.
      try {
        event.key = enumFromNameOrThrow<KeyCode>(key->get<std::string>());
      } catch (const std::invalid_argument& e) {
        error = e.what();
        return false;
      }
      event.down = down->get<bool>();
      return true;
    }
    case InputEventKind::ScreenSize:
      // The width and height travel in position, but the line calls them "size".
      if (!readVec2(line, "size", event.position, error)) return false;
      if (event.position.x <= 0 || event.position.y <= 0) {
        error = "\"size\" must be positive";
        return false;
      }
      return true;
    default:
      return true;
  }
}

}  // namespace

// The JSON library keeps object keys sorted, so "event" comes before "frame" whatever the order of
// assignment here.
std::string inputEventToJsonLine(std::uint64_t frame, const InputEvent& event) {
  nlohmann::json line = {{"frame", frame}, {"event", std::string(enumName(event.kind))}};
  if (isPointerEvent(event.kind)) {
    line["pointer"] = event.pointer;
    line["position"] = vec2Json(event.position);
  } else if (event.kind == InputEventKind::Wheel) {
    line["delta"] = event.wheel;
  } else if (event.kind == InputEventKind::Key) {
    line["key"] = std::string(enumName(event.key));
    line["down"] = event.down;
  } else if (event.kind == InputEventKind::ScreenSize) {
    line["size"] = vec2Json(event.position);
  }
  return line.dump();
}

bool inputEventFromJson(const nlohmann::json& line, std::uint64_t& frame, InputEvent& event,
                        std::string& error) {
  // Without this, a line such as [1, 2] would be reported as lacking a frame.
  if (!line.is_object()) {
    error = "expected a JSON object, got " + std::string(line.type_name());
    return false;
  }
  const auto frameIt = line.find("frame");
  // The parser stores whole numbers from 0 as unsigned, so -1 and 12.0 both fail here.
  if (frameIt == line.end() || !frameIt->is_number_unsigned()) {
    error = "\"frame\" must be a whole number from 0";
    return false;
  }
  const auto kindIt = line.find("event");
  if (kindIt == line.end() || !kindIt->is_string()) {
    error = "\"event\" must be an event name";
    return false;
  }
  // Clears whatever the caller passed in, so fields that this kind does not use hold their
  // defaults and events compare equal after a round trip.
  event = InputEvent{};
  try {
    event.kind = enumFromNameOrThrow<InputEventKind>(kindIt->get<std::string>());
  } catch (const std::invalid_argument& e) {
    error = e.what();
    return false;
  }
  // Set before the remaining fields are checked, so the caller may use frame and event only when
  // the result is true.
  frame = frameIt->get<std::uint64_t>();
  return readFields(line, event, error);
}

}  // namespace engine
