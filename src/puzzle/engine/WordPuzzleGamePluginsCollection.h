#pragma once

#include "puzzle/engine/IWordPuzzlePlugin.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::WordPuzzle {

using PluginPtr = std::shared_ptr<IWordPuzzlePlugin>;

// The fixed, ordered plugin list of a game. Every plugin is present and has its own id.
class WordPuzzleGamePluginsCollection {
public:
    // A missing plugin fails with an ArgumentNullException ("plugins"); two plugins with one id fail with an
    // ArgumentException naming the id.
    explicit WordPuzzleGamePluginsCollection(std::vector<PluginPtr> plugins = {});

    std::int32_t Count() const { return static_cast<std::int32_t>(plugins_.size()); }
    const PluginPtr& operator[](std::int32_t index) const { return plugins_.at(static_cast<std::size_t>(index)); }
    auto begin() const { return plugins_.begin(); }
    auto end() const { return plugins_.end(); }
    const std::vector<PluginPtr>& Items() const { return plugins_; }

    // The plugin with that id, or nullptr.
    IWordPuzzlePlugin* Find(const std::string& id) const;

private:
    std::vector<PluginPtr> plugins_;
    std::unordered_map<std::string, IWordPuzzlePlugin*> byId_;
};

} // namespace Corvella::WordPuzzle
