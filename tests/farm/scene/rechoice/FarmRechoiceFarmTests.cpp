// The re-choice over a real farm controller on the built-in farm Venice (its choices popup faked): the
// fountain's options reopen with the saved one free, and a change picked in the popup is paid at its change
// cost, saved as the object's state, and the save written when the popup hides.

#include "farm/scene/controller/ControllerTest.h"

#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/rechoice/FarmRechoiceFarm.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Rechoice::Testing {
namespace {

// A popup that stays open until the test hides it.
class ShownPopup final : public IAsyncAction<> {
public:
    // The action completes as soon as it is run, so nothing here reports a hide. The test does
    // that itself by calling the request's OnHidden.
    Task<> InvokeAsync(CancellationToken) override { co_return; }
    std::string ToString() const override { return "ShownPopup"; }
};

// Joins the real controller, player and rules of the rig to a re-choice controller through the
// services. The two fakes are the popup factory, which keeps each request, and the save, which is
// only counted.
class FarmRechoiceFarmTest : public Tillora::Testing::ControllerTest {
protected:
    FarmRechoiceFarmTest() {
        rig.StartPlacements();
        rig.StartedPlayer();
        // 500 coins cover the change to Marble at 60 and leave 440, the balance checked at the
        // end.
        rig.player().UserInventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500), "Test", "Test",
                                         nullptr, SkuTransactionFlags::None, 0);
        rig.SetStatuses({rig.Status("clean_fountain", true)});
        // State 3 makes option 3 the current one, so that option must come back free. It is added
        // before Initialize, as are the coins and the status.
        rig.player().AddVistaraSafe(TilloraShared::Objects::StateData("clean_fountain", 3));
        rig.Initialize();
        farm = std::make_unique<FarmRechoiceFarm>(*rig.controller, *rig.rules);
        auto services = std::make_shared<ChangeChoiceServices>();
        services->Logger = rig.loggerFactory->CreateLogger("Rechoice");
        // The farm is looked up when the service is called, and the pointer stays owned by the
        // fixture.
        services->ActiveFarm = [this]() -> IRechoiceFarm* { return farm.get(); };
        // An object with no saved state yields 0, while the options used here have the ids 1 and
        // 3.
        services->SavedState = [this](const std::string& id) {
            const auto& states = rig.player().VistaraState();
            const auto it = states.find(id);
            return it == states.end() ? 0 : it->second.stateId;
        };
        services->Placements = rig.placements.get();
        services->MakeChoicePopupAction = [this](ChoicePopupRequest request) -> UiActionPtr {
            requests.push_back(std::move(request));
            return std::make_shared<ShownPopup>();
        };
        services->SaveLocal = [this] { ++saves; };
        controller = Engine::GameObject::Create("rechoice")->AddComponent<ChangeChoiceController>();
        controller->SetServices(services);
        controller->Init();
    }

    std::unique_ptr<FarmRechoiceFarm> farm;
    ChangeChoiceController* controller = nullptr;
    std::vector<ChoicePopupRequest> requests;
    int saves = 0;
};

TEST_F(FarmRechoiceFarmTest, TheSavedOptionReopensFreeAndAChangePickedInThePopupIsPaidAndSaved) {
    controller->OnReChoiceClicked("clean_fountain", true);
    ASSERT_EQ(requests.size(), 1u);
    // A reference into the vector: it holds as long as no further request is pushed, and this test
    // opens just one popup.
    const ChoicePopupRequest& request = requests.front();
    EXPECT_EQ(rig.controller->CurrentChoiceSelectionMode, ChoiceSelectionMode::Change);
    EXPECT_EQ(controller->FadedLocation(), "Square");
    ASSERT_EQ(request.Task->choicesList.size(), 1u);
    const auto& options = request.Task->choicesList.front();
    ASSERT_EQ(options.size(), 3u);
    // Both pointers lead into the request's own record, which the request keeps alive. The options
    // are found by id, so their order in the list does not matter.
    const ChoiceInfo* marble = nullptr;
    const ChoiceInfo* gold = nullptr;
    for (const ChoiceInfo& option : options) {
        if (option.choiceID == 1) {
            marble = &option;
        } else if (option.choiceID == 3) {
            gold = &option;
        }
    }
    ASSERT_TRUE(marble && gold);
    EXPECT_EQ(rig.controller->GetCoinCost(*gold), 0) << "the saved option is free";
    EXPECT_EQ(rig.controller->GetCoinCost(*marble), 60);
    // Opening the popup must leave the task's own record with its three options.
    EXPECT_EQ(rig.Task("clean_fountain")->choicesList.front().size(), 3u);

    // The popup commits Marble, then hides.
    ChoiceInfo picked = *marble;
    // The popup's part is played by hand in two steps: the commit pays and sets the state, then
    // OnHidden ends the re-choice and writes the save.
    ASSERT_TRUE(rig.controller->CommitChoiceSelection(picked, gold, false));
    request.OnHidden();
    EXPECT_EQ(rig.player().Coins(), 440);
    EXPECT_EQ(rig.player().VistaraState().find("clean_fountain")->second.stateId, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(controller->RechoicesBlokerActive());
}

} // namespace
} // namespace Corvella::Tillora::Rechoice::Testing
