#pragma once

// How a list of conditions combines into one answer (segment lists, property expressions). Written as its
// number in JSON records. A number outside 0..6 behaves like Nop.

#include <cstdint>

namespace Corvella::Segments {

enum class LogicGate : std::int32_t {
    // Never true.
    Nop = 0,
    // All hold (an empty list holds).
    And = 1,
    // At least one holds.
    Or = 2,
    // Exactly one holds.
    Xor = 3,
    // Not all hold.
    Nand = 4,
    // None holds.
    Nor = 5,
    // Not exactly one holds.
    Xnor = 6,
};

// The one mapping of gates to their tests: And, Or and Xor ask all / any / exactly one; Nand, Nor and Xnor
// are their negations; any other gate is false. The tests are called lazily (only the one the gate needs).
template <typename All, typename Any, typename One>
bool ApplyLogicGate(LogicGate gate, All&& all, Any&& any, One&& one) {
    switch (gate) {
    case LogicGate::And:
        return all();
    case LogicGate::Or:
        return any();
    case LogicGate::Xor:
        return one();
    case LogicGate::Nand:
        return !all();
    case LogicGate::Nor:
        return !any();
    case LogicGate::Xnor:
        return !one();
    default:
        return false;
    }
}

} // namespace Corvella::Segments
