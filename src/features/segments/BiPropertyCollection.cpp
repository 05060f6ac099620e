/*
 * Keeps properties in a map keyed by their own names, and turns the map's plain success results
 * into a cleared output on a miss or an exception on a refused add.
 */
#include "features/segments/BiPropertyCollection.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Segments {

bool BiPropertyCollection::TryGetValue(std::string_view propName, std::shared_ptr<BiProperty>& prop) const {
    if (!properties_.TryGetValue(std::string(propName), prop)) {
        prop = nullptr;
        return false;
    }
    return true;
}

void BiPropertyCollection::Add(std::shared_ptr<BiProperty> prop) {
    if (prop == nullptr) {
        throw ArgumentNullException("prop");
    }
    // Copied before the move, which may leave prop empty; the error text below still needs the
    // name.
    const std::string name = prop->Name();
    if (!properties_.TryAdd(name, std::move(prop))) {
        throw ArgumentException("An item with the same key has already been added. Key: " + name, "prop");
    }
}

// Appends to the array; entries already in it stay.
void BiPropertyCollection::CopyTo(std::vector<std::shared_ptr<BiProperty>>& array) const {
    for (const auto& [name, prop] : properties_) {
        array.push_back(prop);
    }
}

} // namespace Corvella::Segments
