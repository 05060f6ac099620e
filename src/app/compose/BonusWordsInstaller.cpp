#include "app/compose/BonusWordsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/LevelBonusWords.h"
#include "app/PlayGame.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"

#include "wordgame/game/WordGameServices.h"

namespace Corvella::App {

namespace {

// Runs the campaign of the data set (none when it does not read: the levels have no bonus words).
Task<> RunBonusWordsCampaignAsync(std::shared_ptr<PlayGame> game, std::shared_ptr<LevelBonusWords> bonusWords,
                                  CancellationToken cancellationToken) {
    auto read = game->ReadDataSetAsync(Tillora::BonusWordsFeature::DataSet, std::move(cancellationToken));
    const std::optional<std::string> text = co_await read;
    bonusWords->Initialize(text);
}

class BonusWordsInstaller final : public GameInstaller {
public:
    void BeginLevelServices(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        LevelBonusWords::Services services;
        services.Player = game->Record();
        services.Messenger = install.Facts().Messenger;
        services.Clock = install.Facts().Clock;
        services.Logger = install.Logger(Tillora::BonusWordsFeature::Tag);
        bonusWords_ = std::make_shared<LevelBonusWords>(std::move(services));
        install.Register<LevelBonusWords>(bonusWords_);
    }

    Task<> ReadFeatureDataAsync(GameInstall& install, CancellationToken cancellationToken) override {
        const auto game = install.Game();
        if (!game || !bonusWords_) {
            return Task<>::CompletedTask();
        }
        return RunBonusWordsCampaignAsync(game, bonusWords_, std::move(cancellationToken));
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        std::weak_ptr<LevelBonusWords> weak = bonusWords_;
        setup.BonusWords = [weak]() -> std::shared_ptr<Tillora::BonusWordsFeature> {
            const auto bonusWords = weak.lock();
            return bonusWords ? bonusWords->Feature() : nullptr;
        };
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        if (bonusWords_) {
            popups = bonusWords_->PopupsRegistration(std::move(popups));
        }
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        if (bonusWords_) {
            game.Features = bonusWords_->InLevelFeatures();
        }
    }

    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        const auto game = install.Game();
        if (!bonusWords_ || !game) {
            return;
        }
        LevelBonusWords::Screen screen;
        screen.GameManager = game->Manager();
        screen.Placements = game->Placements();
        bonusWords_->AttachButton(view, std::move(screen));
    }

private:
    std::shared_ptr<LevelBonusWords> bonusWords_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeBonusWordsInstaller() {
    return std::make_unique<BonusWordsInstaller>();
}

} // namespace Corvella::App
