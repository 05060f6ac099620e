#pragma once

// What the saga's lock screen shows and when it closes by itself. Shown, it takes the feature's current campaign:
// for a trial whose levels are not open, the trial label reads "NEW TRIAL PUZZLES UNLOCK IN {unlock level}" while
// the player's last won level is below the unlock level (no timer), else "NEW TRIAL PUZZLES UNLOCK IN" with the
// timer of the time left; without a campaign, or for one that is not a trial or is open, neither shows. The
// description names the campaign's number of levels (0 without one). Every second, for a trial the player has
// reached the unlock level of: once its levels are open the screen closes into the level popup, else the timer is
// refreshed. The continue button closes it into the VIP offer. Texts are localized with these defaults. Main
// thread only.

#include "events/saga/SagaFeature.h"
#include "events/saga/actions/SagaPopupData.h"

#include "backend/localization/ILocalizationProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

struct SagaLockScreenTexts {
    bool TrialVisible = false;
    std::string TrialText;
    bool TimerVisible = false;
    std::string TimerText;
    std::string Description;
};

class SagaLockScreenModel {
public:
    static constexpr const char* TrialUnlockKey = "saga.lockscreen.trialtext_unlock";
    static constexpr const char* TrialUnlockDefault = "NEW TRIAL PUZZLES UNLOCK IN {0}";
    static constexpr const char* TrialKey = "saga.lockscreen.trialtext";
    static constexpr const char* TrialDefault = "NEW TRIAL PUZZLES UNLOCK IN";
    static constexpr const char* DescriptionKey = "saga.lockscreen.description";
    static constexpr const char* DescriptionDefault =
        "{0}SUBSCRIBE{1} to unlock\n{2}+ VIP levels,\nexclusive rewards and more!";

    // The localization may be null (the defaults).
    SagaLockScreenModel(std::shared_ptr<SagaFeature> feature, std::function<std::int32_t()> lastWonLevel,
                        std::shared_ptr<const Localization::ILocalizationProvider> localization);

    // Takes the current campaign.
    SagaLockScreenTexts Show();
    // The second's tick: the out-data to close with, or null (the timer text refreshed in `texts`).
    std::shared_ptr<SagaLockScreenPopupOutData> Tick(SagaLockScreenTexts& texts) const;
    static std::shared_ptr<SagaLockScreenPopupOutData> Continue() {
        return std::make_shared<SagaLockScreenPopupOutData>(false, true);
    }

private:
    std::string Text(const char* key, const char* fallback) const;
    std::string TimerText() const;
    bool ReachedUnlockLevel() const;

    std::shared_ptr<SagaFeature> feature_;
    std::function<std::int32_t()> lastWonLevel_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
    std::shared_ptr<SagaCampaign> campaign_;
};

} // namespace Corvella::Tillora
