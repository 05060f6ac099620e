#pragma once

namespace Corvella::Tillora {

// A collection item whose word was found: its flight waits until the cell shows its letter (together with a
// HasItemComponent).
struct RunCollectableAnimationComponent {};

} // namespace Corvella::Tillora
