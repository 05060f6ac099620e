#pragma once

// A reward as the player reads it where no icon shows it: "30 coins", "1 hammer and 50 coins".

#include "player/skus/SkuBundle.h"

#include <string>

namespace Corvella::Tillora {

struct ChallengeRewardText {
    static std::string Of(const SkuBundle* reward);
    // A challenge's description with its target for "{0}": "Win 3 levels"; the id when it has none.
    static std::string Describe(const std::string& description, const std::string& id, std::int32_t target);
};

} // namespace Corvella::Tillora
