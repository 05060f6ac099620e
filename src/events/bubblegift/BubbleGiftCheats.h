#pragma once

// The bubble gift's cheats holder: it holds its feature for the test panels and offers no actions of its own.

namespace Corvella::Tillora {

class BubbleGiftFeature;

class BubbleGiftCheats {
public:
    explicit BubbleGiftCheats(BubbleGiftFeature& feature) : feature_(feature) {}

    BubbleGiftFeature& Feature() const noexcept { return feature_; }

private:
    BubbleGiftFeature& feature_;
};

} // namespace Corvella::Tillora
