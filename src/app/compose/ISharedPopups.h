#pragma once

#include <memory>

namespace Corvella::Tillora {
struct SharedPopupServices;
}

namespace Corvella::Tillora::Presentation {
class TileFeature;
}

namespace Corvella::App {

// The shared popups' services as the parts reach them: what the game's popup manager lists the shared popups with,
// and the tile styles among them (the board of every level shows them, a won or bought style opens the new-tile
// popup over them).
class ISharedPopups {
public:
    virtual ~ISharedPopups() = default;
    virtual std::shared_ptr<const Tillora::SharedPopupServices> Services() const = 0;
    // The built-in tile styles over the player's owned ones (null without a player).
    virtual std::shared_ptr<Tillora::Presentation::TileFeature> Tiles() const = 0;
};

// The tile styles of the shared popups the living root holds (null without them, also without a root).
std::shared_ptr<Tillora::Presentation::TileFeature> FoundTiles();

} // namespace Corvella::App
