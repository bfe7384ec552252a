#pragma once

#include "game/player/Player_CurrentStat.h"

namespace Generic {

// What a customer shows in its hands: the same record as a character's (the hand objects per kind,
// shown by SetHoldingItem). Its carry state is not read for customers.
using Customer_CurrentStat = Player_CurrentStat;

}  // namespace Generic
