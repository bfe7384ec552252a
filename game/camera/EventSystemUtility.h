#pragma once

namespace Generic {

// Switches all interface pointer input (TouchScript and the stick included) on or off.
class EventSystemUtility {
 public:
  // Acts on the current world's pointer dispatcher; with no world running it logs and does nothing.
  static void SetActiveInput(bool active);
};

}  // namespace Generic
