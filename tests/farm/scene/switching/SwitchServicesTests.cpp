// What the switch controller tells and asks the game around it: the farm that becomes active (before its
// controller starts) and the release of the farm left, and the switches' time-outs counted on the game's frames.

#include "SwitchTestSupport.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/core/TaskUtilities.h"

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// Records what the controller reports through FarmActivated and checks its order against the farm
// controllers' own start. The callback writes one line for a release, which is a null result, and
// one for an activation, with the number of times that farm was initialised so far. Told picks
// these lines out of the shared journal. The last test drives an UpdateDispatcher by hand next to
// the engine frames, to see when the token of a stalled load is cancelled.
class SwitchServicesTest : public SwitchTest {
protected:
    SwitchServicesTest() {
        services.FarmActivated = [this](const std::shared_ptr<IFarmLoadResult>& result) {
            if (!result) {
                journal->push_back("farms released");
                return;
            }
            // The count is taken during the callback, so 0 proves that the farm was reported
            // before its Initialize ran. -1 marks a result whose farm is not a
            // SwitchedFarmController.
            const auto* farm = dynamic_cast<SwitchedFarmController*>(result->Farm());
            journal->push_back("activated " + result->FarmId() + " initialised " +
                               std::to_string(farm ? farm->initializations : -1));
        };
    }
    std::vector<std::string> Told() const {
        std::vector<std::string> told;
        for (const auto& line : *journal) {
            // rfind with position 0 matches only at the start of the line.
            if (line.rfind("activated", 0) == 0 || line == "farms released") {
                told.push_back(line);
            }
        }
        return told;
    }
};

// StartOn clears the journal, so Venice's own lines are gone and the list begins with the release.
// Villa reads 0 in the callback and 1 once the switch has ended.
TEST_F(SwitchServicesTest, ASwitchTellsOfTheReleaseThenOfTheNewFarmBeforeItsControllerStarts) {
    StartOn("Venice");
    auto task = controller->SwitchFarmsAsync("Villa");
    RunUntil(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Told(), (std::vector<std::string>{"farms released", "activated Villa initialised 0"}));
    EXPECT_EQ(loader->results.back()->Controller()->initializations, 1);

    journal->clear();
    RunUntil(controller->SwitchFarmsAsync("Villa"));
    EXPECT_TRUE(Told().empty()) << "the farm shown is not taken in again";
}

TEST_F(SwitchServicesTest, ARefusedSwitchTellsNothing) {
    StartOn("Venice");
    // Set only after StartOn, whose own load has to succeed.
    loader->busy = true;
    auto task = controller->SwitchFarmsAsync("Villa");
    RunUntil(task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
    EXPECT_TRUE(Told().empty());
}

TEST_F(SwitchServicesTest, AStalledLoadIsCancelledAfterThirtySecondsOfGameFramesOnTheUpdateProvider) {
    struct Case {
        const char* what;
        bool pump;
        float cancelledAfter; // seconds of frames; 0: never
    };
    // The second case shows that without an update provider the time-out never cancels the token,
    // however many frames pass.
    for (const Case& c : {Case{"with the game's pump", true, VistaraSwitchController::SwitchTimeoutSeconds},
                          Case{"without an update provider", false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        auto updates = std::make_shared<UpdateDispatcher>(clock);
        // Has to be set before Make, which hands the services to the new controller.
        services.UpdateProvider = c.pump ? updates : nullptr;
        controller.reset();
        // The start farm has to load at once for StartOn; the load of the switch must then stay
        // pending, so immediate is turned off again below.
        loader->immediate = true;
        Make();
        StartOn("Venice");
        loader->immediate = false;
        auto task = controller->SwitchFarmsAsync("Villa");
        ASSERT_EQ(loader->pending.size(), 1u);
        // Copied out of the queue, because Fail removes the entry.
        const CancellationToken token = loader->pending.front().token;
        const auto run = [&](int seconds) {
            for (int i = 0; i < seconds; ++i) {
                Frame(1.0f);
                updates->Update();
            }
        };
        // With a time-out of 30 seconds this runs 29 frames of one second, and the next call
        // brings the total to 31, so the check does not depend on which frame hits the limit
        // exactly.
        run(static_cast<int>(VistaraSwitchController::SwitchTimeoutSeconds) - 1);
        EXPECT_FALSE(token.IsCancellationRequested()) << "not before the time-out";
        run(2);
        EXPECT_EQ(token.IsCancellationRequested(), c.cancelledAfter > 0.0f);
        // The loader gives up as the token asks (or fails anyway), and the switch ends.
        loader->Fail(std::make_exception_ptr(OperationCanceledException()));
        RunUntil(task);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_THROW(task.Result(), OperationCanceledException);
        EXPECT_FALSE(controller->IsSwitching());
        loader->pending.clear();
        updates->Dispose();
        updates->Update();
    }
}

} // namespace
