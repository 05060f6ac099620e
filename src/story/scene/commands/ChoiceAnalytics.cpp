/*
 * Gathers what is known about a confirmed choice into a parameter list and logs it as a single
 * event. The popup is read only during the call, so no pointer to it is kept.
 */
#include "story/scene/commands/ChoiceAnalytics.h"

#include "story/NLangContext.h"
#include "story/scene/commands/CommandSupport.h"

#include "ui/popups/framework/APopup.h"

#include "analytics/IAnalyticsProvider.h"

#include <vector>

namespace Corvella::Story {

void SendChoiceConfirmed(const NLangEnv& env, Popups::APopup* popup) {
    // Checked first, so nothing is gathered when there is no provider to receive it.
    Analytics::IAnalyticsProvider* analytics = env.Context().Analytics();
    if (analytics == nullptr) {
        return;
    }
    std::vector<Analytics::AnalyticsParameter> parameters;
    if (popup != nullptr) {
        parameters.push_back({"header", popup->Name()});
    }
    if (std::optional<std::string> script = RunningProgramName(env)) {
        parameters.push_back({"script_name", *script});
    }
    if (IFarmController* farm = env.Vistara()) {
        if (std::optional<std::string> group = farm->CurrentTaskGroupName()) {
            parameters.push_back({"location", *group});
        }
    }
    // The event is sent even when every parameter was left out.
    analytics->LogEvent("user_choice_confirmed", parameters);
}

} // namespace Corvella::Story
