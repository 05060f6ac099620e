/*
 * Keeps the process-wide layer list in a function-local static that starts with just "Default".
 * SetLayers swaps in a cleaned list that is sure to contain "Default", and ValueOf relies on that
 * for its fallback.
 */
#include "platform/graphics/SortingLayer.h"

#include <algorithm>

namespace Corvella::Engine {

namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> layers{SortingLayer::Default};
    return layers;
}

} // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    std::vector<std::string> layers;
    // The first occurrence keeps its place: A, B, A becomes A, B, and the insertion below then
    // makes it Default, A, B.
    for (std::string& name : names) {
        if (std::find(layers.begin(), layers.end(), name) == layers.end()) {
            layers.push_back(std::move(name));
        }
    }
    if (std::find(layers.begin(), layers.end(), Default) == layers.end()) {
        layers.insert(layers.begin(), Default);
    }
    List() = std::move(layers);
}

const std::vector<std::string>& SortingLayer::Layers() {
    return List();
}

std::int32_t SortingLayer::ValueOf(std::string_view name) {
    const auto& layers = List();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        // This second search finds an entry because the list always holds Default, so the result
        // is a valid index.
        it = std::find(layers.begin(), layers.end(), Default);
    }
    return static_cast<std::int32_t>(it - layers.begin());
}

bool SortingLayer::Exists(std::string_view name) {
    const auto& layers = List();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

} // namespace Corvella::Engine
