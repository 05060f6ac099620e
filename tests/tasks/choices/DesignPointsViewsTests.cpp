/*
 * Checks the small design points views one at a time, without the choices popup: the timer, the
 * price info, the pointer, the greyed icon, the gift marker and the tile badge. Each test builds
 * its view from bare game objects under the test canvas and assigns the view's parts by hand.
 * Views that need their parts on waking are built inactive and switched on only when all parts are
 * in place. After that a test calls the view directly, lets time pass with Frame or RunFor where
 * the view depends on it, and reads the result from the labels, images and active flags.
 */
#include "tasks/choices/ChoiceDesignPointsView.h"
#include "tasks/choices/DesignPointsGiftView.h"
#include "tasks/choices/DesignPointsInfoView.h"
#include "tasks/choices/DesignPointsPointer.h"
#include "tasks/choices/DesignPointsTimerView.h"
#include "tasks/choices/ImageStateSwitcher.h"

#include "platform/engine/EngineTestSupport.h"
#include "ui/effects/EffectTestSupport.h"

#include "platform/engine/Debug.h"
#include "ui/effects/EffectEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using namespace std::chrono_literals;

class DesignPointsViewTest : public Effects::Testing::EffectTest {
protected:
    // The RectTransform goes on before the component, so a UI component finds it there when it is
    // added.
    template <typename T> T* Part(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go->AddComponent<T>();
    }
    GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    // The object stays inactive until the container and label are assigned, so the timer doesn't
    // wake without them. Each call builds a new timer, which keeps the cases of a table
    // independent.
    DesignPointsTimerView* Timer() {
        GameObject* go = Child("Timer", canvasObject);
        go->SetActive(false);
        auto* timer = go->AddComponent<DesignPointsTimerView>();
        timer->_timerContainer.Reset(Child("Container", go));
        timer->_timerTMP.Reset(Part<Engine::UI::TextLabel>("Text", timer->_timerContainer.Get()));
        go->SetActive(true);
        return timer;
    }
};

// From 24 h on the text has days and whole hours, and the minutes are dropped: 50 h 59 min is 2
// days (48 h) plus 2 h, so "2d 2h". Below that it is h:mm:ss with the hours unpadded. At zero the
// text is still written but the container is hidden.
TEST_F(DesignPointsViewTest, TheTimerShowsHoursUnderADayAndDaysFromOneDayOn) {
    struct Case {
        std::chrono::seconds left;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {27h, "1d 3h", true},
        {23h + 59min + 59s, "23:59:59", true},
        {5h + 3min + 9s, "5:03:09", true},
        {50h + 59min, "2d 2h", true},
        {24h, "1d 0h", true},
        {1s, "0:00:01", true},
        {0s, "0:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DesignPointsTimerView* timer = Timer();
        timer->Show(c.left);
        EXPECT_EQ(timer->TimerText(), c.text);
        EXPECT_EQ(timer->_timerContainer->ActiveSelf(), c.shown);
    }
    DesignPointsTimerView* endless = Timer();
    endless->SetTimerText("kept");
    // The largest duration stands for no end: the timer hides and leaves its old text alone.
    endless->Show(std::chrono::seconds::max());
    EXPECT_FALSE(endless->_timerContainer->ActiveSelf());
    EXPECT_EQ(endless->TimerText(), "kept");
}

// The extra 0.05 s puts each check just after a tick: at 1.05 s one second is gone, at 2.05 s both
// are, and the timer hides. The third run shows that it stops there.
TEST_F(DesignPointsViewTest, TheTimerTicksEachSecondHidesAtZeroAndTicksAgainAfterTheViewWasHidden) {
    DesignPointsTimerView* timer = Timer();
    timer->Show(2s);
    EXPECT_EQ(timer->TimerText(), "0:00:02");
    RunFor(1.05);
    EXPECT_EQ(timer->TimerText(), "0:00:01");
    RunFor(1.0);
    EXPECT_EQ(timer->TimerText(), "0:00:00");
    EXPECT_FALSE(timer->_timerContainer->ActiveSelf());
    RunFor(1.0);
    EXPECT_EQ(timer->TimerText(), "0:00:00") << "it does not count below zero";

    // A kept popup hides and shows the timer again: it ticks again from the new time.
    timer->GetGameObject()->SetActive(false);
    timer->GetGameObject()->SetActive(true);
    timer->Show(1h);
    EXPECT_TRUE(timer->IsTicking());
    RunFor(1.05);
    EXPECT_EQ(timer->TimerText(), "0:59:59");
}

// The price arrives as text. Zero and empty text both mean no price and are not errors, and a
// leading plus sign is accepted, so "+15" counts as 15. Text with trailing letters or a number too
// large for an integer logs an error and is shown like no price. The price label, its icon and the
// gift row appear and disappear together.
TEST_F(DesignPointsViewTest, TheInfoPriceTakesTheGoldFrameOnlyForPointsAboveZero) {
    GameObject* go = Child("Info", canvasObject);
    go->SetActive(false);
    auto* info = go->AddComponent<DesignPointsInfoView>();
    GameObject* container = Child("Container", go);
    info->_infoContainer.Reset(container);
    info->frameImage.Reset(container->AddComponent<Engine::UI::Image>());
    info->_priceTMP.Reset(Part<Engine::UI::TextLabel>("Price", container));
    info->_priceIcon.Reset(Child("PriceIcon", container));
    info->_additionalRow.Reset(Child("Gift", container));
    info->_normalFrameSprite = "frame";
    info->_goldFrameSprite = "frame_gold";
    go->SetActive(true);
    EXPECT_FALSE(info->_priceTMP->GetGameObject()->ActiveSelf()) << "no price until a choice is tapped";

    struct Case {
        const char* value;
        const char* frame;
        bool priceShown;
        bool logged;
    };
    const Case cases[] = {
        {"90", "frame_gold", true, false}, {"0", "frame", false, false},
        {"", "frame", false, false},       {"+15", "frame_gold", true, false},
        {"12abc", "frame", false, true},   {"9999999999999999999999", "frame", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new log for each case, so an error from an earlier value can't satisfy a later check.
        auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
        Engine::LogHandlerScope scope(log);
        info->SetPrice(c.value);
        EXPECT_EQ(info->frameImage->Sprite(), c.frame);
        EXPECT_EQ(info->_priceTMP->GetGameObject()->ActiveSelf(), c.priceShown);
        EXPECT_EQ(info->_priceIcon->ActiveSelf(), c.priceShown);
        EXPECT_EQ(info->IsGiftRowShown(), c.priceShown);
        EXPECT_EQ(log->Contains(Engine::LogType::Error, DesignPointsInfoView::NotIntError), c.logged);
    }
}

// The tile sits at 240 inside the content. Scrolling the content by -100 moves the tile without a
// new SetupTarget call, and the pointer must be at 240 - 100 = 140 after the next frame.
TEST_F(DesignPointsViewTest, ThePointerFollowsTheTappedTileWhileTheRowScrolls) {
    auto* pointer = Part<DesignPointsPointer>("Pointer", canvasObject);
    auto* arrow = Part<ImageStateSwitcher>("Arrow", pointer->GetGameObject());
    arrow->GetGameObject()->AddComponent<Engine::UI::Image>();
    pointer->_pointer.Reset(arrow);
    auto* content = Part<Engine::UI::RectTransform>("Content", canvasObject);
    GameObject* tile = Child("Tile", content->GetGameObject());
    tile->GetTransform()->SetLocalPosition({240, 0, 0});
    pointer->SetupTarget(content, tile->GetTransform());
    Frame(0.02f);
    EXPECT_FLOAT_EQ(pointer->PositionX(), 240.0f);
    content->SetAnchoredPosition({-100, 0});
    Frame(0.02f);
    EXPECT_FLOAT_EQ(pointer->PositionX(), 140.0f);
}

// An empty material name means the image's default look. The icon is set active before degraded
// mode begins, so the last check starts from the default and shows that greying no longer changes
// it.
TEST_F(DesignPointsViewTest, GreyingSwitchesTheMaterialExceptInDegradedMode) {
    auto* switcher = Part<ImageStateSwitcher>("Icon", canvasObject);
    auto* image = switcher->GetGameObject()->AddComponent<Engine::UI::Image>();
    switcher->SetActiveState(false);
    EXPECT_EQ(image->MaterialName(), switcher->_inactiveMaterial);
    switcher->SetActiveState(true);
    EXPECT_EQ(image->MaterialName(), "");

    auto services = std::make_shared<Effects::EffectServices>();
    auto degraded = std::make_shared<Effects::Testing::FlagDegradedMode>();
    degraded->degraded = true;
    services->degradedMode = degraded;
    // The degraded services apply only while this scope lives, so they end with the test.
    Effects::EffectEnvironmentScope scope(services);
    switcher->SetActiveState(false);
    EXPECT_EQ(image->MaterialName(), "");
}

TEST_F(DesignPointsViewTest, AMarkerTapPlaysItsTapEffectOnceAndOnlyWhileEnabled) {
    GameObject* go = Child("Marker", canvasObject);
    go->SetActive(false);
    auto* marker = go->AddComponent<DesignPointsGiftView>();
    marker->_button.Reset(go->AddComponent<Engine::UI::Button>());
    marker->_tapEffect.Reset(AddProbe("tap", go));
    marker->_blueGift.Reset(Child("Blue", go));
    marker->_redGift.Reset(Child("Red", go));
    marker->_checkmark.Reset(Child("Check", go));
    go->SetActive(true);
    marker->_button->Press();
    // Switching the marker off and on runs its enable step again. If that added a second tap
    // handler, the next press would play twice and the count would be 3 instead of 2.
    go->SetActive(false);
    go->SetActive(true);
    marker->_button->Press();
    EXPECT_EQ(CountOf("tap", "Play"), 2u) << "one play per tap, also after the marker was enabled again";
    marker->SetEnabled(false);
    marker->_button->Press();
    EXPECT_EQ(CountOf("tap", "Play"), 2u);

    // The state decides which picture shows: red replaces blue, and claiming replaces the gift
    // with the checkmark. This works although the marker was disabled above, so disabling stops
    // only the taps.
    marker->SetState(ProgressGiftState::Red);
    EXPECT_TRUE(marker->_redGift->ActiveSelf());
    EXPECT_FALSE(marker->_blueGift->ActiveSelf());
    marker->SetClaimedState();
    EXPECT_EQ(marker->State(), ProgressGiftState::Claimed);
    EXPECT_TRUE(marker->_checkmark->ActiveSelf());
    EXPECT_FALSE(marker->_redGift->ActiveSelf());
}

// The count and ribbon sit inside the container, so hiding the container hides the whole badge.
// Both start hidden on waking, and the ribbon is switched separately from the count.
TEST_F(DesignPointsViewTest, TheTileBadgeWakesHiddenAndShowsItsCount) {
    GameObject* go = Child("Badge", canvasObject);
    go->SetActive(false);
    auto* badge = go->AddComponent<ChoiceDesignPointsView>();
    badge->_viewContainer.Reset(Child("Container", go));
    badge->_countTMP.Reset(Part<Engine::UI::TextLabel>("Count", badge->_viewContainer.Get()));
    badge->_giftRibbon.Reset(Child("Ribbon", badge->_viewContainer.Get()));
    go->SetActive(true);
    EXPECT_FALSE(badge->IsShown());
    EXPECT_FALSE(badge->IsGiftRibbonShown());
    badge->Show("250");
    badge->SetGiftRibbonActive(true);
    EXPECT_TRUE(badge->IsShown());
    EXPECT_EQ(badge->Count(), "250");
    EXPECT_TRUE(badge->IsGiftRibbonShown());
}

} // namespace
} // namespace Corvella::Tillora
