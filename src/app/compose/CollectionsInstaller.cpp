#include "app/compose/CollectionsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GameFeatures.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "challenges/collections/CollectionsHelper.h"
#include "platform/assets/engine/EngineAssets.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"
#include "wordgame/level/WordGamePuzzleLoader.h"

#include <utility>

namespace Corvella::App {

namespace {

class CollectionsInstaller final : public GameInstaller {
public:
    // The content the features' key names ("Collections") is built in: the built-in collection's pictures.
    void AddFeatures(GameInstall&, FeatureCompositionSetup&) override {
        if (!Engine::EngineAssets::IsInstalled() || contentListed_) {
            return;
        }
        contentListed_ = true;
        Engine::EngineAssets::Addressables().AddCatalog(
            R"({"entries": [{"key": "Collections", "path": "collections/garden.json", "type": "json"}]})");
    }

    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        if (!events) {
            return;
        }
        // The plugin reads the feature from the game's registry; the root offers it, and the running event's icon
        // for the SKU views' icon controller.
        game->PluginServices().Add<Tillora::ITilloraCollectionEventsFeature>(events);
        install.Register<Tillora::ITilloraCollectionEventsFeature>(events);
        install.Register<Tillora::ICollectionEventCampaign>(
            std::make_shared<Tillora::CollectionEventIconSource>(events));
        if (const auto& loader = game->PuzzleLoader()) {
            std::weak_ptr<Tillora::ITilloraPluginContext> context = game;
            loader->SetFeaturePlugin(Tillora::WordPuzzleCollectionsPlugin::PluginId, [context] {
                const auto held = context.lock();
                return held ? Tillora::TilloraPluginFactory::CreateCollections(*held, std::nullopt) : nullptr;
            });
        }
        if (const auto& helper = features->CollectionsHelper()) {
            if ((catalog_ = Tillora::SkuCatalog::Default())) {
                catalog_->SetFilter(MilestoneItem, helper);
            }
        }
    }
    // The catalogue outlives the game: it lets go of the helper with it.
    void Release(GameInstall&) override {
        if (const auto catalog = std::exchange(catalog_, nullptr)) {
            catalog->SetFilter(MilestoneItem, nullptr);
        }
    }

private:
    static constexpr auto MilestoneItem = static_cast<std::uint16_t>(Tillora::SkuId::CollectionMilestoneItem);
    std::shared_ptr<Tillora::SkuCatalog> catalog_;
    bool contentListed_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeCollectionsInstaller() {
    return std::make_unique<CollectionsInstaller>();
}

} // namespace Corvella::App
