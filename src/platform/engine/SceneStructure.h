#pragma once

// A count of the scene structure's changes in every engine runtime of the process: objects created, moved,
// reordered or destroyed, components added, replaced or removed. Switching objects or behaviours on and off does
// not count. What a pass keeps of the make-up of a tree (which components it holds where) holds while the count
// stays the same.

#include <cstdint>

namespace Corvella::Engine {

std::uint64_t SceneStructureVersion() noexcept;
void NoteSceneStructureChanged() noexcept;

} // namespace Corvella::Engine
