#pragma once

#include "puzzle/plugins/CollectableItem.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

// The seasonal-quest item on a cell (together with a HasItemComponent) and how often it has moved.
class SeasonalQuestCollectableComponent {
public:
    explicit SeasonalQuestCollectableComponent(std::shared_ptr<const Tillora::CollectableItem> collectableItem,
                                               std::int32_t shufflesCount = 0)
        : collectableItem_(std::move(collectableItem)), shufflesCount_(shufflesCount) {}

    const std::shared_ptr<const Tillora::CollectableItem>& CollectableItem() const { return collectableItem_; }
    std::int32_t ShufflesCount() const { return shufflesCount_; }
    void SetShufflesCount(std::int32_t shufflesCount) { shufflesCount_ = shufflesCount; }

private:
    std::shared_ptr<const Tillora::CollectableItem> collectableItem_;
    std::int32_t shufflesCount_;
};

} // namespace Corvella::Tillora
