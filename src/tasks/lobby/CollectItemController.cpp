/*
 * Drives the row's hide as a small state machine: SetItemState starts or cancels the shrinking,
 * Update advances it, and OnDisableCallback finishes it and runs the waiting callbacks. LoadTask
 * marks the animation as not done, which makes a later wheel-of-fortune callback wait for the
 * hide.
 */
#include "tasks/lobby/CollectItemController.h"

#include <algorithm>
#include <utility>

namespace Corvella::Tillora {

namespace {

void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

} // namespace

void CollectItemController::LoadTask(LobbyServices::TaskPtr task) {
    isAnimationDone_ = false;
    currentTaskInfo_ = std::move(task);
    if (currentTaskInfo_) {
        descriptionText_ = services_->Text(currentTaskInfo_->name, currentTaskInfo_->description);
    }
}

void CollectItemController::SetItemState(bool isActive, bool animated, std::function<void()> callback,
                                         const ListContent* content) {
    if (content != nullptr) {
        content_ = *content;
    }
    // Each call replaces the earlier callback, even with an empty one, and stops a shrinking under
    // way, whose end callbacks then don't run.
    pivotCallback_ = std::move(callback);
    shrinking_.reset();
    if (isActive) {
        shown_ = true;
        ++startEffects_;
        scaleX_ = 1.0f;
    } else if (!animated) {
        scaleX_ = 0.0f;
        shown_ = false;
    } else {
        shrinking_ = 0.0f;
        ++disappearEffects_;
    }
}

void CollectItemController::Update(float deltaTime) {
    if (!shrinking_) {
        return;
    }
    *shrinking_ += deltaTime;
    // With a time of 1 second, 0.25 seconds gone give a width of 0.75. A time of 0 or less ends
    // the shrinking on the first update and avoids the division.
    const float part = _collectItemScaleTime > 0 ? std::min(1.0f, *shrinking_ / _collectItemScaleTime) : 1.0f;
    scaleX_ = 1.0f - part;
    Run(content_.LayOutHorizontalGroup);
    if (part >= 1.0f) {
        shrinking_.reset();
        // The shrinking is reset before the callbacks run, so a callback may start a new one
        // through SetItemState without it being wiped here.
        OnDisableCallback();
        Run(content_.LayOutHorizontalGroup);
    }
}

void CollectItemController::OnDisableCallback() {
    isAnimationDone_ = true;
    Run(content_.RefitSize);
    Run(pivotCallback_);
    DispatchWoFStart();
}

// Before the hide is done the callback is kept, replacing an earlier one; afterwards it runs at
// once and a kept one is dropped.
void CollectItemController::AddWheelOfFortuneCallback(std::function<void()> callback) {
    if (!isAnimationDone_) {
        wofCallback_ = std::move(callback);
        return;
    }
    wofCallback_ = nullptr;
    Run(callback);
}

void CollectItemController::DispatchWoFStart() {
    // The kept callback is taken out before it runs, so a second dispatch doesn't run it again.
    Run(std::exchange(wofCallback_, nullptr));
}

void CollectItemController::UpdateLayout() {
    if (content_.LayOutHorizontalGroup && content_.RefitSize) {
        content_.LayOutHorizontalGroup();
        content_.RefitSize();
    }
}

} // namespace Corvella::Tillora
