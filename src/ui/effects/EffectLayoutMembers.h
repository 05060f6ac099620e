#pragma once

// The member readers the layout registrations of the effects share (this folder's, the location effects',
// the widgets'): a component's settings by their field names, scene references as paths relative to the
// component's object, and the base settings of every effect (see EffectLayouts.h).

#include "platform/ui/LayoutReaders.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/audio/AudioIndex.h"
#include "ui/effects/EffectLayouts.h"
#include "ui/effects/TweenBaseEffect.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvella::Effects::LayoutMembers {

using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::UI::UILayoutLoader;
using json = nlohmann::json;
using namespace Engine::UI::LayoutReaders;

// The readers of one component's members: `what` names it in errors ("Object.Type").
struct Members {
    GameObject& go;
    const json& c;
    std::string what;
    const Later& later;

    void Number(const char* key, float& field) const {
        IfNumber(c, key, what, [&](float f) { field = f; });
    }
    void Integer(const char* key, std::int32_t& field) const {
        IfInteger(c, key, what, [&](std::int32_t n) { field = n; });
    }
    void Flag(const char* key, bool& field) const {
        IfFlag(c, key, what, [&](bool b) { field = b; });
    }
    void Text(const char* key, std::string& field) const {
        IfText(c, key, what, [&](std::string t) { field = std::move(t); });
    }
    void Color(const char* key, Engine::Color& field) const {
        IfColor(c, key, what, [&](Engine::Color v) { field = v; });
    }
    void Vector2(const char* key, Engine::Vector2& field) const {
        IfVec2(c, key, what, [&](Engine::Vector2 v) { field = v; });
    }
    void Vector3(const char* key, Engine::Vector3& field) const {
        IfVec3(c, key, what, [&](Engine::Vector3 v) { field = v; });
    }
    void Ease(const char* key, Engine::Ease& field) const {
        if (const json* v = Member(c, key)) {
            field = EffectLayouts::Ease(*v, what + "." + key);
        }
    }
    template <typename E> void Enum(const char* key, E& field, std::initializer_list<const char*> names) const {
        if (const json* v = Member(c, key)) {
            field = EnumOf<E>(*v, what + "." + key, names);
        }
    }
    // A sound id by its number.
    void Sound(const char* key, Audio::AudioIndex& field) const {
        IfInteger(c, key, what, [&](std::int32_t n) { field = static_cast<Audio::AudioIndex>(n); });
    }
    // A scene reference: the part T of the object the path names.
    template <typename T> void Reference(const char* key, ObjectPtr<T>& field) const {
        Ref<T>(go, c, key, what, later, [&field](T* part) { field.Reset(part); });
    }
    // A list of scene references: an array of paths.
    template <typename T> void References(const char* key, std::vector<ObjectPtr<T>>& field) const {
        const json* v = Member(c, key);
        if (v == nullptr) {
            return;
        }
        const std::string member = what + "." + key;
        if (!v->is_array()) {
            Fail(member, "expected a list of paths");
        }
        field.assign(v->size(), ObjectPtr<T>{});
        ObjectPtr<GameObject> owner(&go);
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string path = UILayoutLoader::Text((*v)[i], member);
            later([owner, path, member, &field, i] {
                GameObject* target = owner ? FindRelative(*owner, path) : nullptr;
                T* part = target ? PartOf<T>(*target) : nullptr;
                if (part == nullptr) {
                    Fail(member, "no matching component at '" + path + "'");
                }
                field[i].Reset(part);
            });
        }
    }
};

// The list member `key` of `c` (an empty list when absent); a member that is not a list fails.
inline const json& ListMember(const json& c, const char* key, const std::string& what) {
    static const json empty = json::array();
    const json* v = Member(c, key);
    if (v == nullptr) {
        return empty;
    }
    if (!v->is_array()) {
        Fail(what + "." + key, "expected a list");
    }
    return *v;
}

inline void ReadBase(BaseEffect& effect, const Members& m) {
    m.Flag("autostart", effect.autostart);
    m.Flag("ignoreUpdate", effect.ignoreUpdate);
    m.Number("delay", effect.delay);
    m.Number("duration", effect.duration);
    m.Flag("isLooped", effect.isLooped);
    m.Integer("loops", effect.loops);
    m.Flag("isDebug", effect.isDebug);
    m.Flag("IsResetOnComplete", effect.IsResetOnComplete);
}

inline void ReadTween(TweenBaseEffect& effect, const Members& m) {
    ReadBase(effect, m);
    m.Flag("EaseOrCurve", effect.EaseOrCurve);
    m.Enum("loopType", effect.loopType, {"Restart", "Yoyo", "Incremental"});
    m.Ease("EaseType", effect.EaseType);
    if (const json* v = Member(m.c, "curve")) {
        effect.curve = EffectLayouts::Curve(*v, m.what + ".curve");
    }
    m.Number("overshot", effect.overshot);
}

template <typename T, typename Read> void Add(UILayoutLoader& loader, const char* type, Read read) {
    const std::string name = type;
    loader.RegisterComponent(name, [name, read](GameObject& go, const json& c, const Later& later) {
        T* component = go.AddComponent<T>();
        const Members members{go, c, go.Name() + "." + name, later};
        if constexpr (std::is_base_of_v<TweenBaseEffect, T>) {
            ReadTween(*component, members);
        } else if constexpr (std::is_base_of_v<BaseEffect, T>) {
            ReadBase(*component, members);
        }
        read(*component, members);
    });
}

} // namespace Corvella::Effects::LayoutMembers
