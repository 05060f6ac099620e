/*
 * Builds one set of shared popup services and offers it, together with its tile styles, through
 * the root. The set is made when the screens are installed, from the game's resources, its record,
 * the lives and the tile feature, so those must be in place by then. FoundTiles is the reading
 * side: it goes from the live root to the registered set and takes the tiles from there.
 */
#include "app/compose/SharedPopupsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ISharedPopups.h"

#include "app/PlayGame.h"
#include "app/PlayGameSharedPopups.h"

#include "store/tiles/TileFeature.h"

namespace Corvella::App {

namespace {

class InstalledSharedPopups final : public ISharedPopups {
public:
    explicit InstalledSharedPopups(std::shared_ptr<const Tillora::SharedPopupServices> services)
        : services_(std::move(services)) {}
    std::shared_ptr<const Tillora::SharedPopupServices> Services() const override { return services_; }
    std::shared_ptr<Tillora::Presentation::TileFeature> Tiles() const override {
        return services_ ? services_->tiles : nullptr;
    }

private:
    std::shared_ptr<const Tillora::SharedPopupServices> services_;
};

class SharedPopupsInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject&) override {
        const auto game = install.Game();
        // Without a game there is no record to build from, so nothing is registered.
        if (!game) {
            return;
        }
        // The tile styles are the composed feature its installer registered (none when the composition made none).
        install.Register<ISharedPopups>(std::make_shared<InstalledSharedPopups>(PlayGameSharedPopups::Services(
            install.Facts().Resources, game->Data()->Record(), AM::LivesManagerLogic(), install.Logger("SharedPopups"),
            install.Find<Tillora::Presentation::TileFeature>())));
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeSharedPopupsInstaller() {
    return std::make_unique<SharedPopupsInstaller>();
}

std::shared_ptr<Tillora::Presentation::TileFeature> FoundTiles() {
    AM* root = AM::AliveInstance();
    // Root, registration and tiles can each be missing; the caller gets null in all three cases.
    const auto shared = root ? root->GetService<ISharedPopups>() : nullptr;
    return shared ? shared->Tiles() : nullptr;
}

} // namespace Corvella::App
