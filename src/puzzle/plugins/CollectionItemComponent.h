#pragma once

#include "player/skus/SkuItem.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

// A collection-event item on a cell (together with a HasItemComponent): the event's icon and the SKU item
// that collecting it gives.
class CollectionItemComponent {
public:
    CollectionItemComponent(std::string iconUrl, Tillora::SkuItem skuItem)
        : iconUrl_(std::move(iconUrl)), skuItem_(skuItem) {}

    const std::string& IconUrl() const { return iconUrl_; }
    const Tillora::SkuItem& SkuItem() const { return skuItem_; }

private:
    std::string iconUrl_;
    Tillora::SkuItem skuItem_;
};

} // namespace Corvella::Tillora
