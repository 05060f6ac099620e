#include "events/bonuswords/BonusWordsFeature.h"

#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tillora {

BonusWordsFeature::BonusWordsFeature(std::shared_ptr<IPlayerInventory> inventory, std::shared_ptr<IMessenger> messenger,
                                     std::shared_ptr<const IClock> clock)
    : inventory_(std::move(inventory)), messenger_(std::move(messenger)), clock_(std::move(clock)) {}

void BonusWordsFeature::SetProgressStore(std::shared_ptr<IKeyValueStorage> store,
                                         std::shared_ptr<Logging::ILogger> logger) {
    progressStore_ = std::move(store);
    progressLogger_ = std::move(logger);
}

void BonusWordsFeature::Initialize(const std::optional<BonusWordsConfig>& config) {
    campaign_.reset();
    if (!config || !config->FeatureEnabled() || !config->c) {
        return;
    }
    for (const auto& campaign : *config->c) {
        if (campaign) {
            campaign_ = BonusWordsCampaign::Create(*campaign, inventory_, messenger_, clock_);
            if (progressStore_) {
                campaign_->KeepProgressIn(progressStore_, Tag, progressLogger_);
            }
            return;
        }
    }
}

void BonusWordsFeature::InitializeFromText(const std::optional<std::string>& text,
                                           const std::shared_ptr<Logging::ILogger>& logger) {
    std::optional<BonusWordsConfig> config;
    if (text) {
        try {
            config = Json::FieldBased::FromJson<BonusWordsConfig>(*text);
        } catch (const std::exception& error) {
            if (logger) {
                logger->LogWarning("The bonus words could not be read: {Error}", error.what());
            }
        }
    }
    Initialize(config);
}

std::shared_ptr<BonusWordsFeature> BonusWordsFeature::FromText(const std::optional<std::string>& text,
                                                               std::shared_ptr<IPlayerInventory> inventory,
                                                               std::shared_ptr<IMessenger> messenger,
                                                               std::shared_ptr<const IClock> clock,
                                                               const std::shared_ptr<Logging::ILogger>& logger) {
    auto feature = std::make_shared<BonusWordsFeature>(std::move(inventory), std::move(messenger), std::move(clock));
    feature->InitializeFromText(text, logger);
    return feature;
}

bool BonusWordsFeature::TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const {
    campaign = campaign_;
    return static_cast<bool>(campaign);
}

std::shared_ptr<const Funnel> BonusWordsFeature::CreateFunnel(const std::string& source,
                                                              const std::string& trigger) const {
    return Funnel::Create(source, trigger, Tag);
}

} // namespace Corvella::Tillora
