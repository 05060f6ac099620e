/*
 * Indexes the configured items by id at initialization and the spawn rules by item id at each
 * fetch, then answers lookups from those two maps. Initialization has to come first, because the
 * fetch builds the rules from the configuration it stored. Both picture lookups go through GetItem
 * and so share its enabled check.
 */
#include "events/seasonalquest/InGameCollectableItemsFeature.h"

namespace Corvella::Tillora {

namespace {

FeatureAttribute CollectablesAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = InGameCollectableItemsFeature::FeatureTag;
    attribute.Segment = InGameCollectableItemsFeature::FeatureSegment;
    return attribute;
}

} // namespace

InGameCollectableItemsFeature::InGameCollectableItemsFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(std::move(context), CollectablesAttribute(), 0, -1.0) {}

Task<> InGameCollectableItemsFeature::InitializeWithConfigAsync(std::shared_ptr<InGameCollectableItemConfig> config,
                                                                CancellationToken) {
    config_ = std::move(config);
    items_.clear();
    if (config_ && config_->items) {
        for (const CollectableItem& item : *config_->items) {
            // A second entry of an id changes nothing: the first one stays.
            items_.try_emplace(item.id, std::make_shared<const CollectableItem>(item));
        }
    }
    return Task<>::CompletedTask();
}

// A player outside the segment gets an empty map, so the rules of an earlier fetch do not outlive
// a change of segment.
Task<> InGameCollectableItemsFeature::FetchWithStateAsync(std::shared_ptr<NoRecord>, CancellationToken) {
    rules_ = config_ && IsFeatureSegmentEnabled() ? GetAllRules(config_.get()) : SpawnRules{};
    return Task<>::CompletedTask();
}

IInGameCollectableItemsFeature::SpawnRules
InGameCollectableItemsFeature::GetAllRules(const InGameCollectableItemConfig* config) {
    SpawnRules rules;
    if (config == nullptr || !config->rules) {
        return rules;
    }
    for (const ItemSpawnRule& rule : *config->rules) {
        // The index operator creates the list at an id's first rule: rules with ids 5, 7, 5 give
        // two entries under 5 and one under 7.
        rules[rule.id].push_back(rule);
    }
    return rules;
}

// Null stands both for a disabled feature and for an unknown id, so a caller cannot tell the two
// apart.
std::shared_ptr<const CollectableItem> InGameCollectableItemsFeature::GetItem(std::int32_t id) const {
    if (!IsInitializedAndEnabled()) {
        return nullptr;
    }
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

std::optional<std::string> InGameCollectableItemsFeature::GetCollectableIconUrl(std::int32_t id) const {
    const auto item = GetItem(id);
    return item ? item->image_url : std::nullopt;
}

std::optional<std::string> InGameCollectableItemsFeature::GetLobbyIconUrl(std::int32_t id) const {
    const auto item = GetItem(id);
    return item ? item->lobby_image_url : std::nullopt;
}

} // namespace Corvella::Tillora
