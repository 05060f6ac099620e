// The shipped SKU icon table, one reading for every part that shows SKU pictures.

#include "app/compose/SkuPicturesInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ISkuPictures.h"

#include "ui/items/SkuIconTable.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace Corvella::App {

namespace {

std::filesystem::path SkuTableFile(const GameInstall& install) {
    return install.Facts().Resources / "items" / "sku_icons.json";
}

// Puts off reading the table until Assets is first called, then hands the same shared table to
// every caller.
class SkuPictures final : public ISkuPictures {
public:
    explicit SkuPictures(std::function<std::shared_ptr<const Tillora::SkuAssetData_SO>()> read)
        : read_(std::move(read)) {}

    std::shared_ptr<const Tillora::SkuAssetData_SO> Assets() override {
        if (read_) {
            assets_ = read_();
            // Clearing the function marks the read as done, even when it gave null, so a failed
            // read is not repeated. It also frees the path and logger held by the function. If the
            // read throws, this line is not reached and the next call tries again.
            read_ = nullptr;
        }
        return assets_;
    }

private:
    std::function<std::shared_ptr<const Tillora::SkuAssetData_SO>()> read_;
    std::shared_ptr<const Tillora::SkuAssetData_SO> assets_;
};

class SkuPicturesInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&, GamePlacementRegistrations&) override {
        // A second run of this step must not register a new object, which would start unread and
        // load the table again.
        if (registered_) {
            return;
        }
        registered_ = true;
        // The read holds only what it reads from: the file's place and a logger.
        auto logger = install.Logger("SkuPictures");
        auto file = SkuTableFile(install);
        install.Register<ISkuPictures>(
            std::make_shared<SkuPictures>([file = std::move(file), logger = std::move(logger)] {
                return Tillora::SkuIconTable::ReadAssetsFile(file, logger);
            }));
    }

private:
    bool registered_ = false;
};

} // namespace

// Uses the registered table if there is one. Before registration it reads the file directly, and
// each such call reads it anew.
std::shared_ptr<const Tillora::SkuAssetData_SO> ShippedSkuPictures(const GameInstall& install) {
    if (const auto pictures = install.Find<ISkuPictures>()) {
        return pictures->Assets();
    }
    return Tillora::SkuIconTable::ReadAssetsFile(SkuTableFile(install), install.Logger("SkuPictures"));
}

std::unique_ptr<GameInstaller> MakeSkuPicturesInstaller() {
    return std::make_unique<SkuPicturesInstaller>();
}

} // namespace Corvella::App
