/*
 * Keeps type-erased components in a map that is allocated on the first add, so an object without
 * components holds just a null pointer. The lookups and the removal test that pointer first and
 * treat a missing map as empty. The header's templates supply the type key and cast the stored
 * pointer back.
 */
#include "puzzle/engine/WordPuzzleObject.h"

#include "framework/core/Exceptions.h"

#include <string>

namespace Corvella::WordPuzzle {

void WordPuzzleObject::AddComponent(std::type_index type, std::shared_ptr<void> component) {
    if (!components_) {
        components_ = std::make_unique<std::unordered_map<std::type_index, std::shared_ptr<void>>>();
    }
    // emplace leaves an existing entry untouched, so the earlier component is still there after
    // the exception.
    if (!components_->emplace(type, std::move(component)).second) {
        throw ArgumentException(std::string("An item with the same key has already been added. Key: ") + type.name(),
                                "key");
    }
}

bool WordPuzzleObject::RemoveComponent(std::type_index type) {
    return components_ && components_->erase(type) > 0;
}

bool WordPuzzleObject::ContainsComponent(std::type_index type) const {
    return components_ && components_->contains(type);
}

bool WordPuzzleObject::TryGetComponent(std::type_index type, std::shared_ptr<void>& component) const {
    if (components_) {
        if (const auto it = components_->find(type); it != components_->end()) {
            component = it->second;
            return true;
        }
    }
    component.reset();
    return false;
}

} // namespace Corvella::WordPuzzle
