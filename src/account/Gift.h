#pragma once

// A gift of the gifts feature as the invite-gift rows see it: its reward, its text (localized by its key when
// one is set) and the collection, which the feature may refuse (an expired gift, a one-time gift already
// collected). The game has no gifts feature yet; it makes no gifts. Main thread only.

#include "framework/common/Funnel.h"
#include "player/skus/SkuBundle.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class Gift {
public:
    Gift(const SkuBundle& rewardBundle, std::string giftText, std::string localizationKey)
        : reward(rewardBundle), text(std::move(giftText)), locTextKey(std::move(localizationKey)) {}
    virtual ~Gift() = default;
    Gift(const Gift&) = delete;
    Gift& operator=(const Gift&) = delete;

    // False when the gift expired, was a one-time gift already collected, or the feature refuses it;
    // otherwise marks it collected, awards it through the feature and answers true.
    virtual bool TryCollect(std::shared_ptr<const Funnel> funnel) = 0;

    const SkuBundle reward;
    const std::string text;
    // May be empty.
    const std::string locTextKey;
};

} // namespace Corvella::Tillora
