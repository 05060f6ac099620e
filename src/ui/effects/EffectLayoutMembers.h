#pragma once

// The member readers the layout registrations of the effects share (this folder's, the location effects',
// the widgets'): a component's settings by their field names, scene references as paths relative to the
// component's object, the base settings of every effect (see EffectLayouts.h), and an animator's clips as the
// popups' layouts list them.

#include "platform/animation/engine/AnimatorComponent.h"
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

// The animator states of a layout's "clips" list ({name, frames, frameRate, loop}), bounded so that a state lasts
// at most an hour and never a negative time: added to the object's animator (made when it has none) and, when
// `clips` is given, to that list too. Answers the animator, or none when the layout lists no clips.
inline Engine::AnimatorComponent* ReadAnimatorClips(GameObject& go, const json& c, const std::string& what,
                                                    std::vector<Engine::AnimationClip>* clips = nullptr) {
    if (Member(c, "clips") == nullptr) {
        return nullptr;
    }
    const json& list = ListMember(c, "clips", what);
    auto* animator = go.GetComponent<Engine::AnimatorComponent>();
    if (animator == nullptr) {
        animator = go.AddComponent<Engine::AnimatorComponent>();
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string member = what + ".clips[" + std::to_string(i) + "]";
        const json& clip = list[i];
        if (!clip.is_object()) {
            Fail(member, "expected an object");
        }
        Engine::AnimationClip read;
        IfText(clip, "name", member, [&](std::string v) { read.name = std::move(v); });
        if (read.name.empty()) {
            Fail(member + ".name", "expected the state's name");
        }
        float frames = 0;
        IfNumber(clip, "frames", member, [&](float v) { frames = v; });
        IfNumber(clip, "frameRate", member, [&](float v) { read.frameRate = v; });
        IfFlag(clip, "loop", member, [&](bool v) { read.loop = v; });
        if (!(read.frameRate >= 1.0f && read.frameRate <= 240.0f)) {
            Fail(member + ".frameRate", "expected 1 to 240 frames per second");
        }
        if (!(frames >= 0.0f && frames <= 3600.0f * read.frameRate)) {
            Fail(member + ".frames", "expected 0 to an hour of frames");
        }
        read.length = frames / read.frameRate;
        animator->GetAnimator().AddState(read);
        if (clips != nullptr) {
            clips->push_back(read);
        }
    }
    return animator;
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
