#pragma once

// The SKU pictures of the shipped icon table (resources/items/sku_icons.json) as the game's parts share them: the
// reward popups' items, the puzzle adventure's congratulation grid and the challenge center's rows all draw from
// one table, read once (SkuPicturesInstaller).
//
// Main thread only.

#include <memory>

namespace Corvella::Tillora {
class SkuAssetData_SO;
}

namespace Corvella::App {

class GameInstall;

class ISkuPictures {
public:
    virtual ~ISkuPictures() = default;

    // The table's pictures, read at the first ask; none when the table cannot be read (logged once).
    virtual std::shared_ptr<const Tillora::SkuAssetData_SO> Assets() = 0;
};

// The pictures the living root's table holds; an install of its own (no table registered) reads the shipped table
// itself. None when the table cannot be read.
std::shared_ptr<const Tillora::SkuAssetData_SO> ShippedSkuPictures(const GameInstall& install);

} // namespace Corvella::App
