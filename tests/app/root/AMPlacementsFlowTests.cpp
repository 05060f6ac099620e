// The popup flow as the root wires it: this round's real level and farm actions together with recording rows
// queue at "BackToLobby" and "AppLoaded" in priority order, whatever order their registrations were handed
// over in.

#include "placements/PlacementTestSupport.h"

#include "../RefusingFarmLoader.h"
#include "AMPlacementsTestSupport.h"
#include "farm/loading/FarmLoadErrorAction.h"
#include "farm/loading/FarmLoader.h"
#include "rewards/PiggyBreakPopupAction.h"
#include "wordgame/lobby/LobbyPlayButtonAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

namespace Corvella::App {

namespace {

using ::testing::ElementsAre;
using Tillora::Testing::JournalAction;

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();

// A load that ended with missing content.
class IncompleteLoad final : public Tillora::IFarmLoadResult {
public:
    const std::string& FarmId() const override { return id_; }
    Tillora::IFarmController* Farm() const override { return nullptr; }
    Engine::GameObject* FarmGo() const override { return nullptr; }
    const Tillora::FarmDataPtr& FarmData() const override { return data_; }
    const std::shared_ptr<const Tillora::TaskCollection_SO>& TaskData() const override { return tasks_; }
    const std::vector<Tillora::LocationBehaviourPtr>& Locations() const override { return locations_; }
    const std::shared_ptr<Tillora::TasksInfoData>& Tasks() const override { return info_; }
    const std::shared_ptr<Story::TutorialDataHolder>& Tutorials() const override { return tutorials_; }
    bool IsIncomplete() const override { return true; }

private:
    std::string id_ = "farm1";
    Tillora::FarmDataPtr data_;
    std::shared_ptr<const Tillora::TaskCollection_SO> tasks_;
    std::vector<Tillora::LocationBehaviourPtr> locations_;
    std::shared_ptr<Tillora::TasksInfoData> info_;
    std::shared_ptr<Story::TutorialDataHolder> tutorials_;
};

class AMPlacementsFlowTest : public ::testing::Test {
protected:
    ~AMPlacementsFlowTest() override { fixture.placements->Dispose(); }

    // A row whose listener queues a recording action on `placement`, at `priority` or put first.
    void Row(std::string_view action, std::string placement, std::string name, std::optional<std::int32_t> priority) {
        wiring->SetRegistration(action, [this, placement, name, priority](Tillora::PlacementCollection& placements) {
            placements[placement]->AddListener(
                [this, name, priority](Tillora::IUiActionQueue& queue, Tillora::PlacementArgs&) {
                    auto action = fixture.Action(name);
                    names[action.get()] = name;
                    if (priority) {
                        queue.Add(action, *priority);
                    } else {
                        queue.AddFirst(action);
                    }
                });
        });
    }

    // The queued actions of `placement`, by name (the real ones by their class).
    std::vector<std::string> Queued(const std::string& placement) {
        const auto queue = fixture.placements->Invoke(placement);
        std::vector<std::string> out;
        for (const auto& action : queue->ToArray()) {
            const auto named = names.find(action.get());
            if (named != names.end()) {
                out.push_back(named->second);
            } else if (dynamic_cast<Tillora::Presentation::LobbyPlayButtonAction*>(action.get())) {
                out.push_back("LobbyPlayButtonAction");
            } else if (dynamic_cast<Tillora::FarmLoadErrorAction*>(action.get())) {
                out.push_back("FarmLoadErrorAction");
            } else if (dynamic_cast<Tillora::PiggyBreakPopupAction*>(action.get())) {
                out.push_back("PiggyBreakPopupAction");
            } else {
                const auto& queued = *action;
                out.push_back(typeid(queued).name());
            }
        }
        return out;
    }

    Tillora::Testing::PlacementFixture fixture;
    std::shared_ptr<AMPlacements> wiring = Testing::QuietPlacementsWiring(fixture.placements);
    std::map<const void*, std::string> names;
};

TEST_F(AMPlacementsFlowTest, BackToLobbyQueuesTheRealLobbyActionBetweenThePutFirstAndTheLowestRows) {
    // Handed over from the bottom of the table up: the order of the queue comes from the priorities. The reward
    // of a deferred piggy purchase waits for the break popup's row, the last of the table.
    Tillora::PiggyBreakPopupAction::DeferredRewards().clear();
    Tillora::PiggyBreakPopupAction::DeferredRewards().emplace_back(Tillora::SkuItem(1, 900));
    wiring->SetRegistration("PiggyBreakPopupAction", [](Tillora::PlacementCollection& placements) {
        Tillora::PiggyBreakPopupAction::RegisterPlacements(placements);
    });
    Row("PiggyBank2PopupAction", "BackToLobby", "piggy intro", Lowest);
    wiring->SetRegistration("LobbyPlayButtonAction", [](Tillora::PlacementCollection& placements) {
        Tillora::Presentation::LobbyPlayButtonAction::RegisterPlacements(placements);
    });
    Row("CollectionEventsAction", "BackToLobby", "collections", 0);
    Row("BrillianceLobbyAwardAction", "BackToLobby", "brilliance", std::nullopt);
    Row("PersonalOfferAction", "BackToLobby", "level offer", -1);
    Row("DailyBonusAction", "BackToLobby", "daily bonus", 2147483646);
    wiring->Init();

    EXPECT_THAT(Queued("BackToLobby"), ElementsAre("brilliance", "daily bonus", "collections", "LobbyPlayButtonAction",
                                                   "level offer", "piggy intro", "PiggyBreakPopupAction"));
    EXPECT_TRUE(Tillora::PiggyBreakPopupAction::DeferredRewards().empty());
}

TEST_F(AMPlacementsFlowTest, AppLoadedQueuesTheRealFarmLoadErrorByPriorityAndTableOrder) {
    Row("GoToNextFarmAction", "AppLoaded", "next farm", Lowest);
    Row("InstallGiftRewardAction", "AppLoaded", "install gift", 0);
    wiring->SetRegistration("FarmLoadErrorAction", [](Tillora::PlacementCollection& placements) {
        Tillora::FarmLoadErrorAction::RegisterPlacements(
            placements,
            std::make_shared<Corvella::App::Testing::RefusingFarmLoader>(std::make_shared<IncompleteLoad>()), nullptr);
    });
    Row("GdprAction", "AppLoaded", "gdpr", 0);
    Row("RunWordGameAction", "AppLoaded", "run word game", 2147483645);
    Row("DailyBonusAction", "AppLoaded", "daily bonus", 2147483646);
    wiring->Init();

    // Equal priorities keep the table's order: the GDPR row (6) before the farm-load error (19) before the
    // install gift (49).
    EXPECT_THAT(Queued("AppLoaded"), ElementsAre("daily bonus", "run word game", "gdpr", "FarmLoadErrorAction",
                                                 "install gift", "next farm"));
}

} // namespace

} // namespace Corvella::App
