#pragma once

// How a choice of a task is being made: none, the first choice after the task ran, a paid re-choice of a
// finished task, or a change that only stores the new look.

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

enum class ChoiceSelectionMode : std::int32_t { None = 0, Initial = 1, Change = 2, CustomChange = 3 };

// "None", "Initial", "Change" or "CustomChange".
inline std::string ToString(ChoiceSelectionMode mode) {
    switch (mode) {
    case ChoiceSelectionMode::Initial:
        return "Initial";
    case ChoiceSelectionMode::Change:
        return "Change";
    case ChoiceSelectionMode::CustomChange:
        return "CustomChange";
    case ChoiceSelectionMode::None:
        break;
    }
    return "None";
}

} // namespace Corvella::Tillora
