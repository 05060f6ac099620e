#include "app/compose/ContentImagesInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AM.h"
#include "backend/images/ContentImageLoader.h"
#include "backend/images/presentation/ImageLoader.h"
#include "features/config/AppConfig.h"
#include "features/framework/UrlResolver.h"

namespace Corvella::App {

namespace {

class ContentImagesInstaller final : public GameInstaller {
public:
    void AddServiceParts(GameInstall& install, Tillora::ServiceCompositionParts& parts) override {
        const std::filesystem::path folder = install.Facts().Resources / "content";
        const std::optional<std::string> server = install.Facts().ContentServerUrl;
        const auto logger = install.Logger("ContentImages");
        parts.CreateImageLoader = [folder, server, logger]() -> std::shared_ptr<Assets::IImageLoader> {
            return std::make_shared<Assets::ContentImageLoader>(OfflineContentBaseAddress(server), folder, logger);
        };
    }

    // An image component given no loader of its own (a layout's picture that a view only hands an address)
    // loads through the game's: without it such a picture never loads.
    void InstallScreens(GameInstall& install, Engine::GameObject&) override {
        if (const auto images = install.Find<Assets::IImageLoader>()) {
            Tillora::Presentation::ImageLoader::SetApplicationServices(images, install.Logger("ImageLoader"));
            handedIn_ = true;
        }
    }

    void Release(GameInstall&) override {
        if (handedIn_) {
            Tillora::Presentation::ImageLoader::SetApplicationServices(nullptr, nullptr);
            handedIn_ = false;
        }
    }

private:
    bool handedIn_ = false;
};

} // namespace

std::function<std::string()> OfflineContentBaseAddress(std::optional<std::string> server) {
    // The features resolve a picture's relative address against this base (see AMFeatureContexts.cpp), as their
    // resolver does: a game without a content server or assets address puts the paths after "/".
    return [server = std::move(server)]() -> std::string {
        if (server) {
            return Features::UrlResolver::BaseAddress(*server);
        }
        AM* root = AM::AliveInstance();
        return Features::UrlResolver::BaseAddress(root ? root->AssetsUrl() : std::string());
    };
}

std::function<std::string()> OfflineContentFileBase(std::optional<std::string> server) {
    return [base = OfflineContentBaseAddress(std::move(server))]() -> std::string {
        std::string address = base();
        return Features::UrlResolver::IsAbsolute(address) ? address
                                                          : std::string(AppConfigValues::ProductionContentUrl);
    };
}

std::unique_ptr<GameInstaller> MakeContentImagesInstaller() {
    return std::make_unique<ContentImagesInstaller>();
}

} // namespace Corvella::App
