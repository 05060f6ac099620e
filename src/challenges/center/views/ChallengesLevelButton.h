#pragma once

// The challenge center's button in the level's top panel ("Challenges"): shown while the feature runs a campaign
// (checked at every level start), not pressable from the moment the board is completed until the next level
// starts; its badge "!" while a challenge's reward waits. A press opens the challenge center unless a placement
// action is queued or running; under the daily badge it stores today's stamp first.
//
// Main thread only.

#include "challenges/center/views/ChallengesLobbyButton.h"

#include "framework/app/IMessenger.h"

#include <memory>

namespace Corvella::Tillora {

class ChallengesLevelButton : public Engine::Behaviour {
public:
    static constexpr float CheckSeconds = 1.0f;

    // `holder`: what shows or hides the button (its parent or itself).
    void Attach(Engine::UI::Button* button, Engine::GameObject* holder, Engine::GameObject* badge,
                ChallengesLobbyButtonServices services, std::shared_ptr<IMessenger> messenger);

    bool IsShown() const;
    bool IsPressable() const;
    void OnLevelStarted();
    void OnBoardCompleted();
    void OnClick();
    void UpdateBadge();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    ChallengeCenterFeature::CampaignPtr Campaign() const;

    Engine::ObjectPtr<Engine::UI::Button> button_;
    Engine::ObjectPtr<Engine::GameObject> holder_;
    Engine::ObjectPtr<Engine::GameObject> badge_;
    ChallengesLobbyButtonServices services_;
    std::shared_ptr<IMessenger> messenger_;
    float timer_ = 0;
};

} // namespace Corvella::Tillora
