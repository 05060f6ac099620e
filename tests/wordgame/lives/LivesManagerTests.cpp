// The lobby's lives view built from its shipped layout over the UI stand-in, driven by the lives logic.

#include "LivesTestSupport.h"

#include "framework/core/Exceptions.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "support/BuildPaths.h"
#include "wordgame/lives/LivesManagerLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Assets::Heartwell::Scripts::Testing {
namespace {

using Corvella::Engine::LogType;

// Builds the lives view under a lobby object from the layout in the resources folder and checks
// the texts, sprites and warnings it gives. The view gets its logic through callbacks that read
// the `logic` field when they are called, so the tests call Registered() before Build(). A
// following Frame() lets the view write its labels, and the manual clock decides how much
// unlimited time is left.
class LivesManagerTest : public LivesTest {
protected:
    LivesManagerTest() {
        ui = std::make_unique<Corvella::Engine::UI::UISystem>(*runtime);
        layout = Corvella::Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                  "layouts" / LivesManagerLayout::LayoutFile);
        lobby = GameObject::Create("Lobby");
    }

    LivesManager* Build(bool withApplicationLogic = true) {
        LivesManager::LivesLogicSources sources;
        sources.GameManager = [this] { return logic; };
        // Without this the Application source stays empty while GameManager still answers, which
        // is the state the warning test needs.
        if (withApplicationLogic) {
            sources.Application = [this] { return logic; };
        }
        return LivesManagerLayout::Build(layout, lobby, std::move(sources));
    }

    std::unique_ptr<Corvella::Engine::UI::UISystem> ui;
    nlohmann::json layout;
    GameObject* lobby = nullptr;
};

TEST_F(LivesManagerTest, ShowsInfinityTheUnlimitedHeartAndNoTimeWhileNoUnlimitedTimeRuns) {
    Registered();
    auto* view = Build();
    Frame();
    EXPECT_EQ(view->LastTextLives(), "\u221E");
    EXPECT_EQ(view->textTimerPro->Text(), "0m 0s");
    EXPECT_EQ(view->currentLivesTextPro->Text(), "\u221E");
    EXPECT_FALSE(view->currentLivesTextPro->GetGameObject()->ActiveSelf()) << "the count is hidden";
    EXPECT_EQ(view->heartImage->Sprite(), LivesManagerLayout::UnlimitedHeartSprite);
}

TEST_F(LivesManagerTest, TheTimerFollowsTheUnlimitedTime) {
    auto& lives = Registered();
    lives.SetUnlimitedLivesForUser(2, false);
    clock->Advance(std::chrono::seconds{30});
    auto* view = Build();
    Frame(); // 89.9 s left
    // Two minutes are 120 s; less the 30 s advance and the 0.1 s of the frame, 89.9 s remain. The
    // fraction is cut off, not rounded, otherwise this would read 1m 30s.
    EXPECT_EQ(view->textTimerPro->Text(), "1m 29s");
    Frame(30.0f);
    EXPECT_EQ(view->textTimerPro->Text(), "0m 59s");
    // The lives stay unlimited in this configuration: the count stays hidden.
    EXPECT_FALSE(view->currentLivesTextPro->GetGameObject()->ActiveSelf());
}

TEST_F(LivesManagerTest, TextsAreWrittenOnlyWhenTheyChange) {
    Registered();
    auto* view = Build();
    Frame();
    // The remaining time does not change between the two frames, so a view that wrote its text
    // every frame would replace this edit.
    view->textTimerPro->SetText("edited");
    Frame();
    EXPECT_EQ(view->textTimerPro->Text(), "edited");
}

TEST_F(LivesManagerTest, TakesTheGameManagersLogicWhenItBecomesActiveWithoutOne) {
    auto& lives = Registered();
    auto* view = Build();
    // No frame has run since Build(), so the logic must already have been taken while the view was
    // being built.
    EXPECT_EQ(view->livesLogic.Get(), &lives);
}

TEST_F(LivesManagerTest, WithoutTheApplicationsLogicOrTheRichCount_WarnsAndLeavesTheCountShown) {
    Registered();
    auto* view = Build(false);
    Frame();
    EXPECT_TRUE(view->currentLivesTextPro->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(log->Contains(LogType::Warning, "UpdateUserInterface : AM.LivesManagerLogic is null"));

    // This view has both sources; only its count label is taken away, and the second warning names
    // that label.
    auto* other = Build();
    other->currentLivesTextPro.Reset();
    Frame();
    EXPECT_TRUE(log->Contains(LogType::Warning, "UpdateUserInterface : currentLivesTextPro is null"));
}

TEST_F(LivesManagerTest, ALayoutWithoutTheTimerLabel_IsRefusedAndLeavesNothing) {
    auto broken = layout;
    auto& children = broken["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if ((*it)["name"] == "TimerText") {
            children.erase(it);
            // Erasing invalidates the loop's iterators, so the search must stop here.
            break;
        }
    }
    EXPECT_THROW(LivesManagerLayout::Build(broken, lobby, {}), Corvella::InvalidDataException);
    // A refused build must not leave a partly built view under the lobby.
    EXPECT_EQ(lobby->GetTransform()->ChildCount(), 0);
}

} // namespace
} // namespace Assets::Heartwell::Scripts::Testing
