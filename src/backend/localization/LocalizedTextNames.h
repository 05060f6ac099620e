#pragma once

// The object paths and warning texts of the localized text components.

#include "platform/engine/GameObject.h"

#include <string>

namespace Corvella::Localization {

struct LocalizedTextNames {
    // "<parent>/<name>", or "<name>" for an object without parent.
    static std::string PathOf(const Engine::GameObject* object) {
        if (object == nullptr) {
            return std::string();
        }
        const Engine::GameObject* parent = object->Parent();
        return (parent ? parent->Name() + "/" : std::string()) + object->Name();
    }
    static std::string MissingValue(const std::string& key, const Engine::GameObject* object) {
        return "[Localization] Value for key '" + key + "' does not exist (" + PathOf(object) +
               "). Check the key for spaces, typos and other mistakes.";
    }
};

} // namespace Corvella::Localization
