#pragma once

#include "puzzle/engine/IWordPuzzlePlugin.h"
#include "puzzle/engine/WordPuzzleGamePluginsCollection.h"

#include <optional>
#include <string>

namespace Corvella::WordPuzzle {
class WordPuzzleGame;
}

namespace Corvella::WordPuzzle::Serialization {

// Turns a game's plugins into state texts for a saved game and makes them again from those texts.
class IPluginSerializer {
public:
    virtual ~IPluginSerializer() = default;
    // The plugin's state as text; none when it has no state.
    virtual std::optional<std::string> Serialize(IWordPuzzlePlugin& plugin, WordPuzzleGame& game) = 0;
    // A new plugin for the id, restored from the state text (none for no state).
    virtual PluginPtr Deserialize(const std::string& id, const std::optional<std::string>& state) = 0;
};

// One entry of a plugin serializer: serves one kind of plugin.
class ISpecificPluginSerializer : public IPluginSerializer {
public:
    virtual bool CanSerialize(const IWordPuzzlePlugin& plugin) const = 0;
    virtual bool CanDeserialize(const std::string& id) const = 0;
};

} // namespace Corvella::WordPuzzle::Serialization
