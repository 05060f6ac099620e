/*
 * Keeps the plugins in the order given and indexes them by id for Find. The index holds plain
 * pointers, which stay valid because the list beside it shares ownership of the same plugins.
 */
#include "puzzle/engine/WordPuzzleGamePluginsCollection.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle {

WordPuzzleGamePluginsCollection::WordPuzzleGamePluginsCollection(std::vector<PluginPtr> plugins)
    : plugins_(std::move(plugins)) {
    byId_.reserve(plugins_.size());
    // Walks the member, since the parameter has already been moved from. The null test must
    // precede the call to Id.
    for (const auto& plugin : plugins_) {
        if (!plugin) {
            throw ArgumentNullException("plugins", "A plugin of the list is missing.");
        }
        if (!byId_.emplace(plugin->Id(), plugin.get()).second) {
            throw ArgumentException("An item with the same key has already been added. Key: " + plugin->Id(), "key");
        }
    }
}

IWordPuzzlePlugin* WordPuzzleGamePluginsCollection::Find(const std::string& id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

} // namespace Corvella::WordPuzzle
