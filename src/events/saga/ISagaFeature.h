#pragma once

// What the level flow reads of the saga feature: the bank its levels come from.

#include "puzzle/levelbank/ILevelBank.h"

#include <memory>

namespace Corvella::Tillora {

class ISagaFeature {
public:
    virtual ~ISagaFeature() = default;
    // The saga levels' bank; null while the feature has none.
    virtual std::shared_ptr<::Corvella::LevelBank::ILevelBank> LevelBank() const = 0;
};

} // namespace Corvella::Tillora
