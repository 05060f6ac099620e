#pragma once

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/common/TypeNames.h"
#include "framework/core/Exceptions.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Corvella::WordPuzzle {

struct WordPuzzleGamePluginsExtensions {
    // The plugin as a T, or nullptr: dynamic_cast's answer, which depends only on the plugin's dynamic type, kept
    // per type in a small table of the calling thread (the board's hooks ask it for every cell of every word).
    template <class T> static T* As(IWordPuzzlePlugin* plugin) {
        static_assert(std::is_base_of_v<IWordPuzzlePlugin, T>, "T must be a plugin type");
        if (plugin == nullptr) {
            return nullptr;
        }
        struct Slot {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        thread_local std::array<Slot, 64> slots{};
        const std::type_info& type = typeid(*plugin);
        Slot& slot = slots[std::hash<const void*>{}(&type) % slots.size()];
        if (slot.type != &type) {
            slot.is = dynamic_cast<T*>(plugin) != nullptr;
            slot.type = &type;
        }
        return slot.is ? static_cast<T*>(plugin) : nullptr;
    }

    // Calls the action for each plugin that is a T, in order. A failing call does not stop the walk: after the
    // last plugin, one AggregateException holds every error, in the order they happened.
    template <class T = IWordPuzzlePlugin, class Range, class Action>
    static void ForEachPlugin(const Range& plugins, Action&& action) {
        std::vector<std::exception_ptr> errors;
        for (const auto& plugin : plugins) {
            if (auto* typed = As<T>(plugin.get())) {
                try {
                    action(*typed);
                } catch (...) {
                    errors.push_back(std::current_exception());
                }
            }
        }
        if (!errors.empty()) {
            throw AggregateException(std::move(errors));
        }
    }

    template <class T = IWordPuzzlePlugin, class Action>
    static void ForEachPlugin(const WordPuzzleGame& game, Action&& action) {
        ForEachPlugin<T>(game.Plugins(), std::forward<Action>(action));
    }
};

} // namespace Corvella::WordPuzzle

namespace Corvella::WordPuzzle::Extensions {

struct WordPuzzleGameExtensions {
    // The first plugin of the game, in plugin order, that is a T.
    template <class T> static bool TryGetPlugin(const WordPuzzleGame& game, std::shared_ptr<T>& plugin) {
        for (const auto& candidate : game.Plugins()) {
            if (auto typed = std::dynamic_pointer_cast<T>(candidate)) {
                plugin = std::move(typed);
                return true;
            }
        }
        plugin.reset();
        return false;
    }

    // As TryGetPlugin; without one fails with "Unable to find plugin of the type " and the type's name.
    template <class T> static std::shared_ptr<T> GetPlugin(const WordPuzzleGame& game) {
        std::shared_ptr<T> plugin;
        if (!TryGetPlugin(game, plugin)) {
            throw InvalidOperationException("Unable to find plugin of the type " + TypeName(typeid(T)));
        }
        return plugin;
    }

    // The type's own name without its namespaces ("SomePlugin").
    static std::string TypeName(const std::type_info& type) { return TypeNames::ShortName(type.name()); }
};

} // namespace Corvella::WordPuzzle::Extensions
