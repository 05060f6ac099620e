#pragma once

// The sorting layers of world renderers, back to front: a renderer on a later layer is drawn over one on an
// earlier layer whatever their orders; within a layer the higher order is drawn on top. "Default" is always
// one of them (first, unless the list names it elsewhere); a name that is not a layer sorts as "Default".
// One list per process, set by the game's content. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Engine {

struct SortingLayer {
    static constexpr const char* Default = "Default";

    // Replaces the layers (back to front); "Default" is put first when missing, repeated names count once.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& Layers();
    // The layer's place in the list (0 the back); the place of "Default" for a name that is not a layer.
    static std::int32_t ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
};

} // namespace Corvella::Engine
