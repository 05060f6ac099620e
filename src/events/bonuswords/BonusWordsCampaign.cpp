#include "events/bonuswords/BonusWordsCampaign.h"

#include "events/bonuswords/BonusWordsProgress.h"

#include "player/record/SkuTransactionContext.h"
#include "puzzle/plugins/BonusWordsMessages.h"

#include "framework/app/MessengerExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

// The current bar as the screens read it; it follows the campaign (a bar read before a collect shows the next
// one afterwards).
class BonusWordsCampaign::Bar final : public BonusWordsProgressBar {
public:
    explicit Bar(std::weak_ptr<BonusWordsCampaign> campaign) : campaign_(std::move(campaign)) {}

    IntProgress Progress() const override {
        const auto campaign = campaign_.lock();
        const BonusWordProgressBar* record = campaign ? campaign->CurrentBarRecord() : nullptr;
        return record ? IntProgress(campaign->progress_, record->MaxProgress()) : IntProgress();
    }
    bool CanCollectReward() const override {
        const auto campaign = campaign_.lock();
        return campaign && campaign->CanCollect();
    }
    std::shared_ptr<const SkuBundle> Reward() const override {
        const auto campaign = campaign_.lock();
        const BonusWordProgressBar* record = campaign ? campaign->CurrentBarRecord() : nullptr;
        return record ? std::shared_ptr<const SkuBundle>(record->Reward()) : std::make_shared<const SkuBundle>();
    }
    bool TryCollectReward(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) override {
        bundle.reset();
        const auto campaign = campaign_.lock();
        return campaign && campaign->TryCollect(std::move(funnel), bundle);
    }

private:
    std::weak_ptr<BonusWordsCampaign> campaign_;
};

std::shared_ptr<BonusWordsCampaign> BonusWordsCampaign::Create(BonusWordsCampaignDto record,
                                                               std::shared_ptr<IPlayerInventory> inventory,
                                                               std::shared_ptr<IMessenger> messenger,
                                                               std::shared_ptr<const IClock> clock) {
    return std::make_shared<BonusWordsCampaign>(Key{}, std::move(record), std::move(inventory), std::move(messenger),
                                                std::move(clock));
}

BonusWordsCampaign::BonusWordsCampaign(Key, BonusWordsCampaignDto record, std::shared_ptr<IPlayerInventory> inventory,
                                       std::shared_ptr<IMessenger> messenger, std::shared_ptr<const IClock> clock)
    : record_(std::move(record)), inventory_(std::move(inventory)), messenger_(std::move(messenger)),
      clock_(std::move(clock)) {}

const BonusWordProgressBar* BonusWordsCampaign::CurrentBarRecord() const {
    if (!record_.p || record_.p->empty()) {
        return nullptr;
    }
    return &(*record_.p)[std::min(barIndex_, record_.p->size() - 1)];
}

bool BonusWordsCampaign::IsCollected(const std::string& word) const {
    return std::find(collected_.begin(), collected_.end(), word) != collected_.end();
}

bool BonusWordsCampaign::IsExpired() const {
    const auto end = record_.EndTime();
    return end && clock_ && clock_->UnixSecondsNow() >= *end;
}

bool BonusWordsCampaign::CanCollect() const {
    const BonusWordProgressBar* record = CurrentBarRecord();
    // A bar that needs no words would pay again and again.
    return record && record->MaxProgress() > 0 && progress_ >= record->MaxProgress();
}

std::shared_ptr<BonusWordsProgressBar> BonusWordsCampaign::CurrentProgressBar() const {
    if (CurrentBarRecord() == nullptr) {
        return nullptr;
    }
    return std::make_shared<Bar>(std::const_pointer_cast<BonusWordsCampaign>(shared_from_this()));
}

void BonusWordsCampaign::ResetBonusWords(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (!IsCollected(word)) {
            collected_.push_back(word);
        }
    }
}

void BonusWordsCampaign::AddBonusWord(const std::string& word, std::shared_ptr<const Funnel>) {
    if (IsExpired() || IsCollected(word)) {
        return;
    }
    const bool first = collected_.empty();
    collected_.push_back(word);
    if (CurrentBarRecord() != nullptr) {
        ++progress_;
        StoreProgress();
    }
    if (messenger_) {
        MessengerExtensions::Send(*messenger_, BonusWordFoundMessage(shared_from_this(), word, first));
    }
}

void BonusWordsCampaign::BonusWordFailed(const std::string& word, bool alreadyFound, std::shared_ptr<const Funnel>) {
    if (messenger_) {
        MessengerExtensions::Send(*messenger_, BonusWordFailedMessage(shared_from_this(), word, alreadyFound));
    }
}

void BonusWordsCampaign::ClearFoundBonusWords() {
    collected_.clear();
}

bool BonusWordsCampaign::TryCollect(std::shared_ptr<const Funnel> funnel, std::shared_ptr<const SkuBundle>& bundle) {
    if (!CanCollect()) {
        return false;
    }
    const BonusWordProgressBar& record = *CurrentBarRecord();
    std::shared_ptr<const SkuBundle> reward = record.Reward();
    if (inventory_ && !reward->IsEmpty()) {
        inventory_->Add(*reward, SkuTransactionContext(Sender, Sender, std::move(funnel)));
    }
    progress_ -= record.MaxProgress();
    if (barIndex_ + 1 < record_.p->size()) {
        ++barIndex_;
    }
    StoreProgress();
    bundle = std::move(reward);
    return true;
}

void BonusWordsCampaign::KeepProgressIn(std::shared_ptr<IKeyValueStorage> store, std::string key,
                                        std::shared_ptr<Logging::ILogger> logger) {
    store_ = std::move(store);
    storeKey_ = std::move(key);
    logger_ = std::move(logger);
    RestoreProgress();
}

void BonusWordsCampaign::RestoreProgress() {
    std::string text;
    if (!store_ || !store_->TryGetValue(storeKey_, text) || text.empty()) {
        return;
    }
    std::string error;
    const std::optional<BonusWordsProgress> saved = BonusWordsProgress::Read(text, error);
    const std::size_t bars = record_.p ? record_.p->size() : 0;
    if (saved && saved->campaign != record_.id) {
        // Another campaign's words do not count towards this one.
        return;
    }
    if (saved && static_cast<std::size_t>(saved->bar) >= bars) {
        error = "the campaign has no bar " + std::to_string(saved->bar);
    }
    if (!error.empty()) {
        if (logger_) {
            logger_->LogWarning("The saved bonus-words progress could not be read ({Error}); it starts again", error);
        }
        return;
    }
    barIndex_ = static_cast<std::size_t>(saved->bar);
    progress_ = saved->progress;
}

void BonusWordsCampaign::StoreProgress() {
    if (store_) {
        store_->SetValue(storeKey_, BonusWordsProgress{.campaign = record_.id,
                                                       .bar = static_cast<std::int32_t>(barIndex_),
                                                       .progress = progress_}
                                        .Write());
    }
}

} // namespace Corvella::Tillora
