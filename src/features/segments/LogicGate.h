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

} // namespace Corvella::Segments
