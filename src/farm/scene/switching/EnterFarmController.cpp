/*
 * Connects a farm button to the farm switch. Setup hands over the services and wires the click and
 * two placements; from then on the placements and OnEnable lead to RefreshButton, and the click
 * leads to OnClick, which starts the switch without waiting for it. OnDestroy undoes the wiring.
 */
#include "farm/scene/switching/EnterFarmController.h"

#include "platform/engine/GameObject.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora {

// Copies only the two editor values. Button, services, flags and subscriptions start empty, so a
// copy needs its own button and its own Setup call.
EnterFarmController::EnterFarmController(const EnterFarmController& other)
    : Engine::Behaviour(other), farmIdToEnter_(other.farmIdToEnter_), goToNextFarm_(other.goToNextFarm_) {}

void EnterFarmController::Setup(EnterFarmServices services, PlacementCollection* placements) {
    services_ = std::move(services);
    // The click and the placements have separate flags, so a call made without a button or without
    // placements can be completed by a later one. The services are replaced on every call.
    if (Engine::UI::Button* button = farmEnterButton_.Get(); button && !clickWired_) {
        clickWired_ = true;
        const Engine::ObjectPtr<EnterFarmController> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (self) {
                self->OnClick();
            }
        });
    }
    if (subscribed_ || !placements) {
        return;
    }
    subscribed_ = true;
    const Engine::ObjectPtr<EnterFarmController> self(this);
    auto refresh = [self](IUiActionQueue&, PlacementArgs&) {
        if (self) {
            self->RefreshButton();
        }
    };
    placement_ = (*placements)["TaskCompleted"];
    appLoaded_ = (*placements)["AppLoaded"];
    taskListener_ = placement_->AddListener(refresh);
    appLoadedListener_ = appLoaded_->AddListener(refresh);
}

void EnterFarmController::OnEnable() {
    RefreshButton();
}

void EnterFarmController::OnDestroy() {
    if (placement_) {
        placement_->RemoveListener(taskListener_);
    }
    if (appLoaded_) {
        appLoaded_->RemoveListener(appLoadedListener_);
    }
    click_.Dispose();
}

void EnterFarmController::RefreshButton() {
    Engine::UI::Button* button = farmEnterButton_.Get();
    if (!goToNextFarm_ || !button) {
        return;
    }
    const std::string current = services_.CurrentFarm ? services_.CurrentFarm() : std::string();
    // An unset callback counts as "no", so a go-to-next-farm button enabled before Setup is
    // hidden.
    const bool shown = services_.IsFarmCompleted && services_.IsFarmCompleted(current) && services_.HasContentLeft &&
                       services_.HasContentLeft();
    button->GetGameObject()->SetActive(shown);
}

void EnterFarmController::OnClick() {
    const std::string current = services_.CurrentFarm ? services_.CurrentFarm() : std::string();
    if (farmIdToEnter_.empty() || farmIdToEnter_ == current) {
        return;
    }
    const auto controller = services_.SwitchController.lock();
    if (!controller) {
        return;
    }
    // The error handler holds its own logger and not this object, which may be gone when the
    // switch fails.
    const std::shared_ptr<Logging::ILogger> logger = services_.Logger;
    Forget(controller->SwitchFarmsAsync(farmIdToEnter_), [logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "Entering the farm failed");
        }
    });
}

} // namespace Corvella::Tillora
