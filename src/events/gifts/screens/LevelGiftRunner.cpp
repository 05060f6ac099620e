/*
 * Feeds one controller from three directions: messenger messages, button clicks and frames. The
 * subscription follows the enabled state, and since Setup may come before or after OnEnable, both
 * try to subscribe through Listen. The flag listening_ pairs each registration with one removal.
 * The forwarding methods do nothing while no controller is set.
 */
#include "events/gifts/screens/LevelGiftRunner.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"

#include <utility>

namespace Corvella::Tillora {

void InLevelGiftRunner::Setup(std::shared_ptr<InGameFlyingGiftController> controller,
                              std::shared_ptr<IMessenger> messenger, Engine::UI::Button* giftButton,
                              Engine::UI::Button* stickyButton) {
    // Has to come before messenger_ is replaced: the removal goes through the stored messenger,
    // and after the swap the old one would keep this object as a recipient.
    StopListening();
    controller_ = std::move(controller);
    messenger_ = std::move(messenger);
    // The buttons may outlive the runner: their listeners find it through a pointer that knows it is gone.
    Engine::ObjectPtr<InLevelGiftRunner> self(this);
    if (giftButton != nullptr) {
        giftButton->OnClick().AddListener([self] {
            if (InLevelGiftRunner* runner = self.Get(); runner != nullptr && runner->controller_) {
                runner->controller_->OnGiftTapped();
            }
        });
    }
    if (stickyButton != nullptr) {
        stickyButton->OnClick().AddListener([self] {
            if (InLevelGiftRunner* runner = self.Get(); runner != nullptr && runner->controller_) {
                runner->controller_->OnStickyTapped();
            }
        });
    }
    // On an object that is already enabled, OnEnable will not run again for the new messenger, so
    // the subscription is made here. On a disabled one it is left to OnEnable.
    if (IsActiveAndEnabled()) {
        Listen();
    }
}

void InLevelGiftRunner::RunFlyingGift() {
    if (controller_) {
        controller_->RunFlyingGift();
    }
}

void InLevelGiftRunner::Receive(BoardCompletedMessage&) {
    if (controller_) {
        controller_->OnBoardCompleted();
    }
}

void InLevelGiftRunner::Receive(RvGiftX2PopupClosedMessage&) {
    if (controller_) {
        controller_->OnX2PopupClosed();
    }
}

void InLevelGiftRunner::Receive(LevelQuitMessage&) {
    if (controller_) {
        controller_->OnLevelQuit();
    }
}

void InLevelGiftRunner::OnEnable() {
    Listen();
}

void InLevelGiftRunner::OnDisable() {
    StopListening();
}

void InLevelGiftRunner::OnDestroy() {
    // After an OnDisable the flag is already false and this changes nothing.
    StopListening();
}

void InLevelGiftRunner::Update() {
    if (controller_) {
        controller_->Update(Engine::Time::DeltaTime());
    }
}

void InLevelGiftRunner::Listen() {
    // Makes repeated calls harmless and lets OnEnable run before Setup has given a messenger.
    if (listening_ || !messenger_) {
        return;
    }
    MessengerExtensions::Register<BoardCompletedMessage>(*messenger_, *this);
    MessengerExtensions::Register<RvGiftX2PopupClosedMessage>(*messenger_, *this);
    MessengerExtensions::Register<LevelQuitMessage>(*messenger_, *this);
    listening_ = true;
}

void InLevelGiftRunner::StopListening() {
    if (!listening_ || !messenger_) {
        listening_ = false;
        return;
    }
    // Mirrors the list in Listen. A message type added there needs its line here too, or a
    // disabled runner would go on receiving it.
    MessengerExtensions::Unregister<BoardCompletedMessage>(*messenger_, *this);
    MessengerExtensions::Unregister<RvGiftX2PopupClosedMessage>(*messenger_, *this);
    MessengerExtensions::Unregister<LevelQuitMessage>(*messenger_, *this);
    listening_ = false;
}

} // namespace Corvella::Tillora
