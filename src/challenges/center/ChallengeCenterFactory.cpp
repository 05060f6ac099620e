/*
 * Builds challenges by looking up a registered creator by record id, then adjusts the new
 * challenge's target from the player's habit data. A missing habit store or a missing or expired
 * property leaves the challenge as its creator built it. Registration fills an ordered id list and
 * a lookup map that must stay in step.
 */
#include "challenges/center/ChallengeCenterFactory.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Corvella::Tillora {

void ChallengeCenterFactory::Register(std::string id, Creator creator) {
    if (!creator) {
        throw ArgumentNullException("creator");
    }
    if (creators_.contains(id)) {
        throw ArgumentException("A challenge of the id '" + id + "' is already registered");
    }
    // Copied here first, because the next line moves the id away.
    ids_.push_back(id);
    creators_.emplace(std::move(id), std::move(creator));
}

ChallengeCenterFactory::ChallengePtr
ChallengeCenterFactory::CreateChallenge(const Features::ChallengeCenterChallengeDto& record) const {
    const auto found = creators_.find(record.id);
    if (found == creators_.end()) {
        return nullptr;
    }
    ChallengePtr challenge = found->second(record);
    if (!challenge || !habits_) {
        return challenge;
    }
    std::shared_ptr<Segments::BiProperty> property;
    // Without a clock, expiry is not checked and the property counts as live.
    if (!habits_->TryGetValue(record.id + "_" + challenge->UserHabitBackendParam(), property) || !property ||
        (clock_ && property->IsExpired(clock_->Now()))) {
        return challenge;
    }
    double value = 0;
    if (property->IntValue()) {
        value = static_cast<double>(*property->IntValue());
    } else if (property->FloatValue()) {
        value = *property->FloatValue();
    }
    challenge->SetHabitValue(value);
    challenge->SetMaxProgress(ScaledTarget(value, challenge->UserHabitPercentModifier(), record.minx, record.maxx));
    return challenge;
}

std::int32_t ChallengeCenterFactory::ScaledTarget(double habit, std::int32_t percent, std::int32_t minX,
                                                  std::int32_t maxX) {
    // Checked up front because std::clamp is undefined when its low bound exceeds its high one.
    if (minX > maxX) {
        throw ArgumentException("The smallest target " + std::to_string(minX) + " is above the largest " +
                                std::to_string(maxX));
    }
    // Rounded to the nearest, halves to even (the default rounding mode).
    double scaled = std::nearbyint(habit * (static_cast<double>(percent) / 100.0));
    if (!std::isfinite(scaled)) {
        scaled = 0;
    }
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    // Clamped while still a double: casting an out-of-range double to int32 is undefined.
    const auto target = static_cast<std::int32_t>(std::clamp(scaled, low, high));
    // Habit 25 at 50 percent gives 12.5, rounded to 12; limits 5 to 10 make it 10. The floor of 1
    // wins even over a maxX of 0.
    return std::max(std::clamp(target, minX, maxX), 1);
}

} // namespace Corvella::Tillora
