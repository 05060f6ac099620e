// The piggy bank's popups that open by themselves (its intro at the start and on the way back) wait for a quiet
// lobby: on the game booted in process as the executable boots it (the piggy's screens on in the shipped files), the
// lobby's own task rows the player has open keep the lobby from reading quiet, so the popup never covers the row
// under the player's press; closed again, the lobby reads quiet as before.

#include "RecordedGameSteps.h"

#include "app/LobbyTasks.h"
#include "app/compose/ILobbyTasks.h"
#include "app/root/AM.h"

#include "store/actions/PiggyBank2PopupAction.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Corvella::App {
namespace {

class PiggyIntroGateTest : public Testing::ShippedGameBootTest {
protected:
    PiggyIntroGateTest() : ShippedGameBootTest("piggy_intro_gate") {}
};

TEST_F(PiggyIntroGateTest, TheLobbysOpenTaskRowsKeepThePiggysPopupsWaiting) {
    // A player past the farm's first tutorials, whose lobby has no story running.
    std::filesystem::create_directories(folder_ / "data");
    std::ofstream(folder_ / "data" / "save.json")
        << R"({"player":{"tutorials":["FirstTutorial_Venice","GameIntro","Square"],"vars":{"level":"2"}}})";
    ASSERT_NE(BootComposedFeatures(), nullptr);
    const auto tasks = FindLobbyTasks();
    ASSERT_NE(tasks, nullptr) << "the lobby tasks' installer registered nothing";
    LobbyTasksView* view = tasks->View();
    ASSERT_NE(view, nullptr);
    Engine::GameObject* rows = view->GetGameObject()->FindChild("Rows");
    ASSERT_NE(rows, nullptr);

    struct Case {
        const char* what;
        bool rowsOpen;
    };
    const bool quietWithTheRowsClosed = Tillora::PiggyBank2PopupAction::LobbyQuiet();
    for (const Case& step :
         {Case{"the rows closed", false}, Case{"the rows open", true}, Case{"the rows closed again", false}}) {
        rows->SetActive(step.rowsOpen);
        EXPECT_EQ(LobbyTaskRowsOpen(), step.rowsOpen) << step.what;
        EXPECT_EQ(Tillora::PiggyBank2PopupAction::LobbyQuiet(), quietWithTheRowsClosed && !step.rowsOpen) << step.what;
    }
    EXPECT_TRUE(quietWithTheRowsClosed) << "the booted lobby is quiet with its rows closed";
}

} // namespace
} // namespace Corvella::App
