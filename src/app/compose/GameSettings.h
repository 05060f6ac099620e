#pragma once

// The game's configuration as its parts read it (ConfigurationInstaller): the configuration archive, the "gc"
// key-value settings over it, the texts of the game's language, and the archive's data sets.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella {
class ConfigurationRoot;
}
namespace Corvella::Data {
class IDataProvider;
}
namespace Corvella::Localization {
class ILocalizationProvider;
}

namespace Corvella::App {

class GameSettings {
public:
    virtual ~GameSettings() = default;

    // The configuration archive; null when it could not be opened (the game runs on the defaults).
    virtual std::shared_ptr<Data::IDataProvider> Archive() const = 0;
    // The settings over the archive (empty without it).
    virtual std::shared_ptr<ConfigurationRoot> Configuration() const = 0;
    // The texts of the game's language; null when they could not be read.
    virtual std::shared_ptr<const Localization::ILocalizationProvider> Texts() const = 0;
    // The setting of that key, or none.
    virtual std::optional<std::string> Value(const std::string& key) const = 0;
    // The archive's data set of that tag; none without the archive or when it cannot be read (logged).
    virtual Task<std::optional<std::string>> ReadDataSetAsync(std::string tag, CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::App
