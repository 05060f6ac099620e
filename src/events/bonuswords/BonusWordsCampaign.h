#pragma once

// A bonus-words campaign kept in memory: the words collected in the running level, in the order found, and
// the bars of the campaign's record filled one after the other (the last bar repeats once reached). A word is
// collected once, only while the campaign has not expired; the campaign then sends BonusWordFoundMessage (with
// FirstWordFound for the first word since the last clear); a word that fails the rule is passed on as
// BonusWordFailedMessage. A full bar pays its reward into the inventory when it is collected, and the words
// beyond its need count towards the next bar. A bar that needs no words never fills.
//
// Kept in a store (KeepProgressIn), the bar and its progress are read back from it and written to it at each
// change, so they last across sessions; a stored progress that does not read, or that belongs to another
// campaign or to a bar the campaign does not have, is logged and the campaign starts from its first bar.
//
// Make it with Create (the messages carry the campaign). Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/IBonusWordsFeature.h"

#include "backend/settings/IKeyValueStorage.h"
#include "framework/app/IMessenger.h"
#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class BonusWordsCampaign final : public IBonusWordsCampaign, public std::enable_shared_from_this<BonusWordsCampaign> {
    struct Key {};

public:
    static constexpr const char* Sender = "BonusWords";

    // The inventory, messenger and clock may be none (no reward is then granted, nothing sent, and the
    // campaign never expires).
    static std::shared_ptr<BonusWordsCampaign> Create(BonusWordsCampaignDto record,
                                                      std::shared_ptr<IPlayerInventory> inventory,
                                                      std::shared_ptr<IMessenger> messenger,
                                                      std::shared_ptr<const IClock> clock);
    BonusWordsCampaign(Key, BonusWordsCampaignDto record, std::shared_ptr<IPlayerInventory> inventory,
                       std::shared_ptr<IMessenger> messenger, std::shared_ptr<const IClock> clock);

    // Reads the progress stored under `key` (see above) and from now on stores it there after each change. The
    // logger may be none.
    void KeepProgressIn(std::shared_ptr<IKeyValueStorage> store, std::string key,
                        std::shared_ptr<Logging::ILogger> logger);

    void ResetBonusWords(const std::vector<std::string>& words) override;
    void AddBonusWord(const std::string& word, std::shared_ptr<const Funnel> funnel) override;
    void BonusWordFailed(const std::string& word, bool alreadyFound, std::shared_ptr<const Funnel> funnel) override;
    void ClearFoundBonusWords() override;

    const std::vector<std::string>& CollectedWords() const override { return collected_; }
    std::shared_ptr<BonusWordsProgressBar> CurrentProgressBar() const override;
    bool IsExpired() const override;

    std::int32_t Id() const noexcept { return record_.id; }
    // The index of the bar being filled.
    std::size_t CurrentBarIndex() const noexcept { return barIndex_; }

private:
    class Bar;

    const BonusWordProgressBar* CurrentBarRecord() const;
    bool IsCollected(const std::string& word) const;
    bool CanCollect() const;
    bool TryCollect(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle);
    void RestoreProgress();
    void StoreProgress();

    BonusWordsCampaignDto record_;
    std::shared_ptr<IPlayerInventory> inventory_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<const IClock> clock_;
    std::vector<std::string> collected_;
    std::size_t barIndex_ = 0;
    std::int32_t progress_ = 0;
    std::shared_ptr<IKeyValueStorage> store_;
    std::string storeKey_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
