/*
 * Holds the steps of starting a level as functions without state of their own: header text, funnel
 * id and dialog events, the check for a downloaded level, and the moves to another scene or mode.
 * What they need comes from the services bundle passed in and from the current PopupEnvironment.
 * Most service members are optional, and a step whose member is missing is skipped or falls back
 * to a default.
 */
#include "wordgame/popups/StartLevelPopupSteps.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/common/HashUtility.h"
#include "framework/core/TaskUtilities.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

using Popups::PopupEnvironment;

std::string StartLevelPopupSteps::Header(std::int32_t level, bool bonus) {
    if (bonus) {
        std::string text = BonusLevelPattern;
        // The pattern must contain "{0}": find would otherwise return npos and replace would
        // throw. The 3 is the length of that placeholder, so level 4 takes the place of exactly
        // those characters.
        return text.replace(text.find("{0}"), 3, std::to_string(level));
    }
    return PopupEnvironment::Current().Localized(LevelKey, LevelDefault) + " " + std::to_string(level);
}

void StartLevelPopupSteps::SetHeaders(const std::vector<Engine::ObjectPtr<Engine::UI::TextLabel>>& labels,
                                      const std::string& text) {
    for (const auto& label : labels) {
        if (Engine::UI::TextLabel* shown = label.Get()) {
            shown->SetText(text);
        }
    }
}

std::int32_t StartLevelPopupSteps::LastLevelWon(const StartLevelPopupServices& services) {
    return services.lastLevelWon ? services.lastLevelWon() : 0;
}

void StartLevelPopupSteps::Start(const StartLevelPopupServices& services, std::int32_t level) {
    // Made even when there is no application to receive it, because the events below carry it too.
    // Storing it before the provider check keeps the funnel working without analytics.
    const std::string funnelId = services.generateHash ? services.generateHash() : HashUtility::GenerateHash32();
    if (services.application) {
        services.application->SetGameFunnelId(funnelId);
        services.application->SetExternalGameFunnelId(true);
    }
    Analytics::IAnalyticsProvider* provider = PopupEnvironment::Current().eventManager.get();
    if (provider == nullptr) {
        return;
    }
    // The first level has its own event, sent in place of the general one and without a
    // level_config_id.
    if (level == 1) {
        Analytics::AnalyticsExtensions::GetEventBuilder(*provider, FirstLevelShownEvent)
            .AddParameter("game_funnel_id", funnelId)
            .Send();
        return;
    }
    Analytics::AnalyticsExtensions::GetEventBuilder(*provider, LevelShownEvent)
        .AddParameter("level_config_id", LastLevelWon(services) + 1)
        .AddParameter("game_funnel_id", funnelId)
        .Send();
}

void StartLevelPopupSteps::SendClose() {
    if (Analytics::IAnalyticsProvider* provider = PopupEnvironment::Current().eventManager.get()) {
        Analytics::AnalyticsExtensions::GetEventBuilder(*provider, CloseEvent)
            .AddParameter("level_config_id", "none")
            .Send();
    }
}

bool StartLevelPopupSteps::RefuseLevelNotLoaded(const StartLevelPopupServices& services) {
    // With no way to ask, the level counts as loaded. True means the start is refused and the
    // caller must stop; logging, the error popup and the new download attempt are independent, so
    // a missing one does not hold back the others.
    if (!services.isNextLevelLoaded || services.isNextLevelLoaded()) {
        return false;
    }
    const Popups::PopupServices& environment = PopupEnvironment::Current();
    if (environment.errorEvents) {
        environment.errorEvents->LogErrorEvent(LevelNotLoadedCode, LevelNotLoadedMessage);
    }
    if (Popups::PopupManager* manager = PopupEnvironment::Manager()) {
        manager->ShowNextLevelLoadingErrorPopup();
    }
    if (services.retryNextLevelDownloading) {
        services.retryNextLevelDownloading();
    }
    return true;
}

void StartLevelPopupSteps::NavigateToLeavingScene(const StartLevelPopupServices& services, float delay) {
    if (!services.navigation || !services.leavingScene) {
        return;
    }
    // The call runs after the delay, when the services reference may no longer be valid, so it
    // takes its own copies. The weak pointer keeps a pending call from extending the navigation's
    // life; if that is gone, nothing happens. The scene name is asked for only when the delay is
    // over.
    std::weak_ptr<IScreenNavigation> navigation = services.navigation;
    auto scene = services.leavingScene;
    PopupEnvironment::CallAfter(delay, [navigation, scene] {
        if (const auto target = navigation.lock()) {
            target->NavigateToScene(scene());
        }
    });
}

void StartLevelPopupSteps::SwitchToWordGame(const StartLevelPopupServices& services, GameMode mode, bool isSaga) {
    if (services.switchToWordGame) {
        const std::shared_ptr<Logging::ILogger> logger = services.logger;
        // Nobody waits for this task, so the handler is where a failure gets reported. It holds
        // the logger itself because the task can finish after the services reference has ended.
        Forget(services.switchToWordGame(mode, isSaga), [logger](std::exception_ptr error) {
            if (logger) {
                logger->LogError(error, "The switch into the word game failed");
            }
        });
        return;
    }
    if (services.gameModeTransition) {
        // Used when there is no switchToWordGame. Only the saga flag is set, so force keeps its
        // default, unlike the switch the close button makes.
        GameModeSwitch flags;
        flags.isSaga = isSaga;
        services.gameModeTransition(mode, flags);
    }
}

} // namespace Corvella::Tillora
