#pragma once

#include "puzzle/plugins/BubbleGiftItem.h"

#include <memory>

namespace Corvella::Tillora {

// The bubble gift on a cell (together with a HasItemComponent); at most one on a board.
class BubbleGiftComponent {
public:
    explicit BubbleGiftComponent(std::shared_ptr<const BubbleGiftItem> item) : item_(std::move(item)) {}

    const std::shared_ptr<const BubbleGiftItem>& Item() const { return item_; }

private:
    std::shared_ptr<const BubbleGiftItem> item_;
};

} // namespace Corvella::Tillora
