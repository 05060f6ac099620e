#pragma once

#include "puzzle/serialization/IPluginSerializer.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/core/Exceptions.h"
#include "framework/json/DefaultSettingsJson.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>

namespace Corvella::Tillora {

using Corvella::WordPuzzle::IWordPuzzlePlugin;
using Corvella::WordPuzzle::PluginPtr;
using Corvella::WordPuzzle::WordPuzzleGame;

// The state record of a plugin that keeps none (the stateless form).
struct NoPluginState {
    bool operator==(const NoPluginState&) const = default;
};
constexpr std::tuple<> CorvellaJsonFields(const NoPluginState*) {
    return {};
}

// The saved-state entry of one plugin id: takes the state record out of a running TPlugin, writes it as JSON
// text (default-settings flavour), and makes a new plugin from such a text again. TState is a record with a
// JSON field table.
template <class TPlugin, class TState = NoPluginState>
class WordPuzzleSpecificPluginSerializer : public WordPuzzle::Serialization::ISpecificPluginSerializer {
public:
    using StateGetter = std::function<std::optional<TState>(TPlugin&, WordPuzzleGame&)>;
    using PluginStateGetter = std::function<std::optional<TState>(TPlugin&)>;
    using Factory = std::function<PluginPtr(std::optional<TState>)>;
    using StatelessFactory = std::function<PluginPtr()>;

    // The full form: the state is taken from the plugin and its game.
    WordPuzzleSpecificPluginSerializer(std::string id, StateGetter serialize, Factory deserialize)
        : id_(std::move(id)), serialize_(Require(std::move(serialize), "serialize")),
          deserialize_(Require(std::move(deserialize), "deserialize")) {}

    // The state is taken from the plugin alone.
    WordPuzzleSpecificPluginSerializer(std::string id, PluginStateGetter serialize, Factory deserialize)
        : id_(std::move(id)), deserialize_(Require(std::move(deserialize), "deserialize")) {
        serialize_ = [getter = Require(std::move(serialize), "serialize")](TPlugin& plugin, WordPuzzleGame&) {
            return getter(plugin);
        };
    }

    // A plugin without state: nothing is written, and restoring always makes a fresh plugin (a saved text is
    // not even read).
    WordPuzzleSpecificPluginSerializer(std::string id, StatelessFactory factory)
        : id_(std::move(id)), serialize_([](TPlugin&, WordPuzzleGame&) { return std::optional<TState>{}; }),
          stateless_(true) {
        deserialize_ = [factory = Require(std::move(factory), "factory")](std::optional<TState>) { return factory(); };
    }

    const std::string& Id() const { return id_; }

    // The id matches exactly and the plugin is a TPlugin.
    bool CanSerialize(const IWordPuzzlePlugin& plugin) const override {
        return plugin.Id() == id_ && dynamic_cast<const TPlugin*>(&plugin) != nullptr;
    }

    bool CanDeserialize(const std::string& id) const override { return id == id_; }

    // Another id fails with an ArgumentException ("Id"), a plugin whose class is not exactly TPlugin with one
    // for "plugin". None when the plugin gives no state.
    std::optional<std::string> Serialize(IWordPuzzlePlugin& plugin, WordPuzzleGame& game) override {
        if (plugin.Id() != id_) {
            throw ArgumentException("The plugin id `" + plugin.Id() + "` is not `" + id_ + "`.", "Id");
        }
        if (typeid(plugin) != typeid(TPlugin)) {
            throw ArgumentException("The plugin `" + id_ + "` is not of the class this serializer serves.", "plugin");
        }
        std::optional<TState> state = serialize_(static_cast<TPlugin&>(plugin), game);
        if (!state) {
            return std::nullopt;
        }
        return Json::DefaultSettings::ToJson(*state);
    }

    // Another id fails with an ArgumentException ("Id"); unreadable state text with the JSON reader's
    // FormatException. A missing text (or the text null) gives the factory no state.
    PluginPtr Deserialize(const std::string& id, const std::optional<std::string>& state) override {
        if (id != id_) {
            throw ArgumentException("The plugin id `" + id + "` is not `" + id_ + "`.", "Id");
        }
        std::optional<TState> value;
        if (state && !stateless_) {
            value = Json::DefaultSettings::FromJsonOrNone<TState>(*state);
        }
        return deserialize_(std::move(value));
    }

private:
    template <class F> static F Require(F function, const char* name) {
        if (!function) {
            throw ArgumentNullException(name);
        }
        return function;
    }

    std::string id_;
    StateGetter serialize_;
    Factory deserialize_;
    bool stateless_ = false;
};

} // namespace Corvella::Tillora
