#pragma once

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/common/TypeNames.h"
#include "framework/core/Exceptions.h"


#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Corvella::WordPuzzle {

struct WordPuzzleGamePluginsExtensions {
    // Calls the action for each plugin that is a T, in order. A failing call does not stop the walk: after the
    // last plugin, one AggregateException holds every error, in the order they happened.
    template <class T = IWordPuzzlePlugin, class Range, class Action>
    static void ForEachPlugin(const Range& plugins, Action&& action) {
        std::vector<std::exception_ptr> errors;
        for (const auto& plugin : plugins) {
            if (auto* typed = dynamic_cast<T*>(plugin.get())) {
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
