#pragma once

// The bonus-words feature as the game runs it for now: the first campaign of the "bonus_words" data set, its
// bar progress kept in the player's feature states under "BonusWords" when a store is given (the words of
// the running level are the level's own save). Until it is initialised,
// and when the data set does not read, is switched off or has no campaign, the feature has no campaign; the
// level then has no bonus words.
//
// Main thread only.

#include "events/bonuswords/BonusWordsCampaign.h"
#include "features/config/schema/InLevelConfigs.h"
#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/IBonusWordsFeature.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class BonusWordsFeature final : public IBonusWordsFeature {
public:
    static constexpr const char* Tag = "BonusWords";
    static constexpr const char* DataSet = "bonus_words";

    BonusWordsFeature(std::shared_ptr<IPlayerInventory> inventory, std::shared_ptr<IMessenger> messenger,
                      std::shared_ptr<const IClock> clock);

    // Where the campaigns started from now on keep their progress (none: in memory only); the logger notes a
    // stored progress that does not read.
    void SetProgressStore(std::shared_ptr<IKeyValueStorage> store, std::shared_ptr<Logging::ILogger> logger);

    // Runs the first campaign of the record (replacing the one running); none, a record switched off or
    // without campaigns leaves no campaign.
    void Initialize(const std::optional<BonusWordsConfig>& config);
    // Reads the data set's text; a text that does not read is logged as a warning and leaves no campaign, as
    // no text does.
    void InitializeFromText(const std::optional<std::string>& text, const std::shared_ptr<Logging::ILogger>& logger);
    // A feature initialised from the text.
    static std::shared_ptr<BonusWordsFeature> FromText(const std::optional<std::string>& text,
                                                       std::shared_ptr<IPlayerInventory> inventory,
                                                       std::shared_ptr<IMessenger> messenger,
                                                       std::shared_ptr<const IClock> clock,
                                                       const std::shared_ptr<Logging::ILogger>& logger);

    bool IsInitializedAndEnabled() const override { return static_cast<bool>(campaign_); }
    bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const override;
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& source, const std::string& trigger) const override;

    const std::shared_ptr<BonusWordsCampaign>& Campaign() const noexcept { return campaign_; }

private:
    std::shared_ptr<IPlayerInventory> inventory_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<const IClock> clock_;
    std::shared_ptr<BonusWordsCampaign> campaign_;
    std::shared_ptr<IKeyValueStorage> progressStore_;
    std::shared_ptr<Logging::ILogger> progressLogger_;
};

} // namespace Corvella::Tillora
