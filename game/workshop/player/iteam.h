#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// A loose item lying in the workshop: a second after the character touches it, it flies onto the
// character's hand pile (PlayersHands).
class iteam : public engine::Behaviour {
 public:
  enum class types : int { wood = 0, rocks = 1, wool = 2, iron_ore = 3 };
  static constexpr double kPickDelay = 1.0;

  // Its kind; in scene files "itemType", since "type" names the component there.
  types type = types::wood;
  bool move = false;
  engine::Vec3 distination{0.0f};
  float speed = 0.0f;
  float distance = 1.0f;

  static void describe(engine::TypeDescriber<iteam>& d);

 protected:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine pickUp(engine::Ref<engine::GameObject> hands);
};

}  // namespace workshop

template <>
struct engine::EnumTraits<workshop::iteam::types> {
  using E = workshop::iteam::types;
  static constexpr std::string_view typeName = "types";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(wood), ENGINE_ENUM_ENTRY(rocks),
                                      ENGINE_ENUM_ENTRY(wool), ENGINE_ENUM_ENTRY(iron_ore)};
};
