#pragma once

#include "engine/core/Behaviour.h"

namespace workshop {

// Marks a place customers of the table shelves walk to; it has no behaviour of its own.
class TableDestanation : public engine::Behaviour {};

}  // namespace workshop
