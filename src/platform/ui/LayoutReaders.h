#pragma once

// Small readers for the members of a layout's components, shared by the layout loader and the component
// factories registered with it. Each `If...` calls `set` with the member's value when the member is there and
// fails with InvalidDataException "Layout <what>.<key>: ..." when it is there but not of its kind.
//
//   IfNumber(component, "spacing", what, [&](float f) { group.SetSpacing(f); });
//
// `Ref` reads a member naming another object of the layout by its path relative to the component's object
// ("" or "." the object itself, "Panel/Icon" a descendant, each leading "../" one parent up) and hands the
// wanted part of it (the object, its transform or a component) to `set` once the whole tree is built; a path
// that names nothing of that kind fails the build.

#include "framework/core/Exceptions.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/UILayoutLoader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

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

inline Vector2 Vec2(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2) {
        Fail(what, "expected [x, y]");
    }
    return {UILayoutLoader::Number(value[0], what), UILayoutLoader::Number(value[1], what)};
}

inline Vector3 Vec3(const json& value, const std::string& what) {
    if (!value.is_array() || (value.size() != 2 && value.size() != 3)) {
        Fail(what, "expected [x, y] or [x, y, z]");
    }
    return {UILayoutLoader::Number(value[0], what), UILayoutLoader::Number(value[1], what),
            value.size() == 3 ? UILayoutLoader::Number(value[2], what) : 0.0f};
}

template <typename F> void IfVec2(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(Vec2(*v, what + "." + key));
    }
}

template <typename F> void IfVec3(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(Vec3(*v, what + "." + key));
    }
}

// The value named by one of `names` (the enumeration's values 0, 1, 2, ... in that order).
template <typename E> E EnumOf(const json& value, const std::string& what, std::initializer_list<const char*> names) {
    const std::string text = UILayoutLoader::Text(value, what);
    std::int32_t index = 0;
    for (const char* name : names) {
        if (text == name) {
            return static_cast<E>(index);
        }
        ++index;
    }
    Fail(what, "unknown value '" + text + "'");
}

// The object at a path relative to `from` (see above), or null.
inline GameObject* FindRelative(GameObject& from, std::string_view path) {
    GameObject* at = &from;
    while (at != nullptr && (path.starts_with("../") || path == "..")) {
        at = at->Parent();
        path.remove_prefix(path.size() >= 3 ? 3 : 2);
    }
    if (at == nullptr) {
        return nullptr;
    }
    if (path.empty() || path == ".") {
        return at;
    }
    return at->FindChild(path);
}

// The object itself, its transform (of kind T) or its component T; null when it has none.
template <typename T> T* PartOf(GameObject& go) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &go;
    } else if constexpr (std::is_base_of_v<Engine::Transform, T>) {
        return dynamic_cast<T*>(go.GetTransform());
    } else {
        return go.GetComponent<T>();
    }
}

using Later = std::function<void(std::function<void()>)>;

// A scene reference named by a path member, resolved once the whole tree exists.
template <typename T, typename F>
void Ref(GameObject& go, const json& c, const char* key, const std::string& what, const Later& later, F&& set) {
    const json* v = Member(c, key);
    if (v == nullptr) {
        return;
    }
    const std::string path = UILayoutLoader::Text(*v, what + "." + key);
    ObjectPtr<GameObject> owner(&go);
    later([owner, path, what, key, set = std::forward<F>(set)] {
        GameObject* target = owner ? FindRelative(*owner, path) : nullptr;
        T* part = target ? PartOf<T>(*target) : nullptr;
        if (part == nullptr) {
            Fail(what + "." + key, "no matching component at '" + path + "'");
        }
        set(part);
    });
}

template <typename F> void IfColor(const json& c, const char* key, const std::string& what, F&& set) {
    if (const json* v = Member(c, key)) {
        set(UILayoutLoader::ColorValue(*v, what + "." + key));
    }
}

} // namespace Corvella::Engine::UI::LayoutReaders
