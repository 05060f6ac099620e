/*
 * Takes the rating popup from choosing stars to either mailed feedback or an in-app review, with
 * the store page to fall back on. The fixture builds the popup's windows and buttons in code and
 * gives it recording or scripted services, so a test can read what was mailed, opened, announced
 * or logged. A test first sets the configuration or the scripted outcome, then calls Open and
 * Rate, and then checks the popup's state and the recorded outcomes. Tests with several cases
 * reuse one popup, so each pass clears the recordings it checks and ends with the popup closed.
 */
#include "SharedPopupTestSupport.h"

#include "player/tools/FakeSegmentQuery.h"
#include "ui/popups/shared/RateUsPopup.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"
#include "platform/ui/CanvasGroup.h"
#include "player/tools/ProductMessages.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;
using State = RateUsPopup::PopupStates;

// Hands out the same query on every call, so the player's segments can't change during a test.
class FixedSegments final : public Segments::ISegmentQueryable {
public:
    explicit FixedSegments(std::shared_ptr<const Segments::ISegmentQuery> query) : query_(std::move(query)) {}
    std::shared_ptr<const Segments::ISegmentQuery> Query() override { return query_; }

private:
    std::shared_ptr<const Segments::ISegmentQuery> query_;
};

class RecordingEmail final : public IEmailSender {
public:
    struct Mail {
        std::string address, subject, body, ticketId;
    };
    void SendEmail(const std::string& address, const std::string& subject, const std::string& body,
                   const std::string& ticketId) override {
        mails.push_back({address, subject, body, ticketId});
    }
    std::vector<Mail> mails;
};

class ScriptedSupportLogs final : public Support::ICustomerSupportLogsService {
public:
    bool fail = false;
    std::vector<std::string> tickets;
    // Notes the ticket before deciding on the outcome, so a failed upload can be matched to its
    // mail as well. The failure travels inside the returned task and is not thrown by the call,
    // and both kinds of task are already finished when they are returned.
    Task<> SendReportAsync(Support::CustomerSupportCategory category, std::string ticketId,
                           CancellationToken) override {
        tickets.push_back(ticketId);
        EXPECT_EQ(category, Support::CustomerSupportCategory::Feedback);
        if (fail) {
            return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("upload refused")));
        }
        return Task<>::CompletedTask();
    }
};

class RateUsPopupTest : public SharedPopupTest {
protected:
    RateUsPopupTest() {
        popup = ScenePopup<RateUsPopup>(PopupID::rate_us);
        Engine::GameObject* root = popup->GetGameObject();
        // Each state gets a window and a canvas group of its own. The pointers lead to the popup's
        // own state objects, so the assignments reach the popup itself and not copies.
        for (auto [name, state] :
             {std::pair{"Rate", &popup->RateUsWindowState}, std::pair{"Review", &popup->ReviewWindowState},
              std::pair{"Feedback", &popup->FeedbackWindowState}}) {
            Engine::GameObject* window = Object(root, name);
            state->_windowObject.Reset(window);
            state->_canvasGroup.Reset(window->AddComponent<Engine::UI::CanvasGroup>());
        }
        Engine::GameObject* rate = popup->RateUsWindowState._windowObject.Get();
        // Button and toggle sit on the same object and are added in step, so index i in both lists
        // means star i + 1.
        for (int i = 0; i < 5; ++i) {
            auto* star = Part<Engine::UI::Button>(rate, "Star" + std::to_string(i + 1));
            popup->_starButtons.emplace_back(star);
            popup->_starToggles.emplace_back(star->GetGameObject()->AddComponent<Engine::UI::Toggle>());
        }
        submit = Part<Engine::UI::Button>(rate, "Submit");
        popup->_rateUsSubmitButton.Reset(submit);
        Engine::GameObject* feedback = popup->FeedbackWindowState._windowObject.Get();
        input = Part<Engine::UI::TextInput>(feedback, "Input");
        popup->_feedbackInputField.Reset(input);
        send = Part<Engine::UI::Button>(feedback, "Send");
        popup->_feedbackSendButton.Reset(send);
        post = Part<Engine::UI::Button>(popup->ReviewWindowState._windowObject.Get(), "Post");
        popup->_reviewPostButton.Reset(post);
        popup->_laterButton.Reset(Part<Engine::UI::Button>(root, "Later"));
        popup->_loadingView.Reset(Object(root, "Loading"));

        shared->messenger = messenger;
        shared->review = review;
        shared->email = email;
        shared->configuration = configuration;
        // The player is in segments 0 and 3. The tests choose their configuration values around
        // these numbers.
        shared->segments = std::make_shared<FixedSegments>(
            std::make_shared<FakeSegmentQuery>(std::initializer_list<std::int32_t>{0, 3}));
        shared->openUrl = [this](const std::string& url) { opened.push_back(url); };
        shared->packageIdentifier = "com.example.game";
        popup->SetServices(shared);
        // The handler receives the fixture as an argument and captures nothing. It notes the star
        // count of each announcement.
        MessengerExtensions::Register<RateUsCompleteMessage>(
            *messenger, *this,
            [](RateUsPopupTest& self, RateUsCompleteMessage& message) { self.announced.push_back(message.Stars()); });
    }
    // The registration refers to this fixture, so it is removed before the list that the handler
    // writes to is destroyed.
    ~RateUsPopupTest() override { messenger->UnregisterAll(this); }

    // Shows the popup and lets it finish opening. The assertion leaves only this helper when it
    // fails, so the calling test records the failure but carries on.
    void Open() {
        ASSERT_TRUE(manager->Show(PopupID::rate_us, nullptr, Outcome(outcomes)));
        Run(0.5);
    }
    // Presses the given star and then submits. The count must be from 1 to 5, since it is turned
    // into a list index by subtracting 1. The pause lets the popup move on to its next window or
    // close.
    void Rate(int stars) {
        popup->_starButtons[static_cast<std::size_t>(stars - 1)]->Press();
        submit->Press();
        Run(0.5);
    }
    std::vector<std::string> Events() const { return analytics->recorded.EventTexts(); }

    RateUsPopup* popup = nullptr;
    Engine::UI::Button* submit = nullptr;
    Engine::UI::Button* send = nullptr;
    Engine::UI::Button* post = nullptr;
    Engine::UI::TextInput* input = nullptr;
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<ScriptedReviewManager> review = std::make_shared<ScriptedReviewManager>();
    std::shared_ptr<RecordingEmail> email = std::make_shared<RecordingEmail>();
    std::shared_ptr<FakeVars> configuration = std::make_shared<FakeVars>();
    std::vector<std::string> outcomes;
    std::vector<std::string> opened;
    std::vector<std::int32_t> announced;
};

TEST_F(RateUsPopupTest, SubmitWaitsForAStarAndAStarLightsThoseBeforeIt) {
    Open();
    EXPECT_FALSE(submit->Interactable());
    // With no star chosen, a press on the disabled button must leave the popup on its first
    // window.
    submit->Press();
    EXPECT_EQ(popup->State(), State::RateUs);
    // Index 2 is the third star, so the first three toggles light up and the last two stay off.
    popup->_starButtons[2]->Press();
    EXPECT_TRUE(submit->Interactable());
    std::vector<bool> lit;
    for (const auto& toggle : popup->_starToggles) {
        lit.push_back(toggle->IsOn());
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(RateUsPopupTest, StarsBelowTheThresholdAskForFeedbackAndTheOthersGoToTheReview) {
    struct Case {
        // Null leaves the setting out, so the default applies: four stars still ask for feedback
        // and five go to the review. With "3:3,0:5" the limit for this player is three stars.
        const char* threshold;
        int stars;
        bool review;
    };
    const Case cases[] = {
        {nullptr, 1, false}, {nullptr, 4, false}, {nullptr, 5, true}, {"3:3,0:5", 3, true}, {"3:3,0:5", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, threshold " + (c.threshold ? c.threshold : "default"));
        // Removes the threshold of the previous case, which would otherwise also apply to a case
        // that expects the default.
        configuration->values.clear();
        if (c.threshold) {
            configuration->values["min_vote_to_store_review"] = c.threshold;
        }
        outcomes.clear();
        analytics->recorded.Clear();
        // The manager's request count is never reset here, so each case compares against the count
        // before it.
        const int requests = review->Requests();
        Open();
        Rate(c.stars);
        EXPECT_EQ(vars->values["rate_us_stars"], std::to_string(c.stars));
        EXPECT_EQ(announced.back(), c.stars);
        ASSERT_FALSE(Events().empty());
        // The vote has to be the first event, because the review adds events of its own after it.
        EXPECT_EQ(Events().front(), "rate_us_stars(value=" + std::to_string(c.stars) + ")");
        EXPECT_EQ(review->Requests() - requests, c.review ? 1 : 0);
        if (c.review) {
            EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"})) << "a finished review closes the popup";
        } else {
            EXPECT_EQ(popup->State(), State::Feedback);
            EXPECT_TRUE(popup->FeedbackWindowState.IsActive());
            // The feedback window waits for the player, so the test closes it before the next case
            // opens the popup again.
            popup->Hide(false);
            Run(0.5);
        }
    }
}

TEST_F(RateUsPopupTest, WithTheReviewOffForThePlayersSegmentsFiveStarsOpenTheStorePagePanel) {
    // None of these segments is the player's, so the in-app review is off. Five stars then lead to
    // the panel with the store button without a single review request.
    configuration->values["google_play_in_app_review_ss"] = "7,8";
    Open();
    Rate(5);
    EXPECT_EQ(review->Requests(), 0);
    EXPECT_EQ(popup->State(), State::Review);
    post->Press();
    Run(0.5);
    // The link is the market address with the package identifier set in the fixture. Opening it
    // also closes the popup.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.game"}));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
}

TEST_F(RateUsPopupTest, TheFourOutcomesOfTheReviewFlow) {
    using Outcome = ScriptedReviewManager::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        // The scripted code reappears by name in the failure event. The "other error" case carries
        // NoError and must record neither a finish nor a failure.
        ReviewErrorCode code;
        // Only a finished review closes the popup. After any other outcome it stays on the review
        // window, so the player can still reach the store page.
        bool closes;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"finished",
         Outcome::Succeed,
         ReviewErrorCode::NoError,
         true,
         {"rate_us_stars(value=5)", "google_play_review_start()", "google_play_review_finish()"}},
        {"request refused",
         Outcome::FailRequest,
         ReviewErrorCode::PlayStoreNotFound,
         false,
         {"rate_us_stars(value=5)", "google_play_review_start()", "google_play_review_failed(code=PlayStoreNotFound)"}},
        {"launch refused",
         Outcome::FailLaunch,
         ReviewErrorCode::ErrorLaunchingFlow,
         false,
         {"rate_us_stars(value=5)", "google_play_review_start()",
          "google_play_review_failed(code=ErrorLaunchingFlow)"}},
        {"other error",
         Outcome::BrokenResult,
         ReviewErrorCode::NoError,
         false,
         {"rate_us_stars(value=5)", "google_play_review_start()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        review->outcome = c.outcome;
        review->code = c.code;
        outcomes.clear();
        analytics->recorded.Clear();
        Open();
        Rate(5);
        EXPECT_EQ(Events(), c.events);
        // The loading view has to be gone after every outcome, failures included, or it would
        // remain over the window the player still needs.
        EXPECT_FALSE(popup->_loadingView->ActiveSelf());
        if (c.closes) {
            EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
        } else {
            EXPECT_TRUE(outcomes.empty());
            EXPECT_EQ(popup->State(), State::Review) << "left with the store-page button";
            popup->Hide(false);
            Run(0.5);
        }
    }
}

TEST_F(RateUsPopupTest, DestroyingThePopupDuringTheReviewStopsEverything) {
    // Hold leaves the review request unanswered until the test completes it by hand.
    review->outcome = ScriptedReviewManager::Outcome::Hold;
    Open();
    Rate(5);
    ASSERT_TRUE(review->Pending());
    EXPECT_TRUE(popup->_loadingView->ActiveSelf());
    // Takes its own handle on the request before the popup is destroyed, so the answer can still
    // be delivered afterwards.
    auto pending = review->Pending();
    Engine::Object::DestroyImmediate(popup->GetGameObject());
    // The answer arrives after the popup is gone. It must not launch the review or add an event,
    // so the record ends with the start event.
    pending->Succeed(PlayReviewInfo{"late"});
    Run(0.5);
    EXPECT_EQ(review->Launches(), 0);
    EXPECT_EQ(analytics->recorded.EventNames(),
              (std::vector<std::string>{"rate_us_stars", "google_play_review_start"}));
}

TEST_F(RateUsPopupTest, FeedbackIsMailedWithATicketWhetherTheLogUploadWorksFailsOrIsMissing) {
    configuration->values["support_eMail"] = "help@example.com";
    struct Case {
        const char* name;
        bool service;
        bool fails;
    };
    for (const Case& c :
         {Case{"uploaded", true, false}, Case{"upload fails", true, true}, Case{"no log service", false, false}}) {
        SCOPED_TRACE(c.name);
        // A new service for each case starts with an empty ticket list, so the later comparison
        // sees only this case's report.
        auto logs = std::make_shared<ScriptedSupportLogs>();
        logs->fail = c.fails;
        // The services were handed to the popup in the fixture, so this change only works because
        // the popup reads the log service from the shared object later on. Null stands for no log
        // service.
        shared->supportLogs = c.service ? logs : nullptr;
        email->mails.clear();
        outcomes.clear();
        console->lines.clear();
        Open();
        Rate(2);
        // Pressed while the input is still empty. The popup has to stay open, since the same
        // window then takes the real text.
        send->Press();
        EXPECT_TRUE(email->mails.empty()) << "empty feedback sends nothing";
        input->SetText("The puzzles are too hard");
        send->Press();
        Run(0.5);
        ASSERT_EQ(email->mails.size(), 1u);
        const auto& mail = email->mails.front();
        EXPECT_EQ(mail.address, "help@example.com");
        // The number in the subject is the star count given above.
        EXPECT_EQ(mail.subject, "My feedback (2)");
        EXPECT_EQ(mail.body, "The puzzles are too hard");
        // The ticket is 32 characters long in every case, so it must be made even when there is no
        // log service to receive it.
        EXPECT_EQ(mail.ticketId.size(), 32u);
        if (c.service) {
            EXPECT_EQ(logs->tickets, (std::vector<std::string>{mail.ticketId})) << "the report carries the ticket";
        }
        // A failed upload leaves only a log line. The mail still goes out and the popup still
        // closes, just as after a successful one.
        EXPECT_EQ(console->Has("support log upload failed"), c.fails);
        EXPECT_FALSE(console->Has("too hard")) << "the player's words stay out of the log";
        EXPECT_EQ(outcomes, (std::vector<std::string>{"closed"}));
        EXPECT_FALSE(popup->_loadingView->ActiveSelf());
    }
}

TEST_F(RateUsPopupTest, EveryShowingStartsAgainWithNoStarsAndNoText) {
    Open();
    Rate(2);
    input->SetText("draft");
    // Closes the popup from the feedback window with two stars given and a draft typed, so the
    // next showing has its window, its stars and its text to reset.
    popup->Hide(false);
    Run(0.5);
    Open();
    EXPECT_EQ(popup->State(), State::RateUs);
    EXPECT_EQ(popup->GivenStars(), 0);
    EXPECT_EQ(input->Text(), "");
    // With the stars back at zero, the submit button has to be disabled again as on a first
    // showing.
    EXPECT_FALSE(submit->Interactable());
    EXPECT_TRUE(popup->RateUsWindowState.IsActive());
    EXPECT_FALSE(popup->FeedbackWindowState.IsActive());
}

} // namespace
} // namespace Corvella::Tillora::Testing
