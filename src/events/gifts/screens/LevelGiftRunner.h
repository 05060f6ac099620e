#pragma once

// The level screen's flying gift in the scene: runs the controller on the screen's frames, hands it the level's
// messages (a completed board, a closed x2 popup, a quit level) and the taps of the gift and the sticky button.
// Gone with the screen; nothing it starts outlives it. Main thread only.

#include "events/gifts/screens/InGameFlyingGiftController.h"
#include "events/views/RvGiftX2Popup.h"

#include "framework/app/IMessenger.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "puzzle/game/WordGameMessages.h"

#include <memory>

namespace Corvella::Tillora {

class InLevelGiftRunner final : public Engine::Behaviour,
                                public IRecipient<BoardCompletedMessage>,
                                public IRecipient<RvGiftX2PopupClosedMessage>,
                                public IRecipient<LevelQuitMessage> {
public:
    // Before the object wakes. `giftButton` and `stickyButton` may be none.
    void Setup(std::shared_ptr<InGameFlyingGiftController> controller, std::shared_ptr<IMessenger> messenger,
               Engine::UI::Button* giftButton, Engine::UI::Button* stickyButton);

    InGameFlyingGiftController* Controller() const noexcept { return controller_.get(); }
    // The level flow's call 0.5 s into a level.
    void RunFlyingGift();

    void Receive(BoardCompletedMessage& message) override;
    void Receive(RvGiftX2PopupClosedMessage& message) override;
    void Receive(LevelQuitMessage& message) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Listen();
    void StopListening();

    std::shared_ptr<InGameFlyingGiftController> controller_;
    std::shared_ptr<IMessenger> messenger_;
    bool listening_ = false;
};

} // namespace Corvella::Tillora
