#pragma once

#include "puzzle/plugins/InGameRewardItem.h"

#include <memory>

namespace Corvella::Tillora {

// An in-level reward item on a cell (together with a HasItemComponent). Every cell of one item holds the
// same item object.
class InGameRewardComponent {
public:
    explicit InGameRewardComponent(std::shared_ptr<InGameRewardItem> item) : item_(std::move(item)) {}

    const std::shared_ptr<InGameRewardItem>& Item() const { return item_; }

private:
    std::shared_ptr<InGameRewardItem> item_;
};

} // namespace Corvella::Tillora
