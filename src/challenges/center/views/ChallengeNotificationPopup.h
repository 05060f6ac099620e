#pragma once

// The note of a completed challenge ("challenge_center_notification_popup", 194): the challenge's description
// with its target ("Win 3 levels"), "Completed!" and its reward ("30 coins"). It shows at once wherever the
// player is, presents only (the reward waits in the challenge center for its claim) and hides itself, as
// cancelled, 4 seconds after it began showing.
//
// The icon shows the challenge's call-to-action picture (its "ci" resolved against the content address), loaded
// through the game's picture loader; it stays hidden without a picture, until the picture arrives and when none
// arrives, and a picture that arrives once the popup has hidden (or shows another challenge) is dropped.
//
// Layout component "ChallengeNotificationPopup" (besides the shared popup members): paths _descriptionText,
// _statusText, _rewardText (labels, each optional), _icon (an image, optional).
//
// Main thread only.

#include "challenges/ChallengeCenterPopupAction.h"

#include "backend/images/HeldSprite.h"
#include "backend/images/IImageLoader.h"
#include "framework/logging/ILogger.h"
#include "platform/ui/Image.h"

#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct ChallengeNotificationPopupServices {
    // The game's picture loader; none (or an empty function) shows no icon.
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
    std::shared_ptr<Logging::ILogger> Logger;
};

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
    Engine::ObjectPtr<Engine::UI::Image> _icon;

    // The challenge the popup names while it shows; none before.
    const std::shared_ptr<Features::ChallengeCenterChallenge>& Challenge() const noexcept { return challenge_; }

    // The picture's address the icon shows or waits for; none without one.
    const std::optional<std::string>& IconUrl() const noexcept { return iconUrl_; }

    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::shared_ptr<const ChallengeNotificationPopupServices> services = nullptr);

protected:
    void OnShowing(std::shared_ptr<ChallengeNotificationPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void Update() override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowIcon();

    std::shared_ptr<const ChallengeNotificationPopupServices> services_;
    Assets::HeldSprite iconSprite_;
    std::optional<std::string> iconUrl_;
    std::shared_ptr<Features::ChallengeCenterChallenge> challenge_;
    float shownFor_ = 0;
};

} // namespace Corvella::Tillora
