#pragma once

// Sent on the application messenger when a booster won by a video in the boosters-purchasing popup was added for
// instant use; the in-level button of that booster uses it at once.

#include "framework/app/Message.h"
#include "player/skus/SkuId.h"

#include <string>

namespace Corvella::Tillora {

class BoostersPurchasingReceivedMessage : public Message {
public:
    explicit BoostersPurchasingReceivedMessage(SkuId boosterType) : boosterType_(boosterType) {}
    SkuId BoosterType() const noexcept { return boosterType_; }
    std::string ToString() const override {
        return "BoostersPurchasingReceivedMessage(" + Tillora::ToString(boosterType_) + ")";
    }

private:
    SkuId boosterType_;
};

} // namespace Corvella::Tillora
