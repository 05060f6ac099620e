/*
 * Takes a star rating and leads the player to a store review or to a feedback mail. The popup
 * shows one of three panels, and SetGeneralState is the place where they are switched. Submitting
 * compares the stars with a configured minimum: enough stars start the in-app review, with the
 * review panel as fallback, and fewer open the feedback panel. The review and the mail run as
 * tasks that can outlast the popup, so they hold the services themselves and look the popup up
 * again after each wait.
 */
#include "ui/popups/shared/RateUsPopup.h"

#include "features/config/ConfigExtensions.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/common/HashUtility.h"
#include "framework/core/TaskUtilities.h"
#include "platform/tween/TweenManager.h"
#include "player/tools/ProductMessages.h"
#include "ui/effects/BaseEffect.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/shared/PlayAsyncOperationExtensions.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

#include <exception>

namespace Corvella::Tillora {

using Widgets::UISafeTool;

namespace {

// The player's segments as the configuration getters test them (no segments without the service).
class NoSegments final : public Segments::ISegmentQuery {
public:
    bool Contains(std::int32_t) const override { return false; }
    bool Contains(std::int32_t, std::shared_ptr<const Segments::Segment>&) const override { return false; }
    const Segments::Segment* Find(std::int32_t) const override { return nullptr; }
    std::span<const std::shared_ptr<const Segments::Segment>> AsSpan() const override { return {}; }
};

// The result is never null, so callers can dereference it directly. Both a missing segment service
// and a service without a query end in the empty query.
std::shared_ptr<const Segments::ISegmentQuery> QueryOf(const SharedPopupServices& services) {
    if (services.segments) {
        if (auto query = services.segments->Query()) {
            return query;
        }
    }
    return std::make_shared<NoSegments>();
}

// Needs no popup, so the review task can log after the popup has been destroyed. Without an event
// manager the event is dropped.
void LogAnalytics(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters) {
    if (const auto& events = Popups::PopupEnvironment::Current().eventManager) {
        events->LogEvent(name, parameters);
    }
}

} // namespace

// --- panels ---

void RateUsPopup::WindowState::SetState(bool active) {
    Engine::GameObject* window = _windowObject.Get();
    Engine::UI::CanvasGroup* group = _canvasGroup.Get();
    if (window == nullptr) {
        return;
    }
    // A fade still running must stop first. An old fade-out would otherwise compete for the alpha
    // and, on completion, switch off a window that has just been shown again.
    if (_fadeTween.IsActive()) {
        _fadeTween.Kill();
    }
    if (active) {
        window->SetActive(true);
        if (group != nullptr) {
            // The fade-in starts from 0 whatever alpha an earlier, possibly interrupted fade left
            // behind. Without a canvas group the window simply appears at full strength.
            group->SetAlpha(0);
            // The tween callbacks hold an object pointer and test it on each use, since the group
            // can be destroyed while the fade runs. The getter then reports the end value.
            Engine::ObjectPtr<Engine::UI::CanvasGroup> target(group);
            _fadeTween = Effects::BaseEffect::Tweens().To<float>(
                [target] { return target.Get() != nullptr ? target->Alpha() : 1.0f; },
                [target](const float& alpha) {
                    if (Engine::UI::CanvasGroup* g = target.Get()) {
                        g->SetAlpha(alpha);
                    }
                },
                1.0f, _durationTransition);
        }
        return;
    }
    // With no group there is nothing to fade, so the window is switched off at once.
    if (group == nullptr) {
        window->SetActive(false);
        return;
    }
    Engine::ObjectPtr<Engine::UI::CanvasGroup> target(group);
    Engine::ObjectPtr<Engine::GameObject> object(window);
    // The window stays active during the fade-out and is switched off only on completion;
    // deactivating it earlier would cut the fade short. Until then IsActive still returns true.
    _fadeTween = Effects::BaseEffect::Tweens()
                     .To<float>([target] { return target.Get() != nullptr ? target->Alpha() : 0.0f; },
                                [target](const float& alpha) {
                                    if (Engine::UI::CanvasGroup* g = target.Get()) {
                                        g->SetAlpha(alpha);
                                    }
                                },
                                0.0f, _durationTransition)
                     .OnComplete([object] {
                         if (Engine::GameObject* go = object.Get()) {
                             go->SetActive(false);
                         }
                     });
}

// Hides the window at once, without a fade. The alpha is left as it is, because SetState(true)
// sets it to 0 before the next fade-in.
void RateUsPopup::WindowState::Init() {
    if (_fadeTween.IsActive()) {
        _fadeTween.Kill();
    }
    if (Engine::GameObject* window = _windowObject.Get()) {
        window->SetActive(false);
    }
}

void RateUsPopup::WindowState::OnDestroy() {
    if (_fadeTween.IsActive()) {
        _fadeTween.Kill();
    }
    // Drops the handle as well, so that no reference to the killed tween remains.
    _fadeTween = Engine::Tween();
}

bool RateUsPopup::WindowState::IsActive() const {
    return _windowObject.Get() != nullptr && _windowObject->ActiveSelf();
}

// --- popup ---

RateUsPopup::RateUsPopup(const RateUsPopup& other)
    : DummyPopup(other), _feedbackInputField(other._feedbackInputField), _rateUsSubmitButton(other._rateUsSubmitButton),
      _feedbackSendButton(other._feedbackSendButton), _reviewPostButton(other._reviewPostButton),
      _laterButton(other._laterButton), _starButtons(other._starButtons), _starToggles(other._starToggles),
      _loadingView(other._loadingView), services_(other.services_) {
    // The panels are copied field by field to leave out _fadeTween: a copy must not hold, and
    // later kill, a fade that belongs to the source popup. The star count and the panel state are
    // not copied either; Initialise sets them.
    for (auto [to, from] : {std::pair{&RateUsWindowState, &other.RateUsWindowState},
                            std::pair{&ReviewWindowState, &other.ReviewWindowState},
                            std::pair{&FeedbackWindowState, &other.FeedbackWindowState}}) {
        to->_windowObject = from->_windowObject;
        to->_canvasGroup = from->_canvasGroup;
        to->_durationTransition = from->_durationTransition;
    }
}

void RateUsPopup::OnCloned(const Engine::CloneMap& map) {
    DummyPopup::OnCloned(map);
    // After copying, the references still point at the source's objects. Each one is remapped to
    // its counterpart in the clone, or the clone would drive the panels and buttons of the source.
    // A new reference member needs a line here and in the copy constructor.
    for (WindowState* state : {&RateUsWindowState, &ReviewWindowState, &FeedbackWindowState}) {
        state->_windowObject.Reset(map.Remap(state->_windowObject.Get()));
        state->_canvasGroup.Reset(map.Remap(state->_canvasGroup.Get()));
    }
    _feedbackInputField.Reset(map.Remap(_feedbackInputField.Get()));
    _rateUsSubmitButton.Reset(map.Remap(_rateUsSubmitButton.Get()));
    _feedbackSendButton.Reset(map.Remap(_feedbackSendButton.Get()));
    _reviewPostButton.Reset(map.Remap(_reviewPostButton.Get()));
    _laterButton.Reset(map.Remap(_laterButton.Get()));
    for (auto& star : _starButtons) {
        star.Reset(map.Remap(star.Get()));
    }
    for (auto& toggle : _starToggles) {
        toggle.Reset(map.Remap(toggle.Get()));
    }
    _loadingView.Reset(map.Remap(_loadingView.Get()));
}

void RateUsPopup::Awake() {
    DummyPopup::Awake();
    Engine::ObjectPtr<RateUsPopup> self(this);
    // Wraps a member function as a listener that looks the popup up at the time of the click, so a
    // click arriving after its destruction does nothing.
    auto on = [self](void (RateUsPopup::*handler)()) {
        return [self, handler] {
            if (RateUsPopup* popup = self.Get()) {
                (popup->*handler)();
            }
        };
    };
    UISafeTool::AddListenerToButton(_rateUsSubmitButton.Get(), on(&RateUsPopup::SubmitRateUs));
    UISafeTool::AddListenerToButton(_reviewPostButton.Get(), on(&RateUsPopup::ReviewPost));
    UISafeTool::AddListenerToButton(_feedbackSendButton.Get(), on(&RateUsPopup::SendFeedback));
    UISafeTool::AddListenerToButton(_laterButton.Get(), on(&RateUsPopup::LaterButton));
    if (Engine::UI::TextInput* input = _feedbackInputField.Get()) {
        input->OnEndEdit().AddListener([self](const std::string& text) {
            if (RateUsPopup* popup = self.Get()) {
                popup->OnInputFieldEndEdit(text);
            }
        });
    }
    for (std::size_t i = 0; i < _starButtons.size(); ++i) {
        // Each listener captures its own copy of the index, which is zero-based.
        const auto index = static_cast<std::int32_t>(i);
        UISafeTool::AddListenerToButton(_starButtons[i].Get(), [self, index] {
            if (RateUsPopup* popup = self.Get()) {
                popup->StarButtonOnClick(index);
            }
        });
    }
    // Puts the panels into a defined state before the first showing; OnShowing repeats this for
    // every later one, as the popup may be reused.
    Initialise();
}

void RateUsPopup::OnDestroy() {
    DummyPopup::OnDestroy();
    // Stops running fades, so that none keeps changing panels after the popup is destroyed.
    for (WindowState* state : {&RateUsWindowState, &ReviewWindowState, &FeedbackWindowState}) {
        state->OnDestroy();
    }
    for (Engine::UI::Button* button :
         {_rateUsSubmitButton.Get(), _feedbackSendButton.Get(), _reviewPostButton.Get(), _laterButton.Get()}) {
        UISafeTool::RemoveAllListenersFromButton(button);
    }
}

void RateUsPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                            std::shared_ptr<ICompletionAware> completionAware) {
    DummyPopup::OnShowing(inData, completionAware);
    if (Engine::UI::TextInput* input = _feedbackInputField.Get()) {
        // Clears the words typed in an earlier showing, which Initialise does not touch.
        input->SetTextWithoutNotify("");
    }
    Initialise();
}

void RateUsPopup::Initialise() {
    // Entering this state also sets the stars to 0, which makes the submit button non-interactable
    // until a star is chosen.
    SetGeneralState(PopupStates::RateUs);
    for (const auto& toggle : _starToggles) {
        if (toggle.Get() != nullptr) {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
}

void RateUsPopup::StarButtonOnClick(std::int32_t index) {
    if (services_) {
        services_->LogInformation("Rate us star " + std::to_string(index));
    }
    // Turns the zero-based button index into a count: the third button has index 2 and gives 3
    // stars.
    SetStars(index + 1);
}

void RateUsPopup::SetStars(std::int32_t count) {
    // All toggles are cleared before the first ones are set, so a lower choice also takes stars
    // away. Going from 5 to 3 leaves toggles 0, 1 and 2 on.
    for (const auto& toggle : _starToggles) {
        if (toggle.Get() != nullptr) {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    // The second bound protects against a layout with fewer toggles than star buttons. The rating
    // stored below is still the full count.
    for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(_starToggles.size()); ++i) {
        if (Engine::UI::Toggle* toggle = _starToggles[static_cast<std::size_t>(i)].Get()) {
            toggle->SetIsOnWithoutNotify(true);
        }
    }
    _givestars = count;
    if (Engine::UI::Button* submit = _rateUsSubmitButton.Get()) {
        submit->SetInteractable(count != 0);
    }
}

void RateUsPopup::SetGeneralState(PopupStates state) {
    state_ = state;
    switch (state) {
    case PopupStates::RateUs:
        RateUsWindowState.SetState(true);
        // On a return to the start the other panels vanish at once, so nothing of an earlier
        // showing is seen fading out.
        ReviewWindowState.Init();
        FeedbackWindowState.Init();
        SetStars(0);
        break;
    case PopupStates::Review:
        ReviewWindowState.SetState(true);
        // The rating panel fades out while the review panel fades in, so both are active for a
        // short time.
        RateUsWindowState.SetState(false);
        FeedbackWindowState.SetState(false);
        break;
    case PopupStates::Feedback:
        ReviewWindowState.Init();
        RateUsWindowState.SetState(false);
        FeedbackWindowState.SetState(true);
        break;
    }
}

void RateUsPopup::LogEvent(const std::string& name, std::vector<Analytics::AnalyticsParameter> parameters) const {
    LogAnalytics(name, std::move(parameters));
}

void RateUsPopup::SubmitRateUs() {
    // Guards the rating itself, independently of the button's interactable state.
    if (_givestars == 0) {
        return;
    }
    // The stored value, the analytics event and the message all depend on the player variables
    // being there; without them the rating still selects the next panel.
    if (services_ && services_->playerVars) {
        services_->playerVars->SetValue("rate_us_stars", std::to_string(_givestars));
        LogEvent("rate_us_stars", {{"value", static_cast<std::int64_t>(_givestars)}});
        if (services_->messenger) {
            MessengerExtensions::Send(*services_->messenger, RateUsCompleteMessage(_givestars));
        }
    }
    // An empty set of services takes the place of a missing one, so the code below needs no null
    // checks on the set itself, only on its members.
    const SharedPopupServices empty;
    const SharedPopupServices& services = services_ ? *services_ : empty;
    const auto query = QueryOf(services);
    // The minimum itself is enough. With a minimum of 4, ratings of 4 and 5 go to the review and 3
    // goes to feedback.
    if (_givestars >= ConfigExtensions::GetMinVoteToStoreReview(services.configuration.get(), *query)) {
        // Nobody awaits this task, so its errors are logged by the handler given here. The token
        // ends the wait for the review when the popup is destroyed.
        Forget(HandlePositiveFeedback(Engine::ObjectPtr<RateUsPopup>(this), services_, DestroyCancellationToken()),
               [](std::exception_ptr error) {
                   Engine::Debug::LogError("Rate us: the review flow failed: " + ExceptionToString(error));
               });
    } else {
        services.LogInformation("Feedback");
        SetGeneralState(PopupStates::Feedback);
    }
}

Task<> RateUsPopup::HandlePositiveFeedback(Engine::ObjectPtr<RateUsPopup> self, SharedPopupServicesPtr services,
                                           CancellationToken token) {
    const SharedPopupServices empty;
    // This refers to either the services parameter or the local empty set. Both live in the
    // coroutine frame, so the reference stays valid across the wait.
    const SharedPopupServices& known = services ? *services : empty;
    // With the in-app review disabled the popup's own review panel is shown directly, without the
    // loading view.
    if (!ConfigExtensions::IsGoogleReviewEnabled(known.configuration.get(), *QueryOf(known))) {
        known.LogInformation("Review");
        if (RateUsPopup* popup = self.Get()) {
            popup->SetGeneralState(PopupStates::Review);
        }
        co_return;
    }
    if (RateUsPopup* popup = self.Get()) {
        popup->SetLoading(true);
    }
    bool finished = false;
    try {
        finished = co_await GoogleReview(services, token);
    } catch (const OperationCanceledException&) {
        // The popup is gone: nothing further happens.
        co_return;
    }
    // The popup is looked up again because it can be destroyed during the wait; a pointer taken
    // before it could dangle.
    RateUsPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    popup->SetLoading(false);
    // A finished flow closes the popup. Any other outcome falls back to the review panel, so the
    // player can still reach the store page.
    if (finished) {
        popup->Hide(false);
    } else {
        known.LogInformation("Review");
        popup->SetGeneralState(PopupStates::Review);
    }
}

// Returns true when both review steps ended without error and false when the flow failed in some
// way. It throws OperationCanceledException only when the caller's token was cancelled, which
// HandlePositiveFeedback takes as the end of the popup.
Task<bool> RateUsPopup::GoogleReview(SharedPopupServicesPtr services, CancellationToken token) {
    std::exception_ptr failure;
    try {
        // Thrown to land in the general handler below, so a missing service is logged and answered
        // with false like other unexpected errors.
        if (!services || !services->review) {
            throw InvalidOperationException("There is no in-app review service.");
        }
        LogAnalytics("google_play_review_start", {});
        // The steps must run in this order, as the launch needs the info that the request returns.
        const PlayReviewInfo info =
            co_await PlayAsyncOperationExtensions::AsTask(services->review->RequestReviewFlow(), token);
        co_await PlayAsyncOperationExtensions::AsTask(services->review->LaunchReviewFlow(info), token);
        LogAnalytics("google_play_review_finish", {});
        co_return true;
    } catch (const OperationCanceledException&) {
        // Separates two kinds of cancellation: the caller's own is passed on, while one that arose
        // inside the flow counts as an ordinary failure and leads to the fallback panel.
        if (token.IsCancellationRequested()) {
            throw;
        }
        co_return false;
    } catch (const GooglePlayReviewException& error) {
        // A failure reported by the review flow is recorded as an analytics event with its code
        // and does not reach the warning below.
        LogAnalytics("google_play_review_failed", {{"code", ToString(error.Error())}});
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    const std::string text = "Rate us: the in-app review failed: " + ExceptionToString(failure);
    if (services) {
        services->LogWarning(text);
    } else {
        Engine::Debug::LogWarning(text);
    }
    co_return false;
}

void RateUsPopup::ReviewPost() {
    const std::string address = "market://details?id=" + (services_ ? services_->packageIdentifier : std::string());
    // The popup closes even when there is no way to open the address.
    if (services_ && services_->openUrl) {
        services_->openUrl(address);
    }
    Hide(false);
}

void RateUsPopup::LaterButton() {
    Hide(false);
}

void RateUsPopup::SendFeedback() {
    const std::string text = _feedbackInputField.Get() != nullptr ? _feedbackInputField->Text() : std::string();
    // Empty text leaves the popup open, so the player can still write something. Text made only of
    // spaces is not empty and is sent.
    if (text.empty()) {
        return;
    }
    if (services_) {
        // The words stay out of the log: only that feedback was written, and how long it is.
        services_->LogInformation("Feedback of " + std::to_string(text.size()) + " bytes");
    }
    // The rating goes into the subject: 2 stars give "My feedback (2)".
    const std::array<std::string, 1> stars{std::to_string(_givestars)};
    Forget(SendEmail(Engine::ObjectPtr<RateUsPopup>(this), services_, Engine::Debug::Format("My feedback ({0})", stars),
                     text));
}

Task<> RateUsPopup::SendEmail(Engine::ObjectPtr<RateUsPopup> self, SharedPopupServicesPtr services, std::string subject,
                              std::string body) {
    // The same id goes to the log upload and to the mail, which lets the two be matched.
    const std::string ticketId = HashUtility::GenerateHash32();
    std::exception_ptr uploadError;
    if (services && services->supportLogs) {
        if (RateUsPopup* popup = self.Get()) {
            popup->SetLoading(true);
        }
        try {
            // Runs without the popup's token, so closing the popup does not stop the upload, and
            // the mail below still follows.
            co_await services->supportLogs->SendReportAsync(Support::CustomerSupportCategory::Feedback, ticketId,
                                                            CancellationToken::None());
        } catch (...) {
            // The error is kept instead of passed on, because a failed upload must not prevent the
            // mail. It is logged at the end.
            uploadError = std::current_exception();
        }
    }
    // The mail is sent whether or not the popup still exists; only the closing below depends on
    // it.
    if (services && services->email) {
        const IReadOnlyKeyValueStorage* configuration = services->configuration.get();
        services->email->SendEmail(ConfigExtensions::GetSupportEmail(configuration), subject, body, ticketId);
    }
    if (RateUsPopup* popup = self.Get()) {
        popup->SetLoading(false);
        popup->Hide(false);
    }
    // Nobody awaits this task: an upload error is logged here rather than raised into the void.
    if (uploadError) {
        const std::string text = "Rate us: the support log upload failed: " + ExceptionToString(uploadError);
        if (services) {
            services->LogWarning(text);
        } else {
            Engine::Debug::LogWarning(text);
        }
    }
}

void RateUsPopup::SetLoading(bool loading) {
    UISafeTool::SetSceneItemActive(_loadingView.Get(), loading);
}

void RateUsPopup::OnInputFieldSelected(const std::string&) {
    if (_feedbackInputField.Get() != nullptr) {
        UISafeTool::SetSceneItemActive(_feedbackInputField->Placeholder(), false);
    }
}

void RateUsPopup::OnInputFieldEndEdit(const std::string&) {
    if (_feedbackInputField.Get() != nullptr) {
        UISafeTool::SetSceneItemActive(_feedbackInputField->Placeholder(), true);
    }
}

void RateUsPopup::Register(Engine::UI::UILayoutLoader& loader, SharedPopupServicesPtr services) {
    using Popups::PopupLayouts;
    PopupLayouts::Register<RateUsPopup>(
        loader, "RateUsPopup",
        [services](RateUsPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            for (auto [key, state] : {std::pair{"RateUsWindowState", &popup.RateUsWindowState},
                                      std::pair{"ReviewWindowState", &popup.ReviewWindowState},
                                      std::pair{"FeedbackWindowState", &popup.FeedbackWindowState}}) {
                // The init-capture copies the pointer to the panel, so the callback does not
                // depend on the loop variable and writes straight into the popup's member.
                PopupLayouts::Object(go, c, key, later, [state = state](Engine::GameObject& window) {
                    state->_windowObject.Reset(&window);
                    // The group is taken from the window object itself. A window without one is
                    // valid and switches without fading.
                    state->_canvasGroup.Reset(window.GetComponent<Engine::UI::CanvasGroup>());
                });
            }
            PopupLayouts::Reference(go, c, "_feedbackInputField", later, popup._feedbackInputField);
            PopupLayouts::Reference(go, c, "_rateUsSubmitButton", later, popup._rateUsSubmitButton);
            PopupLayouts::Reference(go, c, "_feedbackSendButton", later, popup._feedbackSendButton);
            PopupLayouts::Reference(go, c, "_reviewPostButton", later, popup._reviewPostButton);
            PopupLayouts::Reference(go, c, "_laterButton", later, popup._laterButton);
            SharedPopupLayouts::ObjectRef(go, c, "_loadingView", later, popup._loadingView);
            // Checked before the sizes are read, since a JSON string or object also has a size and
            // would give a misleading count. A missing key is allowed and means no entries.
            for (const char* key : {"_starButtons", "_starToggles"}) {
                if (c.contains(key) && !c.at(key).is_array()) {
                    PopupLayouts::Fail(key, "a list of paths is expected");
                }
            }
            const std::size_t stars = c.contains("_starButtons") ? c.at("_starButtons").size() : 0;
            const std::size_t toggles = c.contains("_starToggles") ? c.at("_starToggles").size() : 0;
            // Both lists get their final size before references to their elements are handed out.
            // Growing them afterwards could move the elements and leave those references dangling.
            popup._starButtons.resize(stars);
            popup._starToggles.resize(toggles);
            for (std::size_t i = 0; i < stars; ++i) {
                // Reference reads its path from a key of an object, so each list entry is wrapped
                // in a small object with the single key "path".
                const nlohmann::json one = {{"path", c.at("_starButtons").at(i)}};
                PopupLayouts::Reference(go, one, "path", later, popup._starButtons[i]);
            }
            for (std::size_t i = 0; i < toggles; ++i) {
                const nlohmann::json one = {{"path", c.at("_starToggles").at(i)}};
                PopupLayouts::Reference(go, one, "path", later, popup._starToggles[i]);
            }
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
