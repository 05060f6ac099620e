#pragma once

namespace Corvella::Tillora {

// Marks a board cell that holds some plugin's item. Every plugin adds it together with its own item
// component and removes both together; random item placements only take unrevealed cells without it.
struct HasItemComponent {};

} // namespace Corvella::Tillora
