#pragma once

// Rate us ("rate_us"): one to five stars. Stars at or above the configured threshold
// ("min_vote_to_store_review", 5) go to the store's in-app review flow (or, where it is switched off for the
// player's segments or fails, to a panel whose button opens the store page); fewer stars go to a feedback
// panel whose text is e-mailed to support with an uploaded log report. The stars are kept in the player's
// variable "rate_us_stars", sent as "rate_us_stars" and announced with RateUsCompleteMessage.
//
// Layout component "RateUsPopup" (besides the shared popup members): paths RateUsWindowState,
// ReviewWindowState, FeedbackWindowState (panels: objects with a CanvasGroup), _feedbackInputField (text
// input), _rateUsSubmitButton, _feedbackSendButton, _reviewPostButton, _laterButton (buttons), _starButtons
// and _starToggles (lists of five paths), _loadingView (object).

#include "ui/popups/shared/SharedPopupServices.h"

#include "analytics/AnalyticsParameter.h"
#include "framework/core/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <array>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class RateUsPopup : public Popups::DummyPopup {
public:
    enum class PopupStates : std::int32_t { RateUs = 0, Review = 1, Feedback = 2 };

    // One panel and its fade.
    class WindowState {
    public:
        Engine::ObjectPtr<Engine::GameObject> _windowObject;
        Engine::ObjectPtr<Engine::UI::CanvasGroup> _canvasGroup;
        float _durationTransition = 0.2f;

        void SetState(bool active);
        void Init();
        void OnDestroy();
        bool IsActive() const;

    private:
        Engine::Tween _fadeTween;
    };

    RateUsPopup() = default;
    RateUsPopup(const RateUsPopup& other);

    WindowState RateUsWindowState;
    WindowState ReviewWindowState;
    WindowState FeedbackWindowState;
    Engine::ObjectPtr<Engine::UI::TextInput> _feedbackInputField;
    Engine::ObjectPtr<Engine::UI::Button> _rateUsSubmitButton;
    Engine::ObjectPtr<Engine::UI::Button> _feedbackSendButton;
    Engine::ObjectPtr<Engine::UI::Button> _reviewPostButton;
    Engine::ObjectPtr<Engine::UI::Button> _laterButton;
    std::vector<Engine::ObjectPtr<Engine::UI::Button>> _starButtons;
    std::vector<Engine::ObjectPtr<Engine::UI::Toggle>> _starToggles;
    Engine::ObjectPtr<Engine::GameObject> _loadingView;

    void SetServices(SharedPopupServicesPtr services) { services_ = std::move(services); }

    std::int32_t GivenStars() const noexcept { return _givestars; }
    PopupStates State() const noexcept { return state_; }

    void Initialise();
    void StarButtonOnClick(std::int32_t index);
    void SetStars(std::int32_t count);
    void SetGeneralState(PopupStates state);
    void SubmitRateUs();
    void SendFeedback();
    void ReviewPost();
    void LaterButton();
    void SetLoading(bool loading);
    void OnInputFieldSelected(const std::string& text);
    void OnInputFieldEndEdit(const std::string& text);

    // The review flow: true when it finished, false when it failed; cancelled with `token`.
    static Task<bool> GoogleReview(SharedPopupServicesPtr services, CancellationToken token);

    static void Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    static Task<> HandlePositiveFeedback(Engine::ObjectPtr<RateUsPopup> self, SharedPopupServicesPtr services,
                                         CancellationToken token);
    static Task<> SendEmail(Engine::ObjectPtr<RateUsPopup> self, SharedPopupServicesPtr services, std::string subject,
                            std::string body);
    void LogEvent(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters = {}) const;

    SharedPopupServicesPtr services_;
    std::int32_t _givestars = 0;
    PopupStates state_ = PopupStates::RateUs;
};

} // namespace Corvella::Tillora
