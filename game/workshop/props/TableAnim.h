#pragma once

#include "engine/core/Behaviour.h"

namespace workshop {

// Marks a table of the scene dressing that its animation moves; it has no fields and no behaviour.
class TableAnim : public engine::Behaviour {};

}  // namespace workshop
