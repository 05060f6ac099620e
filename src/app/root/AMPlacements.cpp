/*
 * Gathers named registrations, then wires them together with the out-of-coins and disk-space hooks
 * onto one placement collection in a single pass. SetRegistration fills a map that Init consumes
 * and clears, so registrations have to be set before Init. The callbacks left behind hold weak
 * references, and one that fires after its target is gone does nothing.
 */
#include "app/root/AMPlacements.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::App {

AMPlacements::AMPlacements(std::shared_ptr<Logging::ILogger> logger, AMPlacementsInputs inputs)
    : logger_(std::move(logger)), inputs_(std::move(inputs)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!inputs_.Placements) {
        throw ArgumentNullException("placements");
    }
    if (!inputs_.Clock) {
        throw ArgumentNullException("clock");
    }
}

AMPlacements::~AMPlacements() {
    if (outOfCoinsSubscription_) {
        outOfCoinsSubscription_->Dispose();
    }
}

void AMPlacements::SetRegistration(std::string_view actionName, Registration registration) {
    const auto known = std::find(RegistrationOrder.begin(), RegistrationOrder.end(), actionName);
    if (known == RegistrationOrder.end()) {
        throw ArgumentException("Not an action class of the placement registrations.", "actionName");
    }
    // The key is the view from RegistrationOrder, not the caller's actionName: the map stores only
    // views, and the caller's text may be gone before Init reads it.
    registrations_[*known] = std::move(registration);
}

void AMPlacements::Init() {
    if (initialized_) {
        return;
    }
    // Set before the steps run, so neither a throwing step nor a nested call to Init can start
    // them again.
    initialized_ = true;
    std::string step;
    try {
        // The step name is held here and passed by reference, so it survives the unwinding and the
        // catch can log it.
        RunSteps(step);
    } catch (...) {
        logger_->LogError(std::current_exception(), "InitPlacements stopped at {Registration}", step);
    }
    // Each registration runs once: what it captured is let go.
    registrations_.clear();
}

void AMPlacements::RunSteps(std::string& step) {
    auto& placements = *inputs_.Placements;
    const std::weak_ptr<Tillora::PlacementCollection> weakPlacements = inputs_.Placements;

    step = "OutOfCoins";
    if (inputs_.SubscribeOutOfCoins) {
        outOfCoinsSubscription_ = inputs_.SubscribeOutOfCoins([weakPlacements](Tillora::FunnelPtr funnel) {
            if (auto collection = weakPlacements.lock()) {
                collection->InvokeImmediate(OutOfCoinsPlacement,
                                            std::make_shared<Tillora::PlacementArgs>(std::move(funnel)));
            }
        });
    }

    step = "OutOfDiskSpace";
    // weak_from_this is empty unless a shared_ptr already owns this object; the listener would
    // then find no owner and do nothing.
    placements[OutOfDiskSpacePlacement]->AddListener(
        [self = weak_from_this()](Tillora::IUiActionQueue&, Tillora::PlacementArgs&) {
            if (auto placementsOwner = self.lock()) {
                placementsOwner->OnOutOfDiskSpace();
            }
        });

    step = "RegisterMessages";
    if (inputs_.RegisterMessages) {
        inputs_.RegisterMessages();
    }

    for (const auto name : RegistrationOrder) {
        const auto registration = registrations_.find(name);
        if (registration == registrations_.end() || !registration->second) {
            continue;
        }
        step = std::string(name);
        registration->second(placements);
    }

    step = "RegisterMessageHandlers";
    if (inputs_.RegisterMessageHandlers) {
        inputs_.RegisterMessageHandlers();
    }
}

bool AMPlacements::OnOutOfDiskSpace() {
    if (inputs_.EventManager) {
        inputs_.EventManager->LogEvent(MemoryErrorEvent, {});
    }
    if (!inputs_.ShowLowDiskSpacePopup) {
        return false;
    }
    const auto now = inputs_.Clock->Monotonic();
    // With a popup shown at 100 s, a call at 400 s is still refused (300 <= 300) and one just
    // after it passes. A refusal leaves the stored time alone, so repeated errors do not extend
    // the wait.
    if (lastLowDiskSpacePopup_ && now - *lastLowDiskSpacePopup_ <= LowDiskSpacePopupInterval) {
        return false;
    }
    lastLowDiskSpacePopup_ = now;
    inputs_.ShowLowDiskSpacePopup();
    return true;
}

} // namespace Corvella::App
