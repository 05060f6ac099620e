// The game manager's level backgrounds over the shipped pictures. Every source reads the game when it is asked and
// holds it weakly: the game holds the game manager, which holds these.

#include "app/compose/LevelBackgroundsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelBackgrounds.h"
#include "app/features/FeatureComposition.h"

#include "app/GameBackgrounds.h"
#include "app/PlayGame.h"
#include "app/features/NoRemoteImages.h"
#include "app/modes/GameManager.h"

#include "farm/data/IFarmDataSet.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "puzzle/game/WordGameFeature.h"

#include "app/compose/ILevelServices.h"

namespace Corvella::App {

namespace {

// No source keeps a result between calls, so they can be handed over before the farm data, profile
// or level feature exist. Until then, and after the game has gone, each answers null, an empty
// key, false or nothing, and the setter does nothing.
std::shared_ptr<Modes::WordGameBackgrounds> MakeBackgroundsOf(const GameInstall& install) {
    const std::weak_ptr<PlayGame> weak = install.Game();
    GameBackgroundSources sources;
    sources.CurrentBackground = [weak]() -> std::shared_ptr<const Tillora::WordGameBackgrounds> {
        const auto game = weak.lock();
        std::shared_ptr<const Tillora::WordGameBackgrounds> current;
        // `current` is passed on only when the feature reports success; whatever a failed try
        // leaves in it is ignored.
        if (!game || !FoundLevelFeature() || !FoundLevelFeature()->TryGetCurrentBackground(current)) {
            return nullptr;
        }
        return current;
    };
    sources.ShownBackground = [weak]() -> std::shared_ptr<const Tillora::WordGameBackgrounds> {
        const auto game = weak.lock();
        return game && FoundLevelFeature() ? FoundLevelFeature()->PreviousBackground() : nullptr;
    };
    sources.SetShownBackground = [weak](std::shared_ptr<const Tillora::WordGameBackgrounds> background) {
        if (const auto game = weak.lock(); game && FoundLevelFeature()) {
            FoundLevelFeature()->SetNewBackground(std::move(background));
        }
    };
    // The key comes from the farm data entry whose string type equals the profile's current farm.
    // It is empty without farm data or a profile, and also when no entry matches.
    sources.DefaultBackgroundKey = [weak]() -> std::string {
        const auto game = weak.lock();
        if (!game || !game->Data()->FarmData() || !game->Data()->Profile()) {
            return {};
        }
        const std::string& farm = game->Data()->Profile()->CurrentFarm();
        // Null entries are skipped and the first match ends the search, so a later entry for the
        // same farm has no effect.
        for (const auto& data : game->Data()->FarmData()->CombinedData()) {
            if (data && data->FarmStringType() == farm) {
                return data->DefaultBackgroundSprite().RuntimeKey();
            }
        }
        return {};
    };
    // False tells the caller that the action never reached the placements, because the game or its
    // placement collection was not there.
    sources.QueueAction = [weak](Tillora::UiActionPtr action) {
        const auto game = weak.lock();
        if (!game || !game->Data()->Placements()) {
            return false;
        }
        game->Data()->Placements()->Invoke(std::move(action), 0);
        return true;
    };
    // The saga's background: its feature's data entry, resolved.
    sources.SagaBackgroundUrl = [weak]() -> std::optional<std::string> {
        const auto game = weak.lock();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto saga = features ? features->SagaFeature() : nullptr;
        std::string url;
        // No saga feature, or a saga without a level background, gives nullopt. A successful try
        // always gives a value, even if the URL it filled in were empty.
        return saga && saga->TryGetLevelBackground(url) ? std::optional<std::string>(url) : std::nullopt;
    };
    return MakeGameBackgrounds(install.Facts().Resources, std::move(sources), std::make_shared<NoRemoteImages>(),
                               install.Logger("UIController"));
}

// Shares the backgrounds object that the game manager was given, so the picture answered follows
// the manager's own reference instead of a copy taken at install time.
class LevelBackgrounds final : public ILevelBackgrounds {
public:
    explicit LevelBackgrounds(std::shared_ptr<Modes::WordGameBackgrounds> backgrounds)
        : backgrounds_(std::move(backgrounds)) {}

    const GameBackgroundPicture* LevelPicture() const override {
        return backgrounds_ ? ShippedBackgroundReference::PictureOf(backgrounds_->WordGameBackgroundReference().get())
                            : nullptr;
    }

private:
    std::shared_ptr<Modes::WordGameBackgrounds> backgrounds_;
};

class LevelBackgroundsInstaller final : public GameInstaller {
public:
    // Without a game or its manager nothing is registered, and FindLevelBackgrounds then answers
    // null.
    void InstallLevelServices(GameInstall& install) override {
        const auto game = install.Game();
        const auto& manager = game ? game->ManagerSide()->Manager() : nullptr;
        if (!manager) {
            return;
        }
        auto backgrounds = MakeBackgroundsOf(install);
        // The manager takes its share before the next line moves the local pointer away; in the
        // reverse order it would be given null.
        manager->SetBackgrounds(backgrounds);
        install.Register<ILevelBackgrounds>(std::make_shared<LevelBackgrounds>(std::move(backgrounds)));
    }
};

} // namespace

// The root is asked on each call and nothing is cached, so the answer follows whichever root is
// alive at that moment.
std::shared_ptr<ILevelBackgrounds> FindLevelBackgrounds() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ILevelBackgrounds>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeLevelBackgroundsInstaller() {
    return std::make_unique<LevelBackgroundsInstaller>();
}

} // namespace Corvella::App
