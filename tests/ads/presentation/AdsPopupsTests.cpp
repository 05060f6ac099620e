// The ads' small popups through the popup manager: the offers popup's buttons by the video check and what it
// hides with, the bees popup's choice of the low-eCPM offer or the video and its play step that unlocks the bees
// (also from its shipped layout, with its localized texts, and opened again after a view), and the ads-tracking
// popups' buttons.

#include "ui/popups/framework/PopupTestSupport.h"

#include "ads/presentation/AdsPopups.h"
#include "backend/localization/ILocalizationProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/MapLocalization.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

using Popups::PopupID;

// Base of the popup tests. Parts are built by hand under the popup's object, and the ways popups
// closed are gathered in outcomes in the order they happened, so one comparison at the end of a
// test covers several showings.
class AdsPopupsTest : public Popups::Testing::PopupTest {
protected:
    Engine::UI::Button* PopupButton(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go->AddComponent<Engine::UI::Button>();
    }
    Engine::GameObject* PopupPart(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    // The callback writes into this fixture, so the fixture has to outlive the popup it is given
    // to. Cancelling is looked at first: a cancelled popup reads "cancelled" whatever data it
    // hands out.
    Popups::PopupClosed Outcome() {
        return [this](bool cancelled, Popups::PopupDataPtr out) {
            // A dynamic_cast of null gives null, so closing without data and closing with data of
            // another type both read "closed".
            const auto* offers = dynamic_cast<const AdsOffersPopupOutData*>(out.get());
            outcomes.push_back(cancelled             ? "cancelled"
                               : !offers             ? "closed"
                               : offers->IsOfferwall ? "offerwall"
                                                     : "video");
        };
    }
    std::vector<std::string> outcomes;
};

TEST_F(AdsPopupsTest, TheOffersPopupsWatchButtonFollowsTheVideoCheckAndItHidesWithTheChoice) {
    auto* popup = ScenePopup<AdsOffersPopup>(PopupID::ads_offers);
    Engine::GameObject* root = popup->GetGameObject();
    auto* view = root->AddComponent<AdsOffersPopupView>();
    view->OffersButton.Reset(PopupButton(root, "Offers"));
    view->WatchButton.Reset(PopupButton(root, "Watch"));
    std::vector<std::string> asked;
    // Captured by reference and read when the popup asks, so the loop can change the answer
    // between showings without setting the callback again.
    bool video = false;
    popup->CanShowRewardedVideo = [&](const std::string& placement) {
        asked.push_back(placement);
        return video;
    };
    // One popup is shown twice, first without a video and then with one. The second pass shows
    // that the watch button's state is worked out again on a new showing and does not stick at
    // disabled.
    for (const bool available : {false, true}) {
        video = available;
        ASSERT_TRUE(manager->Show(PopupID::ads_offers, nullptr, Outcome()));
        Run(0.5);
        EXPECT_FALSE(view->OffersButton->Interactable()) << "the offer wall never";
        EXPECT_EQ(view->WatchButton->Interactable(), available);
        (available ? view->WatchButton : view->OffersButton)->OnClick().Invoke();
        Run(0.5);
    }
    // Two entries for two showings: the check is asked once per showing, and clicking a button
    // does not ask again.
    EXPECT_EQ(asked, (std::vector<std::string>{"StoreClose", "StoreClose"}));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"offerwall", "video"}));
}

// The bees popup wired by hand. Its Inputs callbacks write into steps, so a test can compare what
// ran and in which order. They read the members below at the time of the call, so a test may
// change those after construction.
class BeesPopupTest : public AdsPopupsTest {
protected:
    BeesPopupTest() {
        popup = ScenePopup<BeesForRvPopup>(PopupID::bees_for_rv_popup);
        Engine::GameObject* root = popup->GetGameObject();
        popup->WatchView.Reset(PopupPart(root, "Watch"));
        popup->PlayView.Reset(PopupPart(root, "Play"));
        // The watch and play buttons sit inside their views and disappear with them. The close
        // button hangs on the root, outside both views, so the popup has to hide and show it
        // separately.
        popup->WatchButton.Reset(PopupButton(popup->WatchView.Get(), "WatchButton"));
        popup->PlayButton.Reset(PopupButton(popup->PlayView.Get(), "PlayButton"));
        popup->PlayCloseButton.Reset(PopupButton(popup->PlayView.Get(), "PlayClose"));
        popup->closeButton.Reset(PopupButton(root, "Close"));
        // value is an output: the popup takes the eCPM from this check and passes it on to choose
        // between the offer and the video.
        popup->Inputs.CanShowRewardedVideo = [this](const std::string& placement, double& value) {
            steps.push_back("check " + placement);
            value = ecpm;
            return true;
        };
        // The limit is inclusive. With a campaign eCPM of 0.35, a video at 0.35 goes to the offer
        // and one at 0.36 does not; a campaign that is not ready turns down even 0.2.
        popup->Inputs.TakesLowEcpmOffer = [this](double value) { return campaignReady && value <= campaignEcpm; };
        popup->Inputs.RunLowEcpmAction = [this](double value, std::function<void()> reward) {
            // The cast cuts off the fraction: 0.35 is written as 35. A new case should take care
            // with products that land just under a whole number, as 0.29 * 100 gives 28.
            steps.push_back("low-ecpm " + std::to_string(static_cast<int>(value * 100)));
            // The reward is kept and not run, so the test itself decides when the view counts as
            // watched.
            rewards.push_back(std::move(reward));
        };
        popup->Inputs.RunRewardedVideoAction = [this](std::function<void()> reward) {
            steps.push_back("video");
            rewards.push_back(std::move(reward));
        };
        popup->Inputs.UnlockAdditionalBees = [this] { steps.push_back("bees"); };
    }
    // ASSERT_TRUE needs a function that returns void. When it fails it leaves Open alone, and the
    // calling test goes on.
    void Open() {
        ASSERT_TRUE(manager->Show(PopupID::bees_for_rv_popup, nullptr, Outcome()));
        Run(0.5);
    }

    BeesForRvPopup* popup = nullptr;
    // The defaults are equal and the campaign is ready, so a test that changes nothing gets the
    // low-eCPM offer.
    double ecpm = 0.35;
    double campaignEcpm = 0.35;
    bool campaignReady = true;
    std::vector<std::string> steps;
    std::vector<std::function<void()>> rewards;
};

TEST_F(BeesPopupTest, AVideoWorthTheCampaignsEcpmGoesToTheLowEcpmOfferAndAnyOtherToTheVideo) {
    struct Case {
        const char* what;
        double ecpm;
        bool ready;
        const char* action;
    };
    for (const Case& c : {Case{"equal eCPM, ready", 0.35, true, "low-ecpm 35"}, Case{"above", 0.36, true, "video"},
                          Case{"not ready", 0.2, false, "video"}}) {
        // The popup and fixture are shared by the three cases, so the steps of the case before
        // must go, or the exact comparison below would fail.
        steps.clear();
        ecpm = c.ecpm;
        campaignReady = c.ready;
        Open();
        EXPECT_TRUE(popup->WatchView->ActiveSelf());
        EXPECT_FALSE(popup->PlayView->ActiveSelf());
        popup->WatchButton->OnClick().Invoke();
        EXPECT_EQ(steps, (std::vector<std::string>{"check DailyChaseRvPopup", c.action})) << c.what;
        // No reward has run in this test, so the popup is still at its watch view. It is hidden
        // directly to let the next case open it afresh.
        popup->OnHideButton();
        Run(0.5);
    }
}

TEST_F(BeesPopupTest, AfterARewardedViewOnlyPlayClosesThePopupAndItUnlocksTheBees) {
    Open();
    popup->WatchButton->OnClick().Invoke();
    // Must stop the test on failure: front() of an empty vector is undefined.
    ASSERT_EQ(rewards.size(), 1u);
    rewards.front()();
    EXPECT_FALSE(popup->WatchView->ActiveSelf());
    EXPECT_FALSE(popup->closeButton->GetGameObject()->ActiveSelf()) << "it cannot be closed any more";
    EXPECT_TRUE(popup->PlayView->ActiveSelf());
    // The play view's own close button has to unlock the bees as well, since the video has already
    // been watched. The next test takes the same step through PlayButton.
    popup->PlayCloseButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(steps.back(), "bees");
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(BeesPopupTest, OpenedAgainAfterAViewItStartsAtTheWatchViewAndCanBeClosedAgain) {
    // Switched on first, so that the false expected after the reward comes from the play step and
    // not from the setting. It must read true again on the second opening.
    popup->canAndroidBackClosePopup = true;
    Open();
    popup->WatchButton->OnClick().Invoke();
    ASSERT_EQ(rewards.size(), 1u);
    rewards.front()();
    EXPECT_FALSE(popup->CanAndroidBackClosePopup()) << "the back key would close it without the bees";
    popup->PlayButton->OnClick().Invoke();
    Run(0.5);
    // The second Open proves nothing unless the first showing has really ended.
    ASSERT_FALSE(popup->IsShowing());

    Open();
    EXPECT_TRUE(popup->WatchView->ActiveSelf());
    EXPECT_FALSE(popup->PlayView->ActiveSelf());
    EXPECT_TRUE(popup->closeButton->GetGameObject()->ActiveSelf()) << "the second opening has its close button";
    EXPECT_TRUE(popup->CanAndroidBackClosePopup());
    popup->closeButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_FALSE(popup->IsShowing());
    // The second opening adds no "check" entry either: the popup asks for a video when Watch is
    // clicked, not when it opens.
    EXPECT_EQ(steps, (std::vector<std::string>{"check DailyChaseRvPopup", "low-ecpm 35", "bees"})) << "closed: no bees";
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed", "cancelled"}));
}

// The popup as the game builds it: the shipped layout through the popup's layout component.
class ShippedBeesPopupTest : public AdsPopupsTest {
protected:
    // The layout's component is registered with the loader before the shipped template is loaded
    // through it. The low-eCPM callbacks stay unset here, so the popup has to manage without them
    // and go to the video.
    ShippedBeesPopupTest() {
        BeesForRvPopup::Services inputs;
        inputs.CanShowRewardedVideo = [](const std::string&, double& value) {
            value = 1.5;
            return true;
        };
        inputs.RunRewardedVideoAction = [this](std::function<void()> reward) {
            steps.push_back("video");
            rewards.push_back(std::move(reward));
        };
        inputs.UnlockAdditionalBees = [this] { steps.push_back("bees"); };
        auto loader = Popups::PopupLayouts::CreateLoader();
        BeesForRvPopup::RegisterLayout(*loader, inputs);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(PopupID::bees_for_rv_popup, std::string(BeesForRvPopup::Layout) + ".json");
        // The provider is shared with the fixture, so a test can swap texts->texts later and the
        // next opening shows the new texts.
        services->localization = texts;
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. The result is
    // null when the popup is not loaded or has another type, so callers check it before use.
    BeesForRvPopup* Open() {
        EXPECT_TRUE(manager->Show(PopupID::bees_for_rv_popup, nullptr, Outcome()));
        Run(0.5);
        return dynamic_cast<BeesForRvPopup*>(manager->GetPopupByIdIfLoaded(PopupID::bees_for_rv_popup));
    }
    // A label the layout fails to bind turns into a readable mismatch and not a crash.
    static std::string TextOf(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
        return label ? label->Text() : "(no label)";
    }

    std::shared_ptr<Corvella::Testing::MapLocalization> texts = std::make_shared<Corvella::Testing::MapLocalization>();
    std::vector<std::string> steps;
    std::vector<std::function<void()>> rewards;
};

TEST_F(ShippedBeesPopupTest, ItsTextsAreLocalizedAndFallBackToEnglish) {
    struct Case {
        const char* what;
        Corvella::Testing::MapLocalization::Texts texts;
        std::vector<std::string> shown;
    };
    // The first case has an empty table, which leaves the English fallbacks. The second gives the
    // five keys five different texts, so two labels with swapped keys would show up.
    const Case cases[] = {
        {"no translation",
         {},
         {"Free Bees", "Watch a video to get extra bees on the board!", "Watch a video", "Your extra bees are ready!",
          "Play"}},
        {"translated",
         {{BeesForRvPopup::TitleKey, "T"},
          {BeesForRvPopup::WatchMessageKey, "WM"},
          {BeesForRvPopup::WatchKey, "W"},
          {BeesForRvPopup::PlayMessageKey, "PM"},
          {BeesForRvPopup::PlayKey, "P"}},
         {"T", "WM", "W", "PM", "P"}},
    };
    for (const Case& c : cases) {
        texts->texts = c.texts;
        // The pointer is fetched again on each pass, because the popup from the pass before may
        // have been unloaded after hiding.
        BeesForRvPopup* popup = Open();
        ASSERT_NE(popup, nullptr) << c.what;
        EXPECT_EQ((std::vector<std::string>{TextOf(popup->TitleText), TextOf(popup->WatchMessageText),
                                            TextOf(popup->WatchText), TextOf(popup->PlayMessageText),
                                            TextOf(popup->PlayText)}),
                  c.shown)
            << c.what;
        popup->OnHideButton();
        Run(0.5);
    }
}

TEST_F(ShippedBeesPopupTest, ItsLayoutWatchesTheVideoThenItsPlayViewUnlocksTheBeesAndCloses) {
    BeesForRvPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->WatchView && popup->PlayView && popup->WatchButton && popup->PlayButton &&
                popup->PlayCloseButton && popup->closeButton);
    // ActiveInHierarchy also needs the parents to be active, so it checks what the shipped tree
    // really shows, where ActiveSelf would look at a single object.
    EXPECT_TRUE(popup->WatchView->ActiveInHierarchy());
    EXPECT_FALSE(popup->PlayView->ActiveInHierarchy());
    EXPECT_TRUE(popup->WatchButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(popup->closeButton->GetGameObject()->ActiveInHierarchy());
    popup->WatchButton->OnClick().Invoke();
    ASSERT_EQ(rewards.size(), 1u);
    rewards.front()();
    EXPECT_FALSE(popup->WatchView->ActiveInHierarchy());
    EXPECT_TRUE(popup->PlayButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(popup->PlayCloseButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(popup->closeButton->GetGameObject()->ActiveInHierarchy());
    popup->PlayButton->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(steps, (std::vector<std::string>{"video", "bees"}));
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
    // Looked up again and not read through popup, which may be gone by now. Unloaded and merely
    // hidden are both accepted.
    const Popups::APopup* after = manager->GetPopupByIdIfLoaded(PopupID::bees_for_rv_popup);
    EXPECT_TRUE(after == nullptr || !after->IsShowing());
}

TEST_F(AdsPopupsTest, TheTrackingPopupsCloseAndTheSettingsOpenOnlyWithACampaign) {
    auto* control = ScenePopup<AdsTrackingControlPopup>(PopupID::ads_tracking_consent_flow);
    Engine::GameObject* root = control->GetGameObject();
    control->SettingsButton.Reset(PopupButton(root, "Settings"));
    control->LessRelevantButton.Reset(PopupButton(root, "Less"));
    control->SwitcherOn.Reset(PopupPart(root, "On"));
    control->SwitcherOff.Reset(PopupPart(root, "Off"));
    std::vector<std::string> opened;
    bool campaign = false;
    control->HasTrackingCampaign = [&] { return campaign; };
    control->OpenUrl = [&](const std::string& url) { opened.push_back(url); };
    for (const bool running : {false, true}) {
        campaign = running;
        ASSERT_TRUE(manager->Show(PopupID::ads_tracking_consent_flow, nullptr, Outcome()));
        Run(0.5);
        // The switcher is set by hand with the same flag as the campaign, and exactly one of its
        // two parts must be active in either position.
        control->UpdateSwitcher(running);
        EXPECT_EQ(control->SwitcherOn->ActiveSelf(), running);
        EXPECT_EQ(control->SwitcherOff->ActiveSelf(), !running);
        control->SettingsButton->OnClick().Invoke();
        Run(0.5);
        EXPECT_FALSE(control->IsShowing()) << "settings closes the popup either way";
    }
    // Two clicks on settings but one address: the pass without a campaign closes the popup and
    // opens nothing.
    EXPECT_EQ(opened, std::vector<std::string>{"app-settings:"});
    ASSERT_TRUE(manager->Show(PopupID::ads_tracking_consent_flow, nullptr, Outcome()));
    Run(0.5);
    control->LessRelevantButton->OnClick().Invoke();
    Run(0.5);
    // Two closings by settings and one by the less relevant button, none of them counted as
    // cancelled.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"closed", "closed", "closed"}));
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
