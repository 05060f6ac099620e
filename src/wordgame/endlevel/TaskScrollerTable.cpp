/*
 * Holds the look of one card as target values for others to read, and passes its task row's events
 * on as its own.
 */
#include "wordgame/endlevel/TaskScrollerTable.h"

#include <algorithm>

namespace Corvella::Tillora {

TaskScrollerTable::TaskScrollerTable(std::shared_ptr<const LobbyServices> services, float baseAlpha, float minScale)
    : todoItem_(std::make_shared<TodoItemController>(std::move(services))), baseAlpha_(baseAlpha), minScale_(minScale) {
    // Both handlers capture this, so a card must stay at its address.
    shovelSubscription_ =
        todoItem_->ShovelsButtonClicked.Subscribe([this](const TaskPtr& task) { MainButtonClick.Raise(task); });
    videoSubscription_ =
        todoItem_->RvGoalAchieved.Subscribe([this](const TaskPtr& task) { WatchButtonClick.Raise(task); });
}

void TaskScrollerTable::SetTableOrderID(std::int32_t orderId, bool) {
    id_ = orderId;
    if (orderId == 0) {
        UpdateToDefault();
    } else {
        UpdateToShaded();
    }
}

void TaskScrollerTable::UpdateToDefault() {
    scale_ = 1;
    shadowAlpha_ = 0;
    shadowBlocksTouches_ = false;
    lookDuration_ = LookSeconds;
}

void TaskScrollerTable::UpdateToShaded() {
    scale_ = minScale_;
    shadowAlpha_ = baseAlpha_;
    shadowBlocksTouches_ = true;
    lookDuration_ = LookSeconds;
}

void TaskScrollerTable::UpdateTableVisuals(float value) {
    // The value is the focus share, 0 to 1. With the defaults, 0.5 gives a scale of 0.4 + 0.6 *
    // 0.5 = 0.7 and a shade of 0.66 - 0.5 = 0.16.
    scale_ = minScale_ + (1 - minScale_) * value;
    // The shade fades out as the card takes the focus; an alpha below zero draws nothing.
    shadowAlpha_ = std::max(0.0f, 2 * baseAlpha_ - value);
    shadowBlocksTouches_ = value < 0.8f;
    lookDuration_ = 0;
}

} // namespace Corvella::Tillora
