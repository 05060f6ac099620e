#pragma once

// The short popup the story command "taskComplete" shows (`task_complete`): it plays the task-complete sound,
// hides itself after showDuration seconds or when the word game starts, and its object is switched off once
// the hide animation has run. Layout component "TaskCompletePopup" {showDuration: seconds} (besides the
// shared popup members). Main thread only.

#include "features/framework/product/FlowMessages.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/app/IMessenger.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class TaskCompletePopup : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData>,
                          public IRecipient<WordModeChangedMessage> {
public:
    TaskCompletePopup() = default;
    TaskCompletePopup(const TaskCompletePopup& other)
        : GenericPopup(other), showDuration(other.showDuration), messenger_(other.messenger_) {}

    float showDuration = 1.0f;

    void SetMessenger(std::shared_ptr<IMessenger> messenger) { messenger_ = std::move(messenger); }
    void Receive(WordModeChangedMessage& message) override;

protected:
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnDestroy() override;

private:
    void HideNow();

    std::shared_ptr<IMessenger> messenger_;
    // Each showing's closure timer checks it: a new showing or a hide ends the earlier timer.
    std::int32_t closure_ = 0;
};

} // namespace Corvella::Tillora
