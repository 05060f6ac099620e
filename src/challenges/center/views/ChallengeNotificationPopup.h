#pragma once

// The note of a completed challenge ("challenge_center_notification_popup", 194): the challenge's description
// with its target ("Win 3 levels"), "Completed!" and its reward ("30 coins"). It shows at once wherever the
// player is, presents only (the reward waits in the challenge center for its claim) and hides itself, as
// cancelled, 4 seconds after it began showing.
//
// Layout component "ChallengeNotificationPopup" (besides the shared popup members): paths _descriptionText,
// _statusText, _rewardText (labels, each optional).
//
// Main thread only.

#include "challenges/ChallengeCenterPopupAction.h"

#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>

namespace Corvella::Tillora {

class ChallengeNotificationPopup
    : public Popups::GenericPopup<ChallengeNotificationPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float ShowSeconds = 4.0f;
    static constexpr const char* CompletedText = "Completed!";

    ChallengeNotificationPopup() = default;
    ChallengeNotificationPopup(const ChallengeNotificationPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _statusText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;

    // The challenge the popup names while it shows; none before.
    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<ChallengeNotificationPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
    float shownFor_ = 0;
};

} // namespace Corvella::Tillora
