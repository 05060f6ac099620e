/*
 * Builds display strings from the arguments alone and keeps no state between calls.
 */
#include "challenges/center/views/ChallengeRewardText.h"

#include "player/skus/SkuId.h"

#include <string>

namespace Corvella::Tillora {

// A null bundle and one without items both give an empty string, so the caller needs no separate
// null check.
std::string ChallengeRewardText::Of(const SkuBundle* reward) {
    std::string text;
    if (reward == nullptr) {
        return text;
    }
    const std::int32_t count = reward->Count();
    for (std::int32_t i = 0; i < count; ++i) {
        const SkuItem item = reward->ElementAt(i);
        if (!text.empty()) {
            // The last item gets " and " and earlier ones a comma: three items read "a, b and c".
            text += i + 1 == count ? " and " : ", ";
        }
        text += std::to_string(item.Amount) + " " + ToLowerCaseString(static_cast<SkuId>(item.Sku));
    }
    return text;
}

std::string ChallengeRewardText::Describe(const std::string& description, const std::string& id, std::int32_t target) {
    std::string text = description.empty() ? id : description;
    const std::string value = std::to_string(target);
    // The search resumes after the inserted number, so every placeholder is replaced and inserted
    // digits are not scanned again.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    return text;
}

} // namespace Corvella::Tillora
