#pragma once

// The bonus words: extra words found in a level fill the bars of the running campaign of the "bonus_words" data
// set (one campaign at a time, chosen by the feature framework by window, cooldown and segments). One counter of
// bonus words serves all bars; it starts at 0 with each new campaign. Whether the player ever found a bonus word
// is kept for the life of the install. Both, and the campaign with its current bar, are saved under "BonusWords"
// (BonusWordsState); the earlier saved form is read once and replaced.
//
// A bar's reward is paid exactly once: the inventory's grant, the counter's decrease and the feature state written
// into the player's feature states happen inside one change of the player record, so that one save holds all of
// them or none.
//
// Messages: BonusWordsCampaignStartedMessage, BonusWordFoundMessage, BonusWordFailedMessage,
// BonusWordsProgressBarCompletedMessage (once per crossing of a bar's need) and BonusWordsRewardCollectedMessage,
// each sent (and logged) through the feature's messenger; a failure there is logged and changes nothing. A campaign
// found ended at start-up makes way for a new one, unless its current bar can still be collected (a new campaign
// would start the counter from 0 and lose that reward). Main thread only.

#include "events/bonuswords/BonusWordsAnalytics.h"
#include "events/bonuswords/BonusWordsCampaign.h"
#include "events/bonuswords/BonusWordsState.h"
#include "features/config/schema/InLevelConfigs.h"
#include "features/framework/CampaignFeature.h"
#include "puzzle/plugins/IBonusWordsFeature.h"

#include "framework/app/Message.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class BonusWordsFeature final
    : public Features::SingleCampaignFeature<BonusWordsConfig, BonusWordsState, BonusWordsCampaign,
                                             BonusWordsCampaignDto, BonusWordsCampaignState>,
      public IBonusWordsFeature {
public:
    static constexpr const char* FeatureTag = "BonusWords";
    static constexpr const char* DataSet = "bonus_words";
    // The bonus type of every reward the bars pay.
    static constexpr const char* BonusType = "bonus_word";

    // The analytics may be none (nothing is sent).
    explicit BonusWordsFeature(std::shared_ptr<Features::IFeatureContext> context,
                               std::shared_ptr<IBonusWordsAnalytics> analytics = nullptr);

    bool IsInitializedAndEnabled() const override { return SingleCampaignFeature::IsInitializedAndEnabled(); }
    // The active campaign while initialized and enabled (choosing one when none is active).
    bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const override;
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const override {
        return SingleCampaignFeature::CreateFunnel(source, trigger);
    }

    std::int32_t CollectedBonusWordCount() const noexcept { return count_; }
    bool IsFirstBonusWordFound() const noexcept { return firstWordFound_; }
    const std::shared_ptr<IBonusWordsAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }

    // A writable copy of the reward after the catalogue's transforms; a failing transform is logged and the copy
    // left unchanged.
    SkuBundle ApplyRewardModifiers(const SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);
    // A counted word: the counter grows, the messages of a found word and of a bar filled by it go out.
    void BonusWordFound(BonusWordsCampaign& campaign, const std::string& wordAdded,
                        const std::shared_ptr<const Funnel>& funnel);
    void BonusWordFailed(BonusWordsCampaign& campaign, const std::string& word, bool alreadyFound,
                         const std::shared_ptr<const Funnel>& funnel);
    // Pays the reward of the bar and takes its need off the counter (see above); false when the inventory refused
    // it (nothing changed then).
    bool CollectReward(BonusWordsCampaign& campaign, const BonusWordsBar& bar, const SkuBundle& reward,
                       const std::shared_ptr<const Funnel>& funnel);

    // The state as it is saved now.
    BonusWordsState CurrentState() const;

protected:
    std::shared_ptr<BonusWordsCampaign> CreateCampaign(const BonusWordsCampaignDto& record) override;
    std::shared_ptr<BonusWordsState> DeserializeState(const std::string& text) override;
    std::string SerializeState(const BonusWordsState& state) override { return WriteBonusWordsState(state); }
    Task<> FetchWithStateAsync(std::shared_ptr<BonusWordsState> state, CancellationToken token) override;
    std::shared_ptr<BonusWordsState> GetSerializableState() override;
    std::optional<BonusWordsCampaignState> TryDeserializeCampaign(const BonusWordsState& state) override;
    void OnCampaignStarted(BonusWordsCampaign& campaign) override;
    void OnInitialized() override;

private:
    // Sends the message as its own type through the feature's messenger (which logs it).
    template <typename TMessage> void Send(TMessage& message) {
        if (const auto messenger = Messenger()) {
            MessengerExtensions::Send(*messenger, message);
        }
    }
    void WriteStateNow();
    // The notices, each a message and its analytics: a counted word, an extra word that did not count, a bar's
    // need reached, a bar's reward paid.
    void OnBonusWordFound(BonusWordsCampaign& campaign, const BonusWordsBar* bar, const std::string& wordAdded,
                          bool firstWord, const std::shared_ptr<const Funnel>& funnel);
    void OnBonusWordFailed(BonusWordsCampaign& campaign, const std::string& word, bool alreadyFound,
                           const std::shared_ptr<const Funnel>& funnel);
    void OnProgressBarCompleted(BonusWordsCampaign& campaign, const BonusWordsBar& bar,
                                const std::shared_ptr<const Funnel>& funnel);
    void OnCampaignRewardCollected(BonusWordsCampaign& campaign, const BonusWordsBar& bar, const SkuBundle& reward,
                                   const std::shared_ptr<const Funnel>& funnel);

    std::shared_ptr<IBonusWordsAnalytics> analytics_;
    std::int32_t count_ = 0;
    bool firstWordFound_ = false;
    // The saved text was of the earlier form: the new form replaces it once the campaign is restored.
    bool olderFormRead_ = false;
};

} // namespace Corvella::Tillora
