#pragma once

#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// An idle shopper of the workshop: walks to its place in a display row and stands there, its
// thought bubble turned to the camera.
class Customer : public engine::Behaviour {
 public:
  enum class States : int { desplay = 0, chasiear = 1, exit = 2 };

  engine::Ref<engine::Transform> point;
  States currentState = States::desplay;  // only desplay has behaviour
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Transform> ToughtBoble;
  engine::Ref<engine::Transform> mainCamera;

  static void describe(engine::TypeDescriber<Customer>& d);

 protected:
  void start() override;
  void update() override;
};

}  // namespace workshop

template <>
struct engine::EnumTraits<workshop::Customer::States> {
  using E = workshop::Customer::States;
  static constexpr std::string_view typeName = "States";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(desplay), ENGINE_ENUM_ENTRY(chasiear),
                                      ENGINE_ENUM_ENTRY(exit)};
};
