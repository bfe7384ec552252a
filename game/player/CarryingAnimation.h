#pragma once

#include "game/Generic/EnumClass.h"

namespace Generic {

// The animation a character shows for `wanted`: idle and walking have their own forms while the
// character carries something; every other animation (cutting, shearing) shows as it is.
inline AnimationType_MainCharacter CarryingAnimation(AnimationType_MainCharacter wanted, bool holding) {
  if (!holding) return wanted;
  if (wanted == AnimationType_MainCharacter::idle) return AnimationType_MainCharacter::idle_holding;
  if (wanted == AnimationType_MainCharacter::Walking) return AnimationType_MainCharacter::walking_holding;
  return wanted;
}

}  // namespace Generic
