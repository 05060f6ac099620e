/*
 * Assembles a LocationProgressView by hand from a bar, a text, a chest button and a tooltip, and
 * checks what it shows as the farm's state changes. The services given to the view are lambdas
 * over the fixture's fields, so a test alters the location, the flags or the progress and then
 * calls UpdateView or lets time pass. Tests of delayed behaviour step the clock with Frame to a
 * moment before the expected reaction and then to one after it.
 */
#include "farm/popups/LocationProgressView.h"

#include "ui/effects/EffectTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/ui/Image.h"
#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Tillora {
namespace {

// Grants a reward for "Square" and refuses other locations, leaving the bundle untouched, so a
// test flips the chest's state by moving the farm to "Harbor".
class OneReward final : public LocationRewardFeature {
public:
    bool IsInitializedAndEnabled() const override { return true; }
    bool TryGetRewardBundle(const std::string& location, std::shared_ptr<const SkuBundle>& bundle) const override {
        if (location != "Square") {
            return false;
        }
        auto reward = std::make_shared<SkuBundle>();
        SkusExtensions::Add(*reward, SkuId::Coins, 100);
        bundle = reward;
        return true;
    }
};

// The view with a bar, a text and a chest, over a farm whose current location and progress the test sets.
class LocationProgressViewTest : public Effects::Testing::EffectTest {
protected:
    LocationProgressViewTest() {
        // Filled through a pointer to non-const and then kept as pointer to const. The lambdas
        // capture the fixture and read its fields when called, so a change made after Make still
        // reaches the view.
        auto s = std::make_shared<LocationProgressServices>();
        s->Messenger = messenger;
        s->CurrentTaskGroupName = [this] { return group; };
        s->IsFirstLocationSkipped = [this] { return skipped; };
        s->CurrentTaskCategory = [] { return std::string("Square"); };
        s->IsSeasonalFarm = [this] { return seasonal; };
        s->LocationProgress = [this](const std::string& location) {
            asked.push_back(location);
            // A location missing from the map gets a default IntProgress entry here instead of an
            // error.
            return progress[location];
        };
        s->Rewards = std::make_shared<OneReward>();
        services = s;
    }
    LocationProgressView* Make(bool lobbyTaskButton = false) {
        Engine::GameObject* go = Engine::GameObject::Create("LocationProgress", canvasObject);
        go->AddComponent<Engine::UI::RectTransform>();
        // Switched off while it is put together and on again once the parts and services are set,
        // so whatever the view does on being enabled finds them in place.
        go->SetActive(false);
        auto* view = go->AddComponent<LocationProgressView>();
        view->_isLobbyTaskButton = lobbyTaskButton;
        view->_progressBar.Reset(Part(go, "Bar")->AddComponent<Engine::UI::Slider>());
        view->_locationProgressText.Reset(Part(go, "Text")->AddComponent<Engine::UI::TextLabel>());
        Engine::GameObject* chest = Part(go, "Chest");
        chest->AddComponent<Engine::UI::Image>();
        view->_chestButton.Reset(chest->AddComponent<Engine::UI::Button>());
        Engine::GameObject* tooltipGo = Part(go, "Tooltip");
        view->_chestTooltip.Reset(tooltipGo->AddComponent<GenericPrizeTooltip>());
        view->SetServices(services);
        go->SetActive(true);
        Frame(0.01f);
        return view;
    }
    static Engine::GameObject* Part(Engine::GameObject* parent, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        return go;
    }
    static bool ChestTakesTouches(LocationProgressView* view) {
        // Touch is judged by the raycast target of the image beside the button, not by a state of
        // the button itself.
        return view->_chestButton->GetGameObject()->GetComponent<Engine::UI::Image>()->RaycastTarget();
    }

    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<const LocationProgressServices> services;
    std::optional<std::string> group = std::string("Square");
    bool skipped = false;
    bool seasonal = false;
    std::map<std::string, IntProgress> progress = {{"Square", IntProgress(0, 4)}, {"Harbor", IntProgress(3, 4)}};
    std::vector<std::string> asked;
};

TEST_F(LocationProgressViewTest, TheBarRunsFrom0_126ForNothingDoneToOneAndTheTextShowsValueOfMaximum) {
    struct Case {
        IntProgress value;
        float bar;
        const char* text;
    };
    LocationProgressView* view = Make();
    for (const Case& c : {Case{IntProgress(0, 4), 0.126f, "0/4"}, Case{IntProgress(2, 4), 0.563f, "2/4"},
                          Case{IntProgress(4, 4), 1.0f, "4/4"}, Case{IntProgress(0, 0), 0.126f, "0/0"}}) {
        SCOPED_TRACE(c.text);
        progress["Square"] = c.value;
        view->UpdateView();
        EXPECT_NEAR(view->_progressBar->Value(), c.bar, 0.001f);
        EXPECT_EQ(view->_locationProgressText->Text(), c.text);
    }
}

// While the first location is not skipped, "FarmEntrance" is shown as it is. Once skipped, the
// view takes the task category, here "Square", and the text follows with that location's 0/4.
TEST_F(LocationProgressViewTest, FarmEntranceStandsForTheTaskCategoryOnlyWithTheFirstLocationSkipped) {
    group = std::string("FarmEntrance");
    progress["FarmEntrance"] = IntProgress(1, 2);
    LocationProgressView* view = Make();
    EXPECT_EQ(view->ShownLocation(), "FarmEntrance");
    skipped = true;
    view->UpdateView();
    EXPECT_EQ(view->ShownLocation(), "Square");
    EXPECT_EQ(view->_locationProgressText->Text(), "0/4");
}

TEST_F(LocationProgressViewTest, TheChestTakesTouchesOnlyForALocationWithAReward) {
    LocationProgressView* view = Make();
    EXPECT_TRUE(ChestTakesTouches(view));
    group = std::string("Harbor");
    view->UpdateView();
    EXPECT_FALSE(ChestTakesTouches(view));
}

TEST_F(LocationProgressViewTest, OnASeasonalFarmTheViewHidesItself) {
    // Set before Make, because the view is expected to switch itself off during its first
    // activation.
    seasonal = true;
    LocationProgressView* view = Make();
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

TEST_F(LocationProgressViewTest, ACompletedTaskIsShownASecondLater) {
    LocationProgressView* view = Make();
    // The progress changes at once, yet the text must keep 0/4 at 0.5 s and show 1/4 at 1.1 s
    // after the message.
    progress["Square"] = IntProgress(1, 4);
    MessengerExtensions::Send(*messenger, VistaraTaskCompletedMessage("Venice", "Square", "clean_fountain", false));
    Frame(0.5f);
    EXPECT_EQ(view->_locationProgressText->Text(), "0/4");
    Frame(0.6f);
    EXPECT_EQ(view->_locationProgressText->Text(), "1/4");
}

TEST_F(LocationProgressViewTest, WithoutALocationYetItTriesAgainAfter0_3Seconds) {
    // Make already spends 0.01 s, so the checks fall at about 0.21 s and 0.36 s, on either side of
    // the 0.3 s retry. No message or UpdateView call helps the view along.
    group = std::nullopt;
    LocationProgressView* view = Make();
    EXPECT_EQ(view->ShownLocation(), "");
    group = std::string("Harbor");
    Frame(0.2f);
    EXPECT_EQ(view->ShownLocation(), "");
    Frame(0.15f);
    EXPECT_EQ(view->ShownLocation(), "Harbor");
}

TEST_F(LocationProgressViewTest, OnTheLobbyTaskButtonAChangedLocationIsSeenWithinASecond) {
    LocationProgressView* plain = Make(false);
    LocationProgressView* button = Make(true);
    group = std::string("Harbor");
    // Twelve frames of 0.1 s make 1.2 s, past the one-second check of the lobby button. The plain
    // view shares the same services and must keep its old location, as nothing tells it to update.
    for (int i = 0; i < 12; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(button->ShownLocation(), "Harbor");
    EXPECT_EQ(plain->ShownLocation(), "Square");
}

} // namespace
} // namespace Corvella::Tillora
