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
    items_.clear();
    rules_.clear();
    if (config && config->items) {
        for (const CollectableItem& item : *config->items) {
            items_.push_back(std::make_shared<const CollectableItem>(item));
        }
    }
    if (config && config->rules) {
        for (const ItemSpawnRule& rule : *config->rules) {
            rules_[rule.id].push_back(rule);
        }
    }
    return Task<>::CompletedTask();
}

std::shared_ptr<const CollectableItem> InGameCollectableItemsFeature::GetItem(std::int32_t id) const {
    for (const auto& item : items_) {
        if (item->id == id) {
            return item;
        }
    }
    return nullptr;
}

} // namespace Corvella::Tillora
