/*
 * Holds one LevelBonusWords and hands it to each stage of the game's composition.
 * BeginLevelServices has to run first, because the later hooks work from the pointer it sets.
 * Without a game the pointer stays null, and the popups, the level services and the screens are
 * left as they were.
 */
#include "app/compose/BonusWordsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/LevelBonusWords.h"
#include "app/PlayGame.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/modes/GameManager.h"

#include "wordgame/game/WordGameServices.h"

namespace Corvella::App {

namespace {

class BonusWordsInstaller final : public GameInstaller {
public:
    void BeginLevelServices(GameInstall& install) override {
        const auto game = install.Game();
        if (!game) {
            return;
        }
        LevelBonusWords::Services services;
        services.Player = game->Data()->Record();
        services.Messenger = install.Facts().Messenger;
        bonusWords_ = std::make_shared<LevelBonusWords>(std::move(services));
        install.Register<LevelBonusWords>(bonusWords_);
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        // Taken from the pointer's value at this moment: if the object were made later, the step
        // would go on returning null.
        std::weak_ptr<LevelBonusWords> weak = bonusWords_;
        setup.BonusWords =
            [weak](std::shared_ptr<Features::IFeatureContext> context) -> std::shared_ptr<Tillora::BonusWordsFeature> {
            const auto bonusWords = weak.lock();
            return bonusWords ? bonusWords->MakeFeature(std::move(context)) : nullptr;
        };
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        if (bonusWords_) {
            // The list gathered so far is moved in and replaced by the returned one.
            popups = bonusWords_->PopupsRegistration(std::move(popups));
        }
    }

    void AddLevelServices(GameInstall&, Tillora::WordGameServices& game) override {
        if (bonusWords_) {
            // This replaces the features instead of wrapping them, so an installer that wraps
            // them, as the brilliance one does, has to come after this one.
            game.Features = bonusWords_->InLevelFeatures();
        }
    }

    void AttachLevelScreen(GameInstall& install, const std::shared_ptr<LevelScreenView>& view) override {
        const auto game = install.Game();
        if (!bonusWords_ || !game) {
            return;
        }
        LevelBonusWords::Screen screen;
        screen.GameManager = game->ManagerSide()->Manager();
        screen.Placements = game->Data()->Placements();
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
