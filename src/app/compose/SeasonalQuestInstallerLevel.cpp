/*
 * Puts the seasonal quest within reach of the level screen's widgets by translating the composed
 * quest feature into the interfaces they read. Reads go from a widget through
 * LevelSeasonalQuestFeature to a LevelSeasonalQuest over the current record, where numeric ids
 * become text and a missing object becomes a neutral answer. Events take the opposite way:
 * pickups, start and expiry are subscribed to on the composed side and raised again for the
 * widgets. AttachSeasonalQuestElement ties such a reader, the dropdown element and the screen's
 * surroundings to one controller. The feature, the game and the screen are locked afresh for each
 * call, so none of them is kept alive from here.
 */
#include "app/compose/SeasonalQuestInstallerLevel.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/LevelScreenView.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "events/dropdown/WordGameFeatureElement.h"
#include "framework/app/IConfiguration.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/GameObject.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/QuestItemDropdownIconController.h"

namespace Corvella::App {

namespace {

using Tillora::Presentation::SeasonalQuestState;

constexpr const char* QuestElementSwitch = "seasonal_quest_level_widgets_enabled";

// Inactive leaves the switch by break and shares the final return with any value outside the
// enumeration, so the widgets get None for both.
SeasonalQuestState ShownState(Tillora::CurrentSeasonalQuestState state) {
    switch (state) {
    case Tillora::CurrentSeasonalQuestState::Active:
        return SeasonalQuestState::Active;
    case Tillora::CurrentSeasonalQuestState::Done:
        return SeasonalQuestState::Done;
    case Tillora::CurrentSeasonalQuestState::Expired:
        return SeasonalQuestState::Expired;
    case Tillora::CurrentSeasonalQuestState::Inactive:
        break;
    }
    return SeasonalQuestState::None;
}

// What around the level screen the quest's element reads and calls: the game (its manager, placements, features)
// and the level screen's controller, both held weakly.
class QuestElementSurroundings final : public Tillora::Presentation::ISideWidgetsEnvironment {
public:
    QuestElementSurroundings(std::weak_ptr<PlayGame> game, std::weak_ptr<LevelScreenView> screen)
        : game_(std::move(game)), screen_(std::move(screen)) {}

    std::string GameModeId() const override {
        AM* root = AM::AliveInstance();
        return root ? root->GameModeId().value_or(std::string()) : std::string();
    }
    std::string GameFunnelId() const override {
        AM* root = AM::AliveInstance();
        return root ? root->GameFunnelId() : std::string();
    }
    // True needs both a living game and a manager already set on it; a game without its manager
    // counts as none.
    bool GameManagerExists() const override {
        const auto game = game_.lock();
        return game && game->ManagerSide()->Manager();
    }
    bool IsDailyChaseActive() const override {
        const Tillora::WordGame* level = Level();
        return level != nullptr && level->IsDailyChaseActive();
    }
    // Zero also stands for "no level on the screen", so it can't be told apart from a level that
    // reports 0.
    std::int32_t LastLevelWon() const override {
        const Tillora::WordGame* level = Level();
        return level != nullptr ? level->LastLevelWon() : 0;
    }
    bool IsLevelCompleted() const override {
        const Tillora::WordGame* level = Level();
        return level != nullptr && level->IsLevelCompleted();
    }
    // The nullptr branch makes each conditional yield a temporary, and binding it to a const
    // reference keeps that temporary until the function returns.
    bool InGameCollectableItemsEnabled() const override {
        const auto game = game_.lock();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto& collectables = features ? features->InGameCollectableItemsFeature() : nullptr;
        return collectables && collectables->IsInitializedAndEnabled();
    }
    // Without a game or its placements the request is dropped silently and the funnel goes with
    // it; nothing is queued for later.
    void InvokePlacementIfNotBusy(const std::string& placementId, Tillora::Presentation::FunnelPtr funnel) override {
        const auto game = game_.lock();
        if (game && game->Data()->Placements()) {
            game->Data()->Placements()->InvokeIfNotBusy(placementId,
                                                        std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
        }
    }
    // The game has no layout of its own for "no_connection_popup": the message popup stands in, and the click's
    // funnel ends here.
    void ShowNoInternetIfNotBusy(Tillora::Presentation::FunnelPtr) override {
        // The popup goes straight to the popup manager rather than through InvokeIfNotBusy, so the
        // busy test has to be made here.
        const auto game = game_.lock();
        if (!game || !game->Data()->Placements() || game->Data()->Placements()->IsBusy()) {
            return;
        }
        if (Popups::PopupManager* popups = GamePopupManager()) {
            popups->ShowNoInternetPopup(nullptr);
        }
    }

private:
    // The lock ends on return and the pointer owns nothing: callers use it at once and must not
    // store it.
    Tillora::WordGame* Level() const {
        const auto screen = screen_.lock();
        return screen ? screen->Game() : nullptr;
    }

    std::weak_ptr<PlayGame> game_;
    std::weak_ptr<LevelScreenView> screen_;
};

} // namespace

// --- LevelSeasonalQuest

LevelSeasonalQuest::LevelSeasonalQuest(std::shared_ptr<Tillora::CurrentSeasonalQuest> record)
    : record_(std::move(record)) {
    // A null record is allowed: there is no subscription, and the getters answer None, empty or
    // nullopt. With a record, a pickup of id 12 with count 3 is raised as "12" and 3.
    if (record_) {
        // The record is held here: the subscription ends before it does.
        collected_ = record_->ItemCollected().Subscribe(
            [this](std::int32_t id, std::int32_t count) { itemCollected_.Raise(std::to_string(id), count); });
    }
}

// Members are destroyed in reverse order of declaration, so collected_ goes before record_.
// Declaring collected_ above record_ would turn that order round.
LevelSeasonalQuest::~LevelSeasonalQuest() = default;

SeasonalQuestState LevelSeasonalQuest::CurrentState() const {
    return record_ ? ShownState(record_->CurrentState()) : SeasonalQuestState::None;
}

// A number always gives at least one digit, so empty text can only mean that there is no record.
std::string LevelSeasonalQuest::RequiredItemId() const {
    return record_ ? std::to_string(record_->Required().item_id) : std::string();
}

// The copy is emptied before the record is tested, so a null record gives an empty map. The keys
// sort as text: "10" comes before "9".
const std::map<std::string, std::int32_t>& LevelSeasonalQuest::ItemsCollected() const {
    items_.clear();
    if (record_) {
        for (const auto& [id, count] : record_->Items().Items()) {
            items_.emplace(std::to_string(id), count);
        }
    }
    return items_;
}

// Nullopt means no record or no current level, which differs from a level that requires 0 items.
std::optional<std::int32_t> LevelSeasonalQuest::CurrentLevelItemsRequired() const {
    const Tillora::ClientSeasonalQuestLevel* level = record_ ? record_->CurrentLevel() : nullptr;
    return level != nullptr ? std::optional<std::int32_t>(level->items_required) : std::nullopt;
}

// Order and repeats are kept, unlike in ItemsCollected: 12, 7, 12 becomes "12", "7", "12".
const std::vector<std::string>& LevelSeasonalQuest::CachedCollectableIds() const {
    cached_.clear();
    if (record_) {
        for (const std::int32_t id : record_->CachedCollectableIds()) {
            cached_.push_back(std::to_string(id));
        }
    }
    return cached_;
}

// --- LevelSeasonalQuestFeature

LevelSeasonalQuestFeature::LevelSeasonalQuestFeature(const std::shared_ptr<Tillora::SeasonalQuestFeature>& feature)
    : feature_(feature) {
    // With a null feature nothing is subscribed and feature_ stays empty, so the queries below
    // answer false, null or empty text.
    if (feature) {
        // Both subscriptions end with this reader; the feature's events outliving it call nothing here.
        started_ = feature->SeasonalQuestStarted().Subscribe([this] { seasonalQuestStarted_.Raise(); });
        expired_ = feature->SeasonalQuestExpired().Subscribe([this] { seasonalQuestExpired_.Raise(); });
    }
}

LevelSeasonalQuestFeature::~LevelSeasonalQuestFeature() = default;

bool LevelSeasonalQuestFeature::IsInitialized() const {
    const auto feature = feature_.lock();
    return feature && feature->IsInitialized();
}

bool LevelSeasonalQuestFeature::IsEnabled() const {
    const auto feature = feature_.lock();
    return feature && feature->IsInitializedAndEnabled();
}

// A feature that is gone reads as not paused, so false alone doesn't show that a quest is running.
bool LevelSeasonalQuestFeature::IsPaused() const {
    const auto feature = feature_.lock();
    return feature && feature->IsPaused();
}

std::shared_ptr<Tillora::Presentation::ICurrentSeasonalQuest> LevelSeasonalQuestFeature::CurrentSeasonalQuest() const {
    const auto feature = feature_.lock();
    std::shared_ptr<Tillora::CurrentSeasonalQuest> record = feature ? feature->CurrentSeasonalQuestRecord() : nullptr;
    // Only the cached reader is let go; a caller still holding it keeps both that reader and its
    // record alive.
    if (!record) {
        quest_.reset();
        return nullptr;
    }
    // Records are compared by identity, not content. While the record stays, callers share one
    // reader and their ItemCollected subscriptions go on working. Once another record takes its
    // place a new reader is made, and whoever listened to the old one must subscribe again.
    if (!quest_ || quest_->Record() != record) {
        quest_ = std::make_shared<LevelSeasonalQuest>(std::move(record));
    }
    return quest_;
}

std::string LevelSeasonalQuestFeature::CollectableIcon() const {
    const auto feature = feature_.lock();
    return feature ? feature->CollectableIcon().value_or(std::string()) : std::string();
}

// --- the element

bool SeasonalQuestElementEnabled() {
    AM* root = AM::AliveInstance();
    const auto configuration = root ? root->GetService<IConfiguration>() : nullptr;
    // The false passed here is the fallback, and a missing root or configuration gives the same
    // result.
    return configuration && KeyValueStorageExtensions::GetBool(*configuration, QuestElementSwitch, false);
}

std::shared_ptr<Tillora::Presentation::SeasonalQuestFeature>
LevelWidgetsSeasonalQuest(const std::shared_ptr<PlayGame>& game) {
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    const auto& quest = features ? features->SeasonalQuestFeature() : nullptr;
    if (!quest || !SeasonalQuestElementEnabled()) {
        return nullptr;
    }
    // Each call makes a separate reader with its own subscriptions and cached quest, so readers
    // from two calls never return the same quest object.
    return std::make_shared<LevelSeasonalQuestFeature>(quest);
}

Tillora::Presentation::QuestItemDropdownIconController*
AttachSeasonalQuestElement(GameInstall& install, const std::shared_ptr<LevelScreenView>& view, Engine::GameObject& host,
                           Tillora::Presentation::WordGameFeatureDropdownView* dropdown) {
    // The switch is not read here, unlike in LevelWidgetsSeasonalQuest: a caller that wants it
    // respected asks SeasonalQuestElementEnabled first.
    const auto game = install.Game();
    const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
    const auto& quest = features ? features->SeasonalQuestFeature() : nullptr;
    if (!quest) {
        return nullptr;
    }
    using Tillora::Presentation::QuestItemDropdownIconController;
    auto* go = Engine::GameObject::Create("SeasonalQuestElement", &host);
    auto* controller = go->AddComponent<QuestItemDropdownIconController>();
    AM* root = AM::AliveInstance();
    // The controller gets a reader of its own. The surroundings take the game and the view as weak
    // pointers, so this element doesn't prolong the life of the level screen. Without a root the
    // analytics provider is null.
    controller->InitFeature(std::make_shared<LevelSeasonalQuestFeature>(quest),
                            std::make_shared<Tillora::Presentation::WordGameFeatureElement>(
                                Tillora::SeasonalQuestFeature::FeatureTag, dropdown),
                            std::make_shared<QuestElementSurroundings>(game, view),
                            root ? root->GetService<Analytics::IAnalyticsProvider>() : nullptr);
    controller->ListenToLevelStarts(install.Facts().Messenger);
    return controller;
}

} // namespace Corvella::App
