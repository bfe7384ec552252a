/*
 * Constructors that store whichever of label, mode and arguments the caller gives, moving strings
 * and vectors in to save a copy.
 */
#include "game/interface/EditorButtonMarker.h"

#include <utility>

namespace Generic {

ButtonInspector::ButtonInspector(std::string name, ButtonWorkMode workMode, std::vector<std::any> arguments)
    : buttonName(std::move(name)), mode(workMode), args(std::move(arguments)) {}

// The mode is not initialised here, so it keeps its default, Both.
ButtonInspector::ButtonInspector(std::string name, std::vector<std::any> arguments)
    : buttonName(std::move(name)), args(std::move(arguments)) {}

ButtonInspector::ButtonInspector(ButtonWorkMode workMode, std::vector<std::any> arguments)
    : mode(workMode), args(std::move(arguments)) {}

ButtonInspector::ButtonInspector(std::vector<std::any> arguments) : args(std::move(arguments)) {}

}  // namespace Generic
