#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/IRaycastTarget.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct EnumTraits<TextAlignment> {
  using E = TextAlignment;
  static constexpr std::string_view typeName = "TextAlignment";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(UpperLeft),  ENGINE_ENUM_ENTRY(UpperCenter),  ENGINE_ENUM_ENTRY(UpperRight),
      ENGINE_ENUM_ENTRY(MiddleLeft), ENGINE_ENUM_ENTRY(MiddleCenter), ENGINE_ENUM_ENTRY(MiddleRight),
      ENGINE_ENUM_ENTRY(LowerLeft),  ENGINE_ENUM_ENTRY(LowerCenter),  ENGINE_ENUM_ENTRY(LowerRight)};
};

// A text label in its object's UiRect: plain text (no markup; printable ASCII), font size in canvas
// units, colour and alignment. maxVisibleCharacters (-1: all) shows only the first characters, for
// reveal effects. Labels take no pointer hits unless raycastTarget is switched on, so that a label
// over a surface never swallows its taps.
class UiText final : public Component, public IRaycastTarget {
 public:
  std::string text;
  int fontSize = 24;
  Color color{0.2f, 0.2f, 0.2f, 1.0f};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  int maxVisibleCharacters = -1;
  bool raycastTarget = false;

  static void describe(TypeDescriber<UiText>& d);

  bool isRaycastTarget() const override { return raycastTarget; }
  void setText(std::string value) { text = std::move(value); }
  int characterCount() const { return static_cast<int>(text.size()); }
  // The part of the text that is drawn.
  std::string_view visibleText() const;
};

}  // namespace engine
