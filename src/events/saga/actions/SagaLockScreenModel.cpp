/*
 * Works out the lock screen's texts from the campaign that Show takes and keeps. Tick works on
 * that same campaign and refreshes only the timer text, so Show has to come first; before it, Tick
 * finds no campaign and returns null. The texts live with the caller, who passes them back in on
 * each tick.
 */
#include "events/saga/actions/SagaLockScreenModel.h"

#include "player/tools/AppTools.h"

#include "framework/common/StringUtil.h"

namespace Corvella::Tillora {

SagaLockScreenModel::SagaLockScreenModel(std::shared_ptr<SagaFeature> feature,
                                         std::function<std::int32_t()> lastWonLevel,
                                         std::shared_ptr<const Localization::ILocalizationProvider> localization)
    : feature_(std::move(feature)), lastWonLevel_(std::move(lastWonLevel)), localization_(std::move(localization)) {}

// An empty translation is treated like a missing one, so a label never goes blank for lack of a
// text.
std::string SagaLockScreenModel::Text(const char* key, const char* fallback) const {
    std::string text;
    if (localization_ && localization_->TryGetString(key, text) && !text.empty()) {
        return text;
    }
    return fallback;
}

std::string SagaLockScreenModel::TimerText() const {
    // The comparison comes before the cast, because converting a huge number of seconds to a finer
    // unit could overflow. Without a campaign the time left is 0.
    const auto left = campaign_ ? campaign_->TimeUntilTrialUnlock() : std::chrono::seconds(0);
    // The largest span (no entry for the next trial) stays the largest duration ("NA").
    const SkuDuration duration = left >= std::chrono::duration_cast<std::chrono::seconds>(SkuDuration::max())
                                     ? SkuDuration::max()
                                     : std::chrono::duration_cast<SkuDuration>(left);
    return AppTools::GetLocalizedTimerString(duration, localization_.get());
}

// Reaching the level is enough: with an unlock level of 20, a last won level of 19 gives false and
// 20 gives true. A missing campaign or callback counts as not reached.
bool SagaLockScreenModel::ReachedUnlockLevel() const {
    return campaign_ && lastWonLevel_ && lastWonLevel_() >= campaign_->UnlockLevel();
}

SagaLockScreenTexts SagaLockScreenModel::Show() {
    campaign_ = feature_ ? feature_->Campaign() : nullptr;
    SagaLockScreenTexts texts;
    if (campaign_ && campaign_->IsTrial() && !campaign_->IsSagaLevelsAccessible()) {
        texts.TrialVisible = true;
        if (!ReachedUnlockLevel()) {
            texts.TrialText = StringUtil::Format(Text(TrialUnlockKey, TrialUnlockDefault),
                                                 {std::to_string(campaign_->UnlockLevel())});
        } else {
            texts.TrialText = Text(TrialKey, TrialDefault);
            texts.TimerVisible = true;
            texts.TimerText = TimerText();
        }
    }
    // The first two arguments wrap the highlighted word and the third is the level count. The line
    // break is argument {3}, which the default text does not use but a translation may.
    texts.Description = StringUtil::Format(
        Text(DescriptionKey, DescriptionDefault),
        {"<color=\"yellow\">", "</color>", std::to_string(campaign_ ? campaign_->MaxLevel() : 0), "\n"});
    return texts;
}

std::shared_ptr<SagaLockScreenPopupOutData> SagaLockScreenModel::Tick(SagaLockScreenTexts& texts) const {
    if (!campaign_ || !campaign_->IsTrial() || !ReachedUnlockLevel()) {
        return nullptr;
    }
    if (campaign_->IsSagaLevelsAccessible()) {
        return std::make_shared<SagaLockScreenPopupOutData>(true, false);
    }
    texts.TimerText = TimerText();
    return nullptr;
}

} // namespace Corvella::Tillora
