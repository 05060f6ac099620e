// The celebration popup after a won level: its counters, its skip threshold and its auto-hide.

#include "wordgame/endlevel/EndLevelCelebrationPopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;
using Strings = std::vector<std::string>;

// The reward presentations a celebration asked for, and its sounds.
struct Presentations {
    // One ShowPopup call as the popup made it. inData is null when the popup passed data of
    // another type than CelebrationRewardPopupInData, so a test has to check it before it reads
    // the bundle.
    struct Shown {
        PopupID id;
        std::shared_ptr<CelebrationRewardPopupInData> inData;
        Popups::PopupEventDataPtr event;
    };
    // Both callbacks keep a pointer to this object and append to its lists. It must therefore stay
    // in place and outlive the services that hold the callbacks, which a fixture member does for
    // the length of a test.
    void Record(EndLevelCelebrationPopupServices& services) {
        services.ShowPopup = [this](PopupID id, Popups::PopupDataPtr inData, Popups::PopupEventDataPtr event) {
            shown.push_back({id, std::dynamic_pointer_cast<CelebrationRewardPopupInData>(inData), std::move(event)});
        };
        services.PlaySound = [this](Audio::AudioIndex sound) { sounds.push_back(sound); };
    }
    std::vector<Shown> shown;
    std::vector<Audio::AudioIndex> sounds;
};

class EndLevelCelebrationPopupTest : public Popups::Testing::PopupTest {
protected:
    // Builds the popup by hand, without a layout: the counters, the reward label and the auto-hide
    // delay are set here, while rewardSequenceAfter and _overrideTransforms keep their defaults
    // until a test sets them. The balances are those after the level: 130 coins and 9 shovels.
    EndLevelCelebrationPopupTest() {
        popup = ScenePopup<EndLevelCelebrationPopup>(PopupID::end_level_celebration_popup);
        Engine::GameObject* go = popup->GetGameObject();
        popup->_shovelCounter.Reset(Counter("Shovels", go));
        popup->_coinCounter.Reset(Counter("Coins", go));
        popup->_fakeShovelValue.Reset(Engine::GameObject::Create("X", go)->AddComponent<Engine::UI::TextLabel>());
        popup->delayAutoHide = 3.0f;
        popup->SetServices([this] {
            EndLevelCelebrationPopupServices services;
            // Read from the fixture at each call, not copied, so a test or a table row can still
            // change lastWon after the popup has been set up.
            services.LastLevelWon = [this] { return lastWon; };
            services.CoinBalance = [] { return std::int64_t{130}; };
            services.ShovelBalance = [] { return std::int64_t{9}; };
            services.SkippableFromLevel = [] { return 10; };
            services.CelebrationOn = [this] { return celebrationOn; };
            // Each request is recorded and gets the task of the same source. The interstitial
            // therefore stays open until the test completes it, and counts as over at once for any
            // later request in that test.
            services.ShowInterstitial = [this] {
                calls.push_back("interstitial");
                return interstitial.Task();
            };
            services.HideGameHud = [this] { calls.push_back("hide hud"); };
            services.HideHudForCelebrationSkip = [this] { calls.push_back("skip hud"); };
            presentations.Record(services);
            return services;
        });
    }
    // Runs before the fixture's members are destroyed, so calls, interstitial and presentations,
    // which the service callbacks reach through this, still exist while the scene is released.
    ~EndLevelCelebrationPopupTest() override { ReleaseScene(); }

    // The label and the effect that writes to it share one object below the parent. The count
    // takes half a second, so a test has to run longer than that before it reads the final text.
    Effects::UITextCounterEffect* Counter(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        auto* counter = go->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
        counter->duration = 0.5f;
        return counter;
    }
    // The level gave 3 shovels and began with 100 coins. A failed ASSERT in here leaves only this
    // helper, and the calling test goes on.
    void Show() {
        WordGameResult result;
        result.shovelsReward = 3;
        result.orininalCoinsAmount = 100;
        ASSERT_TRUE(manager->Show(PopupID::end_level_celebration_popup,
                                  std::make_shared<EndLevelCelebrationPopupInData>(result), Closed(), nullptr, nullptr,
                                  nullptr, nullptr));
        // This half second already counts towards the popup's own timers: a test that then runs
        // 2.0 stands 2.5 seconds after the request to show.
        Run(0.5);
        ASSERT_TRUE(popup->IsShowing());
    }

    EndLevelCelebrationPopup* popup = nullptr;
    std::int32_t lastWon = 12;
    bool celebrationOn = true;
    TaskCompletionSource<> interstitial;
    Strings calls;
    Presentations presentations;
};

TEST_F(EndLevelCelebrationPopupTest, PresentsTheLevelRewardOncePerShowingAtItsMomentWithoutBlockingInput) {
    Show();
    // With the half second from Show this passes the auto-hide delay of 3 seconds, so the popup is
    // by now waiting for the interstitial, which is completed below before the popup is closed.
    Run(3.0);
    EXPECT_TRUE(presentations.shown.empty()) << "no moment set: no presentation";
    interstitial.TrySetResult();
    manager->ForceCloseAllPopups();
    Run(0.3);

    auto* target =
        Engine::GameObject::Create("CoinsTarget", popup->GetGameObject())->AddComponent<Engine::UI::RectTransform>();
    popup->_overrideTransforms = {Engine::ObjectPtr<Engine::UI::RectTransform>(target)};
    // Show runs 0.5 seconds, so the moment at 0.2 has passed by the time it returns and the popup
    // has presented the reward by itself.
    popup->rewardSequenceAfter = 0.2f;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        Show();
        // An explicit second request within the same showing must add nothing: the count stays at
        // 1 in the first pass and at 2 in the second, which also shows that a new showing presents
        // again.
        popup->ShowRewardSequence();
        ASSERT_EQ(presentations.shown.size(), static_cast<std::size_t>(showing)) << "once per showing";
        const Presentations::Shown& shown = presentations.shown.back();
        EXPECT_EQ(shown.id, PopupID::non_blocking_reward_popup);
        ASSERT_NE(shown.inData, nullptr);
        EXPECT_EQ(shown.inData->Bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Shovel)), 3);
        // Balance of 130 less the 100 held when the level began.
        EXPECT_EQ(shown.inData->Bundle.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 30)
            << "the coins earned in the level";
        EXPECT_FALSE(shown.inData->BlockInput);
        ASSERT_EQ(shown.inData->OverrideTransforms.size(), 1u);
        EXPECT_EQ(shown.inData->OverrideTransforms[0].Get(), target);
        ASSERT_NE(shown.event, nullptr);
        EXPECT_EQ(shown.event->Name, "non_blocking_reward_popup");
        EXPECT_EQ(shown.event->TriggerPlace, "LevelCompleted");
        EXPECT_EQ(presentations.sounds.size(), static_cast<std::size_t>(showing));
        EXPECT_EQ(presentations.sounds.back(), Audio::AudioIndex::game_end_level_v2);
        interstitial.TrySetResult();
        manager->ForceCloseAllPopups();
        Run(0.3);
    }
}

TEST_F(EndLevelCelebrationPopupTest, CountersStartBeforeTheLevelAndCountTheRewardsInWhenTheyLand) {
    Show();
    // The shovel counter has to start at the balance less the reward, 9 - 3 = 6, while the coin
    // counter starts at the amount stored in the result, 100.
    EXPECT_EQ(popup->_shovelCounter->labelText->Text(), "6");
    EXPECT_EQ(popup->_coinCounter->labelText->Text(), "100");
    EXPECT_EQ(popup->_fakeShovelValue->Text(), "x3");
    // Landing is reported by hand here. Until these calls the counters hold their starting values;
    // afterwards each needs its 0.5 seconds to reach the balance, well within the second that
    // follows.
    popup->OnShovelsArrived();
    popup->OnCoinsArrived();
    Run(1.0);
    EXPECT_EQ(popup->_shovelCounter->labelText->Text(), "9");
    EXPECT_EQ(popup->_coinCounter->labelText->Text(), "130");
}

TEST_F(EndLevelCelebrationPopupTest, AutoHideShowsTheInterstitialThenHidesTheHudAndThePopup) {
    Show();
    // 2.5 seconds after the request the 3 second delay is still open; the next step ends at 3.5
    // and crosses it.
    Run(2.0);
    EXPECT_TRUE(calls.empty());
    Run(1.0);
    EXPECT_EQ(calls, Strings{"interstitial"});
    // Nothing further happens until the interstitial ends. Then the HUD goes first and the popup
    // follows: it still shows 0.3 seconds later and is gone by 1.5.
    interstitial.TrySetResult();
    Run(0.3);
    EXPECT_EQ(calls, (Strings{"interstitial", "hide hud"}));
    EXPECT_TRUE(popup->IsShowing());
    Run(1.2);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(EndLevelCelebrationPopupTest, OutsideTheCelebrationSegmentsAFailedInterstitialStillHidesThePopupAtOnce) {
    // Set before Show, as the popup asks for it while it runs. With the celebration off the popup
    // is gone within 0.3 seconds of the interstitial's end, where the celebration above was still
    // showing, and the HUD is not hidden by it.
    celebrationOn = false;
    Show();
    Run(2.6);
    // The failure arrives 3.1 seconds after the request to show, once the auto-hide is already
    // waiting on this task. The exception must not keep the popup open.
    interstitial.TrySetException(std::make_exception_ptr(InvalidOperationException("no ad")));
    Run(0.3);
    EXPECT_EQ(calls, Strings{"interstitial"});
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(EndLevelCelebrationPopupTest, SkipWorksFromTheConfiguredLevelOnly) {
    struct Row {
        std::int32_t lastWon;
        Strings calls;
    };
    // The threshold is 10, so the rows stand on either side of it: 9 must leave the click without
    // effect, 10 must start the hiding. The first row also completes the shared interstitial, so
    // in the second row it is over as soon as it is asked for.
    for (const Row& row : {Row{9, {}}, Row{10, {"interstitial", "skip hud"}}}) {
        SCOPED_TRACE(row.lastWon);
        lastWon = row.lastWon;
        calls.clear();
        Show();
        popup->OnSkipClicked();
        Run(0.1);
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(popup->IsAutoHiding(), row.lastWon >= 10);
        // The interstitial ends, so the popup's hiding does not wait past the test.
        interstitial.TrySetResult();
        Run(0.1);
        manager->ForceCloseAllPopups();
        Run(0.3);
    }
}

// The game's layout of the celebration: its counters land by themselves, its skip button is the popup's.
class ShippedCelebrationPopupTest : public Popups::Testing::PopupTest {
protected:
    // No ShowInterstitial is supplied here, so the recorded calls contain only HUD steps. The
    // layout type is registered on the loader, and the loader given to the manager, before the
    // template is read from the JSON file. The default lastWon of 6 lies below the skip threshold
    // of 10.
    ShippedCelebrationPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        EndLevelCelebrationPopup::RegisterLayout(*loader, [this] {
            EndLevelCelebrationPopupServices services;
            services.LastLevelWon = [this] { return lastWon; };
            services.CoinBalance = [] { return std::int64_t{130}; };
            services.ShovelBalance = [] { return std::int64_t{9}; };
            services.SkippableFromLevel = [] { return 10; };
            services.CelebrationOn = [] { return true; };
            services.HideGameHud = [this] { calls.push_back("hide hud"); };
            services.HideHudForCelebrationSkip = [this] { calls.push_back("skip hud"); };
            presentations.Record(services);
            return services;
        });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(PopupID::end_level_celebration_popup, "end_level_celebration_popup.json");
    }
    ~ShippedCelebrationPopupTest() override { ReleaseScene(); }

    // Returns the popup the manager created from the template, or null. Since it returns a value
    // it can use only EXPECT, so callers must assert the pointer themselves.
    EndLevelCelebrationPopup* Show() {
        WordGameResult result;
        result.shovelsReward = 3;
        result.orininalCoinsAmount = 100;
        EXPECT_TRUE(manager->Show(PopupID::end_level_celebration_popup,
                                  std::make_shared<EndLevelCelebrationPopupInData>(result), Closed(), nullptr, nullptr,
                                  nullptr, nullptr));
        Run(0.3);
        EndLevelCelebrationPopup* shown = nullptr;
        // Each pass overwrites the result, so the last active popup decides: it gives null if that
        // one is of another type.
        for (Popups::APopup* active : manager->ActivePopups()) {
            shown = dynamic_cast<EndLevelCelebrationPopup*>(active);
        }
        return shown;
    }

    std::int32_t lastWon = 6;
    Strings calls;
    Presentations presentations;
};

TEST_F(ShippedCelebrationPopupTest, PresentsTheRewardOnItsCountersBeforeTheyCountUp) {
    EndLevelCelebrationPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    // The presentation has been requested within the 0.3 seconds of Show, while the shovel counter
    // still reads 9 - 3 = 6.
    ASSERT_EQ(presentations.shown.size(), 1u);
    EXPECT_EQ(popup->_shovelCounter->labelText->Text(), "6") << "the rewards have not landed yet";
    Strings targets;
    for (const auto& target : presentations.shown[0].inData->OverrideTransforms) {
        targets.push_back(target ? target->GetGameObject()->Name() : "none");
    }
    EXPECT_EQ(targets, (Strings{"Coins", "Shovels"}));
    // Long enough for the popup to finish and close, so the count is read from the fixture's
    // record and the popup pointer is not used again.
    Run(4.0);
    EXPECT_EQ(presentations.shown.size(), 1u);
}

TEST_F(ShippedCelebrationPopupTest, CountsTheRewardsInThenHidesTheHudAndItself) {
    EndLevelCelebrationPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_shovelCounter->labelText->Text(), "6");
    EXPECT_EQ(popup->_coinCounter->labelText->Text(), "100");
    EXPECT_EQ(popup->_fakeShovelValue->Text(), "x3");
    // Nobody calls OnShovelsArrived or OnCoinsArrived in this test; 1.8 seconds after the request
    // the counters must have reached the balances on their own, with the HUD still untouched.
    Run(1.5);
    EXPECT_EQ(popup->_shovelCounter->labelText->Text(), "9");
    EXPECT_EQ(popup->_coinCounter->labelText->Text(), "130");
    EXPECT_TRUE(calls.empty());
    // The HUD goes between 1.8 and 2.8 seconds, and the popup has closed by 4.1.
    Run(1.0);
    EXPECT_EQ(calls, Strings{"hide hud"});
    Run(1.3);
    EXPECT_FALSE(manager->HasActivePopup(PopupID::end_level_celebration_popup));
}

TEST_F(ShippedCelebrationPopupTest, ItsSkipButtonEndsTheCelebrationFromTheConfiguredLevel) {
    lastWon = 10;
    EndLevelCelebrationPopup* popup = Show();
    ASSERT_NE(popup, nullptr);
    // Goes through the button's own click event, so it also proves that the layout's button is
    // wired to the skip. The skip's HUD step comes within 0.1 seconds and the ordinary one within
    // 0.3, and the popup closes after both.
    popup->_skipButton->OnClick().Invoke();
    Run(0.1);
    EXPECT_EQ(calls, Strings{"skip hud"});
    Run(0.2);
    EXPECT_EQ(calls, (Strings{"skip hud", "hide hud"}));
    Run(1.3);
    // Once closed the popup may be gone: the manager says whether it still shows.
    EXPECT_FALSE(manager->HasActivePopup(PopupID::end_level_celebration_popup));
}

TEST_F(ShippedCelebrationPopupTest, ItsLayoutRefusesAnAutoHideOutsideItsRange) {
    // One value below zero and one above sixty. Each is spliced in unquoted, so the loader sees a
    // JSON number and refuses it for its size, not for its type.
    for (const char* delay : {"-1", "61"}) {
        SCOPED_TRACE(delay);
        auto loader = Popups::PopupLayouts::CreateLoader();
        // No services are needed: the refusal comes while the template is built, before any popup
        // is shown.
        EndLevelCelebrationPopup::RegisterLayout(*loader, nullptr);
        const std::string layout = std::string(R"({"name": "Celebration", "active": false,
            "components": [{"type": "CanvasGroup"},
                           {"type": "EndLevelCelebrationPopup", "animType": "Fade", "delayAutoHide": )") +
                                   delay + "}]}";
        EXPECT_THROW(loader->BuildTemplate(nlohmann::json::parse(layout)), InvalidDataException);
    }
}

TEST_F(ShippedCelebrationPopupTest, ItsLayoutRefusesARewardMomentBeyondAMinuteAndLandingsThatAreNoList) {
    // Three kinds of bad input: a number that is too large, a string where a list belongs, and a
    // proper list naming an object that the layout does not contain. Each entry is a whole JSON
    // member, so the text around it stays the same in all three cases.
    for (const char* member : {R"("rewardSequenceAfter": 61)", R"("_overrideTransforms": "Window")",
                               R"("_overrideTransforms": ["Missing"])"}) {
        SCOPED_TRACE(member);
        auto loader = Popups::PopupLayouts::CreateLoader();
        EndLevelCelebrationPopup::RegisterLayout(*loader, nullptr);
        const std::string layout = std::string(R"({"name": "Celebration", "active": false,
            "components": [{"type": "CanvasGroup"},
                           {"type": "EndLevelCelebrationPopup", "animType": "Fade", )") +
                                   member + "}]}";
        EXPECT_THROW(loader->BuildTemplate(nlohmann::json::parse(layout)), InvalidDataException);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
