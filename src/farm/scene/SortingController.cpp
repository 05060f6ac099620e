/*
 * Passes a sorting change on to the registered elements and gives the rest of the scene one
 * controller to reach. Awake publishes the instance in a static pointer, and OnDestroy or the
 * destructor withdraws it. UISortingData and SortingConst look that pointer up at each call and do
 * nothing when it is null. SetLayer and both forms of Restore walk the entries the same way,
 * differing in the name test and the call they make.
 */
#include "farm/scene/SortingController.h"

#include "farm/scene/UISortingChangeble.h"
#include "farm/scene/UISortingData.h"

#include <algorithm>

namespace Corvella::Tillora {

SortingController::SortingController(const SortingController& other)
    : BaseSortingChangeble(other), sortingObjects_(other.sortingObjects_) {
    // Dynamic entries point at elements that registered with the source, so the clone starts with
    // the configured ones only.
    std::erase_if(sortingObjects_, [](const SortingObject& entry) { return entry.isDynamic; });
}

SortingController::~SortingController() {
    // Only the published instance clears the pointer: if a second controller woke after this one,
    // destroying this one leaves the second current.
    if (current_ == this) {
        current_ = nullptr;
    }
}

void SortingController::Awake() {
    current_ = this;
}

void SortingController::OnDestroy() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

void SortingController::OnDisable() {
    // A dropped element comes back into the list when it is next enabled while a controller is
    // current.
    std::erase_if(sortingObjects_, [](const SortingObject& entry) { return entry.isDynamic; });
}

void SortingController::OnCloned(const Engine::CloneMap& map) {
    for (SortingObject& entry : sortingObjects_) {
        entry.SortingChangeble.Reset(map.Remap(entry.SortingChangeble.Get()));
    }
}

void SortingController::AddSortingObject(std::string name, BaseSortingChangeble* changeble) {
    sortingObjects_.push_back({std::move(name), Engine::ObjectPtr<BaseSortingChangeble>(changeble), false});
}

void SortingController::DynamicUIObjectAdded(UISortingChangeble& changeble) {
    sortingObjects_.push_back(
        {changeble.DynamicObjectName(), Engine::ObjectPtr<BaseSortingChangeble>(&changeble), true});
}

void SortingController::SetLayer(const std::string& sortingLayerName, std::int32_t layer, const std::string& name) {
    // A changeable may add or drop entries while it changes: walk a copy.
    const std::vector<SortingObject> entries = sortingObjects_;
    for (const SortingObject& entry : entries) {
        BaseSortingChangeble* changeble = entry.SortingChangeble.Get();
        // The test against `this` prevents endless recursion if the controller is registered in
        // its own list, since its own IsPossible is always true.
        if (entry.Name == name && changeble != nullptr && changeble != this && changeble->IsPossible()) {
            changeble->SetLayer(sortingLayerName, layer, entry.Name);
        }
    }
}

void SortingController::Restore() {
    const std::vector<SortingObject> entries = sortingObjects_;
    for (const SortingObject& entry : entries) {
        BaseSortingChangeble* changeble = entry.SortingChangeble.Get();
        if (changeble != nullptr && changeble != this && changeble->IsPossible()) {
            changeble->Restore();
        }
    }
}

void SortingController::Restore(const std::string& name) {
    const std::vector<SortingObject> entries = sortingObjects_;
    for (const SortingObject& entry : entries) {
        BaseSortingChangeble* changeble = entry.SortingChangeble.Get();
        if (entry.Name == name && changeble != nullptr && changeble != this && changeble->IsPossible()) {
            // Calls the form without a name on purpose: UISortingChangeble's Restore by name is
            // empty and would leave the canvas raised.
            changeble->Restore();
        }
    }
}

void UISortingData::SetSortings() const {
    SortingController* controller = SortingController::Current();
    if (controller == nullptr) {
        return;
    }
    // Applied in list order: if one canvas element is listed twice, with layer 5 and then 9, it
    // ends at 9.
    for (const SortingConst& entry : sortingConsts_) {
        controller->SetLayer(entry.sortingLayerName, entry.layer, entry.ObjectName);
    }
}

void SortingConst::RestoreSelf() const {
    if (SortingController* controller = SortingController::Current()) {
        controller->Restore(ObjectName);
    }
}

} // namespace Corvella::Tillora
