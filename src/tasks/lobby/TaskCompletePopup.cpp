/*
 * Carries one showing of the popup from its sound to its switched-off object. OnShowing starts a
 * closure timer and listens for the word-mode message; both lead to HideNow. OnHiding cancels the
 * timer and lets a second one switch the object off after the reverse animation.
 */
#include "tasks/lobby/TaskCompletePopup.h"

#include "ui/popups/framework/PopupServices.h"

#include "framework/app/MessengerExtensions.h"

namespace Corvella::Tillora {

void TaskCompletePopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                  std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    Popups::PopupEnvironment::Current().PlaySound(Audio::AudioIndex::task_complition);
    // Each timer keeps the count of its own showing. If a showing takes 1 and its hide moves the
    // count to 2, the next showing takes 3, and the first timer no longer matches.
    const std::int32_t closure = ++closure_;
    const Engine::ObjectPtr<TaskCompletePopup> self(this);
    Popups::PopupEnvironment::CallAfter(showDuration, [self, closure] {
        if (TaskCompletePopup* popup = self.Get(); popup != nullptr && popup->closure_ == closure) {
            popup->HideNow();
        }
    });
    if (messenger_) {
        MessengerExtensions::Register<WordModeChangedMessage>(*messenger_, *this);
    }
}

void TaskCompletePopup::OnDestroy() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
    GenericPopup::OnDestroy();
}

void TaskCompletePopup::Receive(WordModeChangedMessage&) {
    HideNow();
}

void TaskCompletePopup::HideNow() {
    Hide(false, std::shared_ptr<Popups::DummyPopupData>(), Popups::PopupCloseCompleted());
}

void TaskCompletePopup::OnHiding() {
    GenericPopup::OnHiding();
    ++closure_;
    const Engine::ObjectPtr<TaskCompletePopup> self(this);
    // A negative duration counts as 0, and a popup destroyed in the meantime is skipped.
    Popups::PopupEnvironment::CallAfter(reverseAnimDuration > 0 ? reverseAnimDuration : 0, [self] {
        if (TaskCompletePopup* popup = self.Get()) {
            popup->SetIsInProcessOfHiding(false);
            if (Engine::GameObject* go = popup->GetGameObject()) {
                go->SetActive(false);
            }
        }
    });
    if (messenger_) {
        MessengerExtensions::Unregister<WordModeChangedMessage>(*messenger_, *this);
    }
}

} // namespace Corvella::Tillora
