#pragma once

// What the level screen writes and collects when a saga level is completed: the last saga level passed, kept
// by the saga feature, and the reward of its level-reward campaign for a level passed for the first time (both
// in one call, so that the feature writes them at once and a save holds both or neither); and
// whether the player has seen the letter wheel's saga introduction (an implementation that does not keep it
// answers that it was seen, so the introduction is never shown by mistake).

#include "framework/common/Funnel.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class ISagaLevelProgress {
public:
    virtual ~ISagaLevelProgress() = default;
    // The last saga level passed (0 before the first).
    virtual std::int32_t StoredLevel() const = 0;
    // A won saga level above StoredLevel becomes the stored one and its level-reward campaign's reward is paid
    // into `reward` (empty when there is none or it was refused). False, nothing stored, for any other level.
    virtual bool CompleteLevel(std::int32_t level, const std::shared_ptr<const Funnel>& funnel, SkuBundle& reward) = 0;
    virtual bool LetterWheelTutorialCompleted() const { return true; }
    virtual void SetLetterWheelTutorialCompleted(bool completed) { (void)completed; }
};

} // namespace Corvella::Tillora
