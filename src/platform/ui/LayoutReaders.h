#pragma once

// Small readers for the members of a layout's components, shared by the layout loader and the component
// factories registered with it. Each `If...` calls `set` with the member's value when the member is there and
// fails with InvalidDataException "Layout <what>.<key>: ..." when it is there but not of its kind.
//
//   IfNumber(component, "spacing", what, [&](float f) { group.SetSpacing(f); });

#include "framework/core/Exceptions.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Corvella::Engine::UI::LayoutReaders {

using json = nlohmann::json;

[[noreturn]] inline void Fail(const std::string& what, const std::string& problem) {
    throw InvalidDataException("Layout " + what + ": " + problem);
}

// The member, or null when the object has none.
inline const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <typename F> void IfNumber(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(UILayoutLoader::Number(*v, what + "." + key));
    }
}

template <typename F> void IfInteger(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(UILayoutLoader::Integer(*v, what + "." + key));
    }
}

template <typename F> void IfFlag(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(UILayoutLoader::Flag(*v, what + "." + key));
    }
}

template <typename F> void IfText(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(UILayoutLoader::Text(*v, what + "." + key));
    }
}

template <typename F> void IfColor(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(UILayoutLoader::ColorValue(*v, what + "." + key));
    }
}

} // namespace Corvella::Engine::UI::LayoutReaders
