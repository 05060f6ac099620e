/*
 * Connects the ads feature to the placements and to each level, and lets ads pause and resume the
 * word game's coins counter. The feature is passed as a source that looks it up on each call, so
 * it need not exist yet when the source is made. Present puts the counter in the shared
 * AdsCoinsCounter slot and Release takes it out.
 */
#include "app/compose/WordGameAdsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/GameWordGameAds.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "ads/AdsCoinsCounter.h"
#include "wordgame/game/WordGameServices.h"
#include "wordgame/screen/WordGameCoinsCounter.h"

namespace Corvella::App {

namespace {

// The level screen's coins counter, while one stands.
class LevelCoinsCounter final : public Tillora::IAdsCoinsCounter {
public:
    void Pause() override { Tillora::Presentation::WordGameCoinsCounter::Pause(); }
    void Resume(bool animate) override { Tillora::Presentation::WordGameCoinsCounter::Resume(animate); }
};

// The source holds the game weakly, so a placement or level that keeps it does not keep the game
// alive. It answers null once the game is gone, and also while there is no composition or no ads
// feature.
GameWordGameAds::FeatureSource AdsFeatureOf(const GameInstall& install) {
    std::weak_ptr<PlayGame> weak = install.Game();
    return [weak]() -> std::shared_ptr<Tillora::AdsFeature> {
        const auto game = weak.lock();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        return features ? features->AdsController() : nullptr;
    };
}

class WordGameAdsInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        AddAdsRegistrations(registrations, AdsFeatureOf(install));
    }

    void AddLevelServices(GameInstall& install, Tillora::WordGameServices& level) override {
        level.Ads = std::make_shared<GameWordGameAds>(AdsFeatureOf(install));
    }

    void Present(GameInstall&) override {
        counter_ = std::make_shared<LevelCoinsCounter>();
        Tillora::AdsCoinsCounter::Set(counter_);
    }

    void Release(GameInstall&) override {
        // The slot is cleared only while it still holds this installer's counter, so one set by
        // someone else after Present stays in place.
        if (counter_ && Tillora::AdsCoinsCounter::Get() == counter_) {
            Tillora::AdsCoinsCounter::Set(nullptr);
        }
        counter_.reset();
    }

private:
    std::shared_ptr<LevelCoinsCounter> counter_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeWordGameAdsInstaller() {
    return std::make_unique<WordGameAdsInstaller>();
}

} // namespace Corvella::App
