#include "game/Generic/SerializableDecimal.h"

#include <cmath>

#include "engine/text/NumberText.h"

namespace Generic {

void SerializableDecimal::OnBeforeSerialize() {
  // A decimal is always a finite number; anything else is written as zero.
  data = std::string(engine::text::FormatGeneral(std::isfinite(value) ? value : 0.0, kDigits).view());
}

void SerializableDecimal::OnAfterDeserialize() { value = engine::text::ParseDouble(data).value_or(0.0); }

}  // namespace Generic
