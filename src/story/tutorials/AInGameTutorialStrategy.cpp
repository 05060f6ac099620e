/*
 * Runs the shared life of a tutorial: starting sets the flag and step, showing asks the popup
 * service and keeps the overlay it reports, and ending clears the flag and raises the end event.
 * Callbacks handed to the services hold a weak pointer, so they neither keep the strategy alive
 * nor touch it once it is destroyed.
 */
#include "story/tutorials/AInGameTutorialStrategy.h"

#include "framework/common/TypeNames.h"
#include "framework/logging/NullLogger.h"

#include <exception>
#include <typeinfo>
#include <utility>

namespace Corvella::Story {

void AInGameTutorialStrategy::SetServices(TutorialStrategyServices services) {
    services_ = std::move(services);
}

void AInGameTutorialStrategy::StartTutorial() {
    isTutorialActive_ = true;
    // Each run starts from its first step, also when the object ran before.
    tutorialStep_ = 0;
}

void AInGameTutorialStrategy::EndTutorial() {
    Log().LogInformation("{0} tutoriall ENDED", StrategyTypeName());
    // Cleared before the event is raised, so a handler that asks IsTutorialActive() already sees
    // false.
    isTutorialActive_ = false;
    TutorialEndedEventThrower();
}

void AInGameTutorialStrategy::TutorialEndedEventThrower() {
    try {
        // An exception that leaves Raise is logged and stops here, so the code that ends the
        // tutorial carries on.
        tutorialEndedEvent_.Raise(InGameTutorialName());
    } catch (...) {
        Log().LogError(std::current_exception(), "The end of the tutorial {0} failed", InGameTutorialName());
    }
}

void AInGameTutorialStrategy::ShowTutorialPopup(std::function<void(ITutorialOverlay* popup)> onShowing,
                                                bool isTaskTutorial) {
    if (!services_.Popups) {
        Log().LogWarning("No tutorial popup for {0}: the tutorial ends", InGameTutorialName());
        EndTutorial();
        return;
    }
    const std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    services_.Popups->ShowTutorialPopup(
        isTaskTutorial, [weak, onShowing = std::move(onShowing)](ITutorialOverlay* popup) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            try {
                // Stored before the hook and the callback run, so both can already use
                // tutorialPopup_. A null overlay is logged but does not stop them, so both must
                // accept null.
                self->tutorialPopup_ = popup;
                if (popup == nullptr) {
                    self->Log().LogError("Returned not tutorial popup!");
                }
                self->OnTutorialPopupShowing();
                if (onShowing) {
                    onShowing(popup);
                }
            } catch (...) {
                self->Log().LogError(std::current_exception(), "Showing the tutorial popup of {0} failed",
                                     self->InGameTutorialName());
            }
        });
}

void AInGameTutorialStrategy::HideTutorialPopup() {
    // The member is null before HideOverlay runs, so a repeated or nested call does nothing.
    if (ITutorialOverlay* popup = std::exchange(tutorialPopup_, nullptr)) {
        popup->HideOverlay(false);
    }
}

void AInGameTutorialStrategy::EndTutorialImmediateAndDelayed() {
    EndTutorial();
    if (!services_.CallAfter) {
        return;
    }
    const std::weak_ptr<AInGameTutorialStrategy> weak = weak_from_this();
    // With disappearEffectTime at 0.5 the second event comes after 0.55 s, with the default 0
    // after 0.05 s. Only the event is repeated; the flag and the log line belong to EndTutorial,
    // which has already run.
    services_.CallAfter(disappearEffectTime + 0.05f, [weak] {
        if (const auto self = weak.lock()) {
            self->TutorialEndedEventThrower();
        }
    });
}

bool AInGameTutorialStrategy::LiftObject(const std::string& objectName) {
    // Without a sorting service or any sorting entry nothing is moved, and the caller learns it
    // from the false result.
    if (!services_.Sorting || uiSortingData_.empty()) {
        return false;
    }
    const TutorialSortingConst& target = uiSortingData_.front();
    services_.Sorting->SetLayer(target.sortingLayerName, target.layer, objectName);
    return true;
}

void AInGameTutorialStrategy::RestoreSorting() {
    if (services_.Sorting) {
        services_.Sorting->Restore();
    }
}

std::string AInGameTutorialStrategy::Localized(const std::string& key, const std::string& fallback) const {
    return services_.Localized ? services_.Localized(key, fallback) : fallback;
}

Logging::ILogger& AInGameTutorialStrategy::Log() const {
    return services_.Logger ? *services_.Logger : *Logging::NullLogger::Instance();
}

std::string AInGameTutorialStrategy::StrategyTypeName() const {
    // The class has virtual methods, so typeid(*this) names the actual subclass and not this base.
    return TypeNames::ShortName(typeid(*this));
}

} // namespace Corvella::Story
