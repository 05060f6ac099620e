#pragma once

// The operations that scene and location content may name. Content is data that can be downloaded, so an
// effect that calls "the operation named X" of a popup or a scene object only ever runs an operation that
// the game registered here under that name; any other name is refused. The registry is filled once by the
// application's composition and then shared read-only.

#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Effects {

class SceneOperationRegistry {
public:
    // Allows `name` on targets of type T (a component or scene object type); `call` receives the target.
    // One name may be registered for several types.
    template <typename T, typename F> void Register(std::string name, F call) {
        entries_[std::move(name)].push_back([call = std::move(call)](Engine::Object& target) {
            if (auto* typed = dynamic_cast<T*>(&target)) {
                call(*typed);
                return true;
            }
            return false;
        });
    }

    bool IsRegistered(std::string_view name) const;
    // Runs the operation `name` on `target`: false (nothing run) when the name is not registered or not for
    // the target's type.
    bool TryInvoke(std::string_view name, Engine::Object& target) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<std::function<bool(Engine::Object&)>>, Hash, std::equal_to<>> entries_;
};

} // namespace Corvella::Effects
