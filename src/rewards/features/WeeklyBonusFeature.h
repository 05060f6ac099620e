#pragma once

// The weekly bonus: a letter hunt over a campaign's sentence. The campaign is chosen at start-up among those in
// their window (the saved one resumed, else the first of the player's segments, saved with no letters); each
// distinct letter of the sentence is one letter item to collect. As the catalog's filter of WeeklyBonusLetter it
// turns the placeholder letter (-2) of a level reward into the last letter not yet received; it records every
// letter the inventory awards; once all are in, the popup claims the reward.
//
// Exactly once: a letter is saved with the award that carries it (the state is written in the award's change of
// the player record); the claim adds the reward and writes `rc` in one change of the player record, so that one
// save holds both or neither, and a claimed campaign refuses a second claim.
//
// Bad configuration (a letter id or a language given twice, no schedule) leaves the feature uninitialized with
// the base's log; an unreadable saved state is logged by the base and ignored. Main thread only.

#include "rewards/features/WeeklyBonusCampaign.h"
#include "rewards/features/WeeklyBonusFeatureState.h"
#include "rewards/features/WeeklyBonusLetterItem.h"

#include "features/config/schema/RewardsSchema.h"
#include "features/framework/product/AbstractFeature.h"
#include "features/framework/product/FlowMessages.h"

#include "player/skus/ISkuFilter.h"

#include "framework/app/IMessenger.h"
#include "framework/common/Funnel.h"
#include "framework/core/Event.h"
#include "framework/core/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class SkuCatalog;

class WeeklyBonusFeature final : public AbstractFeatureOf<WeeklyBonusConfig, WeeklyBonusFeatureState>,
                                 public ISkuFilter,
                                 public IRecipient<LanguageChangedMessage> {
public:
    static constexpr const char* FeatureTag = "WeeklyBonus";
    static constexpr const char* BonusType = "WeeklyBonus";
    static constexpr const char* Sender = "WeeklyBonus";
    // The players the feature runs for ("Weekly bonus players").
    static constexpr std::int32_t FeatureSegment = 589;
    // The amount of a level reward's letter before the filter chose one.
    static constexpr std::int64_t PlaceholderLetter = -2;

    // Filters WeeklyBonusLetter in `catalog` (none: the shared catalog), records the inventory's letter awards
    // and follows the language messages. `imagesFolder` holds the localized pictures.
    WeeklyBonusFeature(std::shared_ptr<FeatureContext> context, std::shared_ptr<SkuCatalog> catalog = nullptr,
                       std::string imagesFolder = "");
    ~WeeklyBonusFeature() override;

    bool IsInitializedAndEnabled() const override { return AbstractFeatureOf::IsInitializedAndEnabled(); }

    const std::shared_ptr<WeeklyBonusCampaign>& CurrentCampaign() const noexcept { return current_; }
    const std::vector<std::shared_ptr<WeeklyBonusCampaign>>& Campaigns() const noexcept { return campaigns_; }
    // The letter ids received in the current campaign, in order of arrival.
    const std::vector<std::int32_t>& AvailableLetters() const noexcept { return available_; }
    // Received since the popup last revealed them.
    const std::vector<std::int32_t>& LastReceivedLetterItems() const noexcept { return lastReceived_; }
    const OrderedMap<std::int32_t, WeeklyBonusLetterItem>& IdToLettersMap() const noexcept { return letters_; }
    std::int32_t AvailableLettersCount() const noexcept { return static_cast<std::int32_t>(available_.size()); }
    bool IsLetterItemAvailable(std::int32_t id) const;
    // -2: a blank letter (" ", id 0, no icon); else the configured letter.
    bool TryGetLetterItemById(std::int32_t id, WeeklyBonusLetterItem& item) const;

    // Records a received letter (saved, the letter-collected event sent); false when it was already received.
    bool AddAvailableLetterItem(std::int32_t id, const std::shared_ptr<const Funnel>& funnel);
    // Adds the reward and marks it claimed in one change of the player record; false (nothing marked) without a
    // campaign, once claimed, or when the inventory refuses the reward.
    bool SetRewardClaimed(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);
    void ClearLastReceivedItemsList() { lastReceived_.clear(); }
    // The "icon_clicked" event with a new funnel, returned; none without a campaign.
    std::shared_ptr<const Funnel> SendIconClicked(const WeeklyBonusCampaign* campaign);
    bool IsTutorialFinished() const;
    void SetTutorialFinished();
    // The campaigns in their window whose segments hold `segmentId`, in configuration order.
    std::vector<std::shared_ptr<WeeklyBonusCampaign>> GetCampaignsBySegment(std::int32_t segmentId) const;
    static bool IsCampaignSaveValid(const WeeklyBonusFeatureState* state, const WeeklyBonusCampaign* campaign);

    // The catalog filter of WeeklyBonusLetter.
    void Apply(SkuBundle& bundle) override;
    // The language message.
    void Receive(LanguageChangedMessage& message) override;

    std::shared_ptr<Logging::ILogger> Logger() const override { return AbstractFeatureOf::Logger(); }

    // The base's typed operations, open for tests and the fuzz target.
    Task<> InitializeWithConfigAsync(std::shared_ptr<WeeklyBonusConfig> config, CancellationToken token) override;
    Task<> FetchWithStateAsync(std::shared_ptr<WeeklyBonusFeatureState> state, CancellationToken token) override;
    const WeeklyBonusFeatureState* GetFeatureState(WeeklyBonusFeatureState& state) override;

private:
    void SetCampaignFromSaveState(const WeeklyBonusFeatureState& state);
    void SelectNewCampaign();
    void OnItemAwarded(std::int64_t sku, std::int64_t amount, const std::shared_ptr<const Funnel>& funnel);
    void SendLetterCollected(const std::shared_ptr<const Funnel>& funnel, std::int32_t id);

    std::shared_ptr<SkuCatalog> catalog_;
    std::string imagesFolder_;
    std::vector<std::int32_t> available_;
    std::vector<std::int32_t> lastReceived_;
    OrderedMap<std::int32_t, WeeklyBonusLetterItem> letters_;
    std::vector<std::shared_ptr<WeeklyBonusCampaign>> campaigns_;
    std::shared_ptr<WeeklyBonusCampaign> current_;
    EventSubscription awarded_;
    bool languageRegistered_ = false;
};

} // namespace Corvella::Tillora
