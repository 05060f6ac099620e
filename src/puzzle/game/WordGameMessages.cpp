/*
 * Builds the log texts of the messages that carry data, and guards the one constructor whose
 * argument such a text later dereferences.
 */
#include "puzzle/game/WordGameMessages.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

std::string WordCompleteMessage::ToString() const {
    return "WordCompleteMessage(" + word_ + ")";
}

std::string WordsCompletedInRowMessage::ToString() const {
    return "WordsCompletedInRowMessage(Word=" + word_ + " Streak=" + std::to_string(streak_) + ")";
}

LevelRewardCollectedMessage::LevelRewardCollectedMessage(std::shared_ptr<const SkuBundle> reward,
                                                         std::shared_ptr<const Funnel> funnel)
    : reward_(std::move(reward)), funnel_(std::move(funnel)) {
    // Tests the member because the parameter was already moved from and would be null here even
    // for a valid reward.
    if (!reward_) {
        throw ArgumentNullException("reward");
    }
}

std::string LevelRewardCollectedMessage::ToString() const {
    return "LevelRewardCollectedMessage(Award = " + reward_->ToString() + ")";
}

} // namespace Corvella::Tillora
