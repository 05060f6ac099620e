#pragma once

// The seasonal quest feature (tag "SeasonalQuest", segment 75, data set "seasonalQuests"): it picks the quest the
// player gets (the first of the player's segments, in their order, that the player has not had and whose window
// is open), starts it or reloads the saved one against the configuration, keeps the quest's counter in step with
// the SeasonalQuest SKU, expires the quest when its window ends, offers the progression rewarded video while
// items are picked up in a level, and names the item's two pictures. Starting a quest sets the SKU to 0 and the
// season pass off: neither carries over.
//
// The game around it is ISeasonalQuestHost, found in the context when first needed. The progression video's
// position is saved as "SeasonalQuest" in the player's feature states. Main thread only.

#include "events/seasonalquest/BramwellsPassFeature.h"
#include "events/seasonalquest/ISeasonalQuestHost.h"
#include "events/seasonalquest/InGameCollectableItemsFeature.h"
#include "events/seasonalquest/SeasonalQuestModel.h"

#include "features/config/schema/game/WordGameRecords.h"
#include "features/framework/product/AbstractFeature.h"
#include "promotions/IRollingBannersOffer.h"
#include "puzzle/plugins/LiveOpsServices.h"

#include "framework/core/Event.h"
#include "framework/json/JsonFields.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct SeasonalQuestFeatureState {
    std::int32_t lprvqid = -1;
    std::int32_t lprvlv = -1;
    std::int32_t lprvin = -1;
};
CORVELLA_JSON_FIELDS(SeasonalQuestFeatureState, lprvqid, lprvlv, lprvin)

class SeasonalQuestFeature final : public AbstractFeatureOf<SeasonalQuestConfig, SeasonalQuestFeatureState>,
                                   public ISeasonalQuestFeature,
                                   public IRollingBannersOffer {
public:
    static constexpr const char* FeatureTag = "SeasonalQuest";
    static constexpr std::int32_t FeatureSegment = 75;
    static constexpr const char* ProgressRvName = "SeasonalQuestProgress";
    static constexpr const char* ProgressRvFunnelTrigger = "seasonal_quest_progress";
    static constexpr const char* ProgressRvFunnelType = "seasonal_quest";
    static constexpr std::int32_t ProgressRvInapp = 9803;

    // ArgumentNullException naming the missing feature.
    SeasonalQuestFeature(std::shared_ptr<FeatureContext> context,
                         std::shared_ptr<InGameCollectableItemsFeature> collectableItems,
                         std::shared_ptr<BramwellsPassFeature> pass);
    ~SeasonalQuestFeature() override;

    // --- ISeasonalQuestFeature
    bool TryGetCollectedItemsCount(std::int32_t& count) const override;
    bool IsInitializedAndEnabled() const override;
    bool IsPaused() const override { return AbstractFeatureOf::IsPaused(); }
    std::shared_ptr<ISeasonalQuest> CurrentQuest() const override { return current_; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeatureOf::Logger(); }

    // --- IRollingBannersOffer
    bool IsOfferAvailable(std::int32_t id) override;

    const std::shared_ptr<CurrentSeasonalQuest>& CurrentSeasonalQuestRecord() const noexcept { return current_; }
    const std::shared_ptr<InGameCollectableItemsFeature>& CollectableItems() const noexcept { return collectables_; }
    const std::shared_ptr<BramwellsPassFeature>& Pass() const noexcept { return pass_; }
    // The quests offered to the player, as the last fetch found them.
    const std::vector<SeasonalQuestDto>& OfferedQuests() const noexcept { return offered_; }
    // Quest end minus now (negative after the end); zero without a quest.
    std::chrono::seconds TimeLeft() const;
    // The item's pictures' addresses once loaded; none before.
    const std::optional<std::string>& CollectableIcon() const noexcept { return collectableIcon_; }
    const std::optional<std::string>& CollectableLobbyIcon() const noexcept { return collectableLobbyIcon_; }

    bool TryLoadCurrentQuest();
    bool StartNewQuest();
    // The team gift of a pass bought with one (the pass's grant): only while the current quest offers team gifts,
    // for a player in a team, with the quest's team bundle; whether it was created.
    bool GrantTeamGift(const PurchaseResult& result);
    // Reloads the pictures, then raises the change notification.
    void UpdateIcons();
    // After a pickup in a level and after a progression video's reward.
    void TryShowProgressionRv();
    // A level starts: its step is the saved one.
    void ResetCachedRvProgress();
    // A level is won: its step is saved.
    void SaveCachedRvProgress();
    void OnQuestLevelChanged(std::int32_t fromLevel, std::int32_t toLevel);
    // The game changed its mode: the first switch after a fetch loads or starts a quest.
    void OnGameModeSwitched();

    Event<>& SeasonalQuestStarted() noexcept { return started_; }
    Event<>& SeasonalQuestExpired() noexcept { return expired_; }

    // The progression video's position (tests, debug).
    std::int32_t LastProgressRvIndex() const noexcept { return lastProgressRvIndex_; }
    std::int32_t CachedProgressionRvIndex() const noexcept { return cachedProgressionRvIndex_; }
    std::int32_t RvItemsToGive() const noexcept { return rvItemsToGive_; }

protected:
    Task<> InitializeWithConfigAsync(std::shared_ptr<SeasonalQuestConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<SeasonalQuestFeatureState> state, CancellationToken token) override;
    const SeasonalQuestFeatureState* GetFeatureState(SeasonalQuestFeatureState& reusable) override;

private:
    static Task<> InitializeParts(std::shared_ptr<InGameCollectableItemsFeature> collectables,
                                  std::shared_ptr<BramwellsPassFeature> pass, CancellationToken token);
    std::shared_ptr<ISeasonalQuestHost> Host() const;
    std::vector<std::int32_t> PlayerSegments() const;
    bool CanRun() const;
    bool IsWindowOpen(const SeasonalQuestDto& quest) const;
    std::vector<ClientSeasonalQuestLevel> LevelsOf(std::int32_t questId) const;
    void Attach(const std::shared_ptr<CurrentSeasonalQuest>& quest);
    void ArmExpiry();
    void OnExpired();
    void OnItemChanged(std::int64_t balance);
    void LoadIcons(std::int32_t itemId);
    void ReleaseIcons();
    void OnProgressVideoClicked();

    std::shared_ptr<InGameCollectableItemsFeature> collectables_;
    std::shared_ptr<BramwellsPassFeature> pass_;
    std::shared_ptr<SeasonalQuestConfig> config_;
    std::vector<SeasonalQuestDto> offered_;
    std::vector<SeasonalQuestRequiredItemDto> requiredItems_;
    std::shared_ptr<CurrentSeasonalQuest> current_;
    std::optional<std::string> collectableIcon_;
    std::optional<std::string> collectableLobbyIcon_;
    std::int32_t lastProgressRvIndex_ = -1;
    std::int32_t lastProgressRvLevel_ = -1;
    std::int32_t lastProgressRvQuest_ = -1;
    std::int32_t rvItemsToGive_ = 0;
    std::int32_t cachedProgressionRvIndex_ = -1;
    bool waitingForModeSwitch_ = false;
    EventSubscription itemChanged_;
    Event<> started_;
    Event<> expired_;
};

} // namespace Corvella::Tillora
