#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace workshop {

// The workshop keeps goods in fixed rows of slot objects that are shown while filled.
using SlotRow = std::vector<engine::Ref<engine::GameObject>>;

// Index of the first hidden slot, or -1 when every slot is shown.
int firstHiddenSlot(const SlotRow& slots);
// Index of the last shown slot, or -1 when none is.
int lastShownSlot(const SlotRow& slots);
int shownSlots(const SlotRow& slots);
void showSlot(const SlotRow& slots, int index, bool shown);

}  // namespace workshop
