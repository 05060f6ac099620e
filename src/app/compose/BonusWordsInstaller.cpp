#include "app/compose/BonusWordsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/GameLevel.h"
#include "app/compose/GameParts.h"
#include "app/compose/GameSettings.h"

#include "app/GamePlacements.h"
#include "app/LevelBonusWords.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"

#include "framework/app/ServiceProviderExtensions.h"
#include "store/actions/SkuBundleRewardAction.h"

namespace Corvella::App {

namespace {

class BonusWordsInstaller final : public GameInstaller {
public:
    Task<> InstallServicesAsync(GameInstall& install, CancellationToken) override {
        LevelBonusWords::Services services;
        services.Player = FindPart<Tillora::Player2>();
        services.Messenger = install.Facts().Messenger;
        services.Clock = install.Facts().Clock;
        services.Logger = install.Logger(Tillora::BonusWordsFeature::Tag);
        bonusWords_ = std::make_shared<LevelBonusWords>(std::move(services));
        install.Register<LevelBonusWords>(bonusWords_);
        return Task<>::CompletedTask();
    }

    Task<> ReadFeatureDataAsync(GameInstall&, CancellationToken cancellationToken) override {
        return ReadAsync(bonusWords_, std::move(cancellationToken));
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        setup.BonusWords = []() -> std::shared_ptr<Tillora::BonusWordsFeature> {
            const auto bonusWords = FindPart<LevelBonusWords>();
            return bonusWords ? bonusWords->Feature() : nullptr;
        };
    }

    void ListPopups(GameInstall&, LevelPopups::Services& popups) override {
        if (bonusWords_) {
            popups.MorePopups = bonusWords_->PopupsRegistration(std::move(popups.MorePopups));
        }
    }

    void ExtendLevelScreens(GameInstall&, LevelScreenExtensions& screens) override {
        screens.AddGameServices([](Tillora::WordGameServices& game) {
            if (const auto bonusWords = FindPart<LevelBonusWords>()) {
                game.Features = bonusWords->InLevelFeatures();
            }
        });
        screens.AddAttach([](const std::shared_ptr<LevelScreenView>& view) {
            const auto bonusWords = FindPart<LevelBonusWords>();
            if (!bonusWords) {
                return;
            }
            LevelBonusWords::Screen screen;
            screen.GameManager = FindPart<Modes::GameManager>();
            if (const auto registrations = FindPart<GamePlacementRegistrations>()) {
                screen.Placements = registrations->Placements();
            }
            if (const auto level = FindPart<GameLevel>()) {
                screen.RewardPresentation =
                    ServiceProviderExtensions::GetService<Tillora::IRewardPresentation>(level->PluginServices());
            }
            bonusWords->AttachButton(view, std::move(screen));
        });
    }

    void Dispose(GameInstall&) override { bonusWords_.reset(); }

private:
    // A data set that does not read leaves the levels without bonus words.
    static Task<> ReadAsync(std::shared_ptr<LevelBonusWords> bonusWords, CancellationToken cancellationToken) {
        std::optional<std::string> text;
        if (const auto settings = FindPart<GameSettings>()) {
            auto read = settings->ReadDataSetAsync(Tillora::BonusWordsFeature::DataSet, std::move(cancellationToken));
            text = co_await read;
        }
        if (bonusWords) {
            bonusWords->Initialize(text);
        }
    }

    std::shared_ptr<LevelBonusWords> bonusWords_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeBonusWordsInstaller() {
    return std::make_unique<BonusWordsInstaller>();
}

} // namespace Corvella::App
