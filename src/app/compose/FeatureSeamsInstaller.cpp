// The objects behind the game's own feature seams, one each, registered as IFeatureSeams and handed to the feature
// composition's makers; the screens read the same ones.

// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/compose/FeatureSeamsInstaller.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/IFeatureSeams.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "account/GiftsFeature.h"
#include "account/LocalizationFeature.h"
#include "account/NotificationsFeature.h"
#include "dailypuzzle/IDailyWordCalendarFeature.h"
#include "dailypuzzle/IDailyWordFeature.h"
#include "framework/logging/ILogger.h"
#include "platform/assets/Asset.h"
#include "rewards/LocationRewardFeature.h"
#include "rewards/features/LiveDesignPointsFeature.h"
#include "rewards/features/LiveLocationRewardFeature.h"

#include <string>

namespace Corvella::App {

namespace {

// Answers are made on first request and then kept, so the screens and the composition share one
// object. The daily word and the notifications first look for the composed feature and fall back
// on a kept object; the calendar has no fallback.
class GameFeatureSeams final : public IFeatureSeams {
public:
    // The logger is created from the member, not from the parameter, which has been moved from by
    // then. This works because facts_ is declared before logger_ and members are initialised in
    // declaration order; the logger factory must not be null.
    GameFeatureSeams(GameContext facts, std::weak_ptr<PlayGame> game)
        : facts_(std::move(facts)), game_(std::move(game)), logger_(facts_.LoggerFactory->CreateLogger("Game")) {}

    std::shared_ptr<Tillora::GiftsFeature> Gifts() override {
        if (!gifts_) {
            gifts_ = std::make_shared<Tillora::GiftsFeature>();
        }
        return gifts_;
    }

    std::shared_ptr<Tillora::LocalizationFeature> Localization() override {
        if (!localization_) {
            localization_ = std::make_shared<Tillora::StandInLocalizationFeature>();
        }
        return localization_;
    }

    // The answer can change: a call before MakeLocationReward gets the NoLocationRewardFeature, a
    // later one the live feature. Whoever keeps the early answer does not see the switch, so ask
    // again once the features are composed.
    std::shared_ptr<Tillora::LocationRewardFeature> LocationReward() override {
        // No reward before the composition made the feature.
        if (!locationReward_) {
            locationReward_ = std::make_shared<Tillora::NoLocationRewardFeature>();
        }
        return locationReward_;
    }

    // The feature over the "location_reward" record, made once by the composition over its framework context.
    std::shared_ptr<Tillora::LocationRewardFeature>
    MakeLocationReward(std::shared_ptr<Features::IFeatureContext> context) {
        // Takes the place of a NoLocationRewardFeature handed out earlier; from here on
        // LocationReward finds the field set and returns this object.
        locationReward_ = Features::AbstractFeature::Create<Tillora::LiveLocationRewardFeature>(std::move(context));
        return locationReward_;
    }

    // The composed feature is looked up on each call and never stored here, so the answer moves to
    // it as soon as it exists and falls back again once the game has ended.
    std::shared_ptr<Tillora::IDailyWordFeature> DailyWord() override {
        // The puzzle the composition built over its installer, once it has.
        if (const auto features = Composed(); features && features->DailyWordFeature()) {
            return features->DailyWordFeature();
        }
        if (!dailyWord_) {
            dailyWord_ = std::make_shared<Tillora::NoDailyWordFeature>();
        }
        return dailyWord_;
    }

    // Null until the features are composed and after the game has ended, as no substitute is made;
    // callers must check.
    std::shared_ptr<Tillora::IDailyWordCalendarFeature> DailyWordCalendar() override {
        const auto features = Composed();
        return features ? features->DailyWordCalendarFeature() : nullptr;
    }

    // Chosen as in DailyWord: the composed feature if there is one, otherwise a
    // StandInNotificationsFeature made once and kept.
    std::shared_ptr<Tillora::NotificationsFeature> Notifications() override {
        if (const auto features = Composed(); features && features->NotificationsFeature()) {
            return features->NotificationsFeature();
        }
        if (!notifications_) {
            notifications_ = std::make_shared<Tillora::StandInNotificationsFeature>();
        }
        return notifications_;
    }

private:
    // The game's composed features (null before the features step and once the game has ended).
    std::shared_ptr<FeatureComposition> Composed() const {
        // Locked anew on each call, so these seams never keep the game alive and notice its end.
        const auto game = game_.lock();
        return game ? game->Features()->ComposedFeatures() : nullptr;
    }

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Tillora::GiftsFeature> gifts_;
    std::shared_ptr<Tillora::LocalizationFeature> localization_;
    // Holds either the substitute or the live feature, whichever was set last.
    std::shared_ptr<Tillora::LocationRewardFeature> locationReward_;
    // Only the substitute is kept here; the composed daily word stays with the composition. The
    // same goes for notifications_.
    std::shared_ptr<Tillora::IDailyWordFeature> dailyWord_;
    std::shared_ptr<Tillora::NotificationsFeature> notifications_;
};

// AddPlacements must run before AddFeatures: the hooks take a weak pointer to the seams made
// there, and taken from an empty pointer they would return null for good.
class FeatureSeamsInstaller final : public GameInstaller {
public:
    // Adds no placement of its own; the step is used for its timing, to create and register the
    // seams.
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&, GamePlacementRegistrations&) override {
        // Registered from the player step on: the screens and the composition ask for them from then on.
        seams_ = std::make_shared<GameFeatureSeams>(install.Facts(), install.Game());
        install.Register<IFeatureSeams>(seams_);
    }

    void AddFeatures(GameInstall&, FeatureCompositionSetup& setup) override {
        // The composition takes the objects the screens read.
        const std::weak_ptr<GameFeatureSeams> weak = seams_;
        // The hooks hold the seams weakly, so the setup does not prolong their life; once the
        // seams are gone, a hook returns null.
        setup.Gifts = [weak]() -> std::shared_ptr<Tillora::GiftsFeature> {
            const auto seams = weak.lock();
            return seams ? seams->Gifts() : nullptr;
        };
        setup.Localization = [weak]() -> std::shared_ptr<Tillora::LocalizationFeature> {
            const auto seams = weak.lock();
            return seams ? seams->Localization() : nullptr;
        };
        // Wired to the maker, not to the getter: the feature built over the composition's context
        // is stored in the seams as well, so the screens get that same object.
        setup.LocationReward =
            [weak](
                std::shared_ptr<Features::IFeatureContext> context) -> std::shared_ptr<Tillora::LocationRewardFeature> {
            const auto seams = weak.lock();
            return seams ? seams->MakeLocationReward(std::move(context)) : nullptr;
        };
        // The one hook that bypasses the seams: each call makes a new feature, and no reference to
        // it is kept here.
        setup.DesignPoints =
            [](std::shared_ptr<Tillora::FeatureContext> context) -> std::shared_ptr<Tillora::DesignPointsFeature> {
            return std::make_shared<Tillora::LiveDesignPointsFeature>(std::move(context));
        };
        // While nothing is composed yet, this gives the composition the same NoDailyWordFeature
        // that the screens get.
        setup.DailyWord = [weak]() -> std::shared_ptr<Tillora::IDailyWordFeature> {
            const auto seams = weak.lock();
            return seams ? seams->DailyWord() : nullptr;
        };
    }

    // Drops only the installer's own reference; the seams live on while another holder keeps them.
    void Release(GameInstall&) override { seams_.reset(); }

private:
    std::shared_ptr<GameFeatureSeams> seams_;
};

} // namespace

// Looked up on each call and not cached, so the functions below follow the root's life; without a
// living root the result is null.
std::shared_ptr<IFeatureSeams> FindFeatureSeams() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<IFeatureSeams>() : nullptr;
}

std::unique_ptr<GameInstaller> MakeFeatureSeamsInstaller() {
    return std::make_unique<FeatureSeamsInstaller>();
}

// Like the other lookups below, returns null when the seams cannot be found, so callers must check
// even though the seams themselves always make a gifts feature.
std::shared_ptr<Tillora::GiftsFeature> FoundGifts() {
    const auto seams = FindFeatureSeams();
    return seams ? seams->Gifts() : nullptr;
}

std::shared_ptr<Tillora::LocalizationFeature> FoundLanguageFeature() {
    const auto seams = FindFeatureSeams();
    return seams ? seams->Localization() : nullptr;
}

// Ask again rather than keep the result: it changes when the composition makes the live feature.
std::shared_ptr<Tillora::LocationRewardFeature> FoundLocationReward() {
    const auto seams = FindFeatureSeams();
    return seams ? seams->LocationReward() : nullptr;
}

std::shared_ptr<Tillora::IDailyWordFeature> FoundDailyWord() {
    const auto seams = FindFeatureSeams();
    return seams ? seams->DailyWord() : nullptr;
}

// Null has two causes here: no seams, or seams whose game has no composed calendar.
std::shared_ptr<Tillora::IDailyWordCalendarFeature> FoundDailyWordCalendar() {
    const auto seams = FindFeatureSeams();
    return seams ? seams->DailyWordCalendar() : nullptr;
}

// The result may be a substitute, so a non-null answer does not show that the features have been
// composed.
std::shared_ptr<Tillora::NotificationsFeature> FoundNotifications() {
    const auto seams = FindFeatureSeams();
    return seams ? seams->Notifications() : nullptr;
}

} // namespace Corvella::App
