// The lobby's and the level screen's state machines as the game builds them: idle, then waiting while placement
// actions run, and back; and the opening screen over the lobby until the first farm is shown.

#include "app/LobbyStates.h"

#include "platform/engine/EngineTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/states/StateFactory.h"
#include "framework/states/screens/IInAppBadge.h"
#include "framework/states/screens/IPlacementCollection.h"
#include "framework/states/screens/ScreenStates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

#include <gmock/gmock.h>

namespace Corvella::App::Testing {
namespace {

using ::testing::ElementsAre;

// The fixture registers one shared instance of this as the placement collection, so a test that
// writes the field between frames changes what the state machines read through IsBusy.
class BusyFlag final : public States::IPlacementCollection {
public:
    bool busy = false;
    bool IsBusy() const override { return busy; }
};

// A badge with no view, no campaign and no change.
class NoBadge final : public States::IInAppBadge {
public:
    std::string Placement() const override { return "Lobby"; }
    // The delay has no end of its own; only cancelling the token finishes it, so whoever awaits
    // the view stays parked until then. WaitForChangeAsync works the same way.
    Task<> WaitForViewAsync(CancellationToken cancellationToken) override {
        return Task<>::Delay(InfiniteTimeSpan, std::move(cancellationToken));
    }
    // The callback is dropped and the subscription is empty, so no click reaches the states.
    EventSubscription SubscribeClicked(std::function<void()>) override { return {}; }
    std::shared_ptr<const Funnel> CreateFunnel(const std::string& placement, const std::string& trigger) override {
        return Funnel::Create(placement, trigger, std::nullopt);
    }
    std::optional<States::InAppBadgeCampaign> FindCampaign(const std::string&) override { return std::nullopt; }
    States::CommandPtr CreateOpenInAppCommand(std::int32_t, std::shared_ptr<const Funnel>) override { return nullptr; }
    void ReportIconClick(const States::InAppBadgeCampaign&) override {}
    // Completes at once, unlike the two endless waits: loading succeeds, yet no view is announced.
    Task<> LoadViewAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void UpdateCampaignShown() override {}
    Task<> WaitForChangeAsync(CancellationToken cancellationToken) override {
        return Task<>::Delay(InfiniteTimeSpan, std::move(cancellationToken));
    }
};

// The root's per-frame pump, run on the engine's frames.
class Pump final : public Engine::Behaviour {
public:
    // Has to be set before the first frame, because Update dereferences it without a check. The
    // fixture assigns it in the same statement that adds the component.
    std::shared_ptr<UpdateDispatcher> updates;

protected:
    void Update() override { updates->Update(); }
};

// The root's services as the lobby's states read them.
class LobbyStatesTest : public Engine::Testing::EngineTest {
protected:
    // Fills the registry before a test builds a screen. The screen states are registered with the
    // factory first, and the recording target takes messages from Trace up, so the tests can
    // follow a machine by what it logs.
    LobbyStatesTest() {
        auto made = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        logs = made.second;
        auto factory = std::make_shared<States::StateFactory>();
        States::ScreenStates::Register(*factory);
        // One dispatcher goes both to the pump and into the registry as the update provider. That
        // shared object is how running engine frames with Frames(n) reaches whatever listens to
        // the provider.
        auto updates = std::make_shared<UpdateDispatcher>(clock);
        Engine::GameObject::Create("Pump")->AddComponent<Pump>()->updates = updates;
        services->Add<Logging::ILoggerFactory>(made.first)
            .Add<States::IStateFactory>(std::static_pointer_cast<States::IStateFactory>(factory))
            .Add<IUpdateProvider>(updates)
            .Add<States::IPlacementCollection>(placements)
            .Add<States::IInAppBadge>(std::make_shared<NoBadge>())
            .Add<Assets::SharedView<Tillora::LobbyView>>(lobbyViews)
            .Add<Assets::SharedView<Tillora::LevelView>>(levelViews);
    }

    // The messages of one logger category, in the order they were recorded. The log is not emptied
    // between steps, so a result covers the whole test so far, and an unchanged size means that
    // nothing new was logged.
    std::vector<std::string> Root(const std::string& category) const {
        std::vector<std::string> lines;
        for (const auto& entry : logs->Entries()) {
            if (entry.Category == category) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }

    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<BusyFlag> placements = std::make_shared<BusyFlag>();
    // The test keeps the same holders that it registers, so it can see a screen's view arrive and
    // leave. Being initialised at their declaration, they exist before the constructor body adds
    // them to the registry.
    std::shared_ptr<Assets::SharedView<Tillora::LobbyView>> lobbyViews =
        std::make_shared<Assets::SharedView<Tillora::LobbyView>>();
    std::shared_ptr<Assets::SharedView<Tillora::LevelView>> levelViews =
        std::make_shared<Assets::SharedView<Tillora::LevelView>>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
};

// Runs both screens through the same steps: idle, busy, idle, hidden, shown again and destroyed.
// The screens differ in their log category and in the name of their idle state.
TEST_F(LobbyStatesTest, EachScreenWaitsWhilePlacementActionsRunAndStopsWithItsObject) {
    struct Case {
        const char* screen;
        std::function<ScreenStatesHost*(Engine::GameObject*, std::shared_ptr<IServiceProvider>)> build;
        // Looks into the holder anew on each call and gives null when it is empty, so one function
        // serves both the check after building and the one after destruction.
        std::function<Engine::GameObject*()> badgeContainer;
        const char* category;
        const char* idle;
    };
    const Case cases[] = {
        {"Lobby",
         [](Engine::GameObject* parent, std::shared_ptr<IServiceProvider> root) {
             // A lambda rather than the function's address as for the level, because BuildLobby
             // also takes a third argument, left out here, and a function pointer carries no
             // default arguments.
             return ScreenStatesHost::BuildLobby(parent, root);
         },
         [this] { return lobbyViews->HasView() ? lobbyViews->View().InAppBadgeContainer() : nullptr; }, "LobbyRoot",
         "LobbyIdle"},
        {"Level", &ScreenStatesHost::BuildLevel,
         [this] { return levelViews->HasView() ? levelViews->View().InAppBadgeContainer() : nullptr; }, "LevelRoot",
         "LevelIdle"},
    };
    for (const Case& c : cases) {
        // The round before ends with the flag set; the expected messages start from idle, so it is
        // cleared before the next screen is built.
        placements->busy = false;
        Engine::GameObject* screen = Engine::GameObject::Create(c.screen);
        c.build(screen, services);
        // The screen's view is in the root's holder, with its badge container.
        EXPECT_NE(c.badgeContainer(), nullptr) << c.screen;
        // Lets the machine log its idle command before the flag changes; otherwise the first
        // expected message could be skipped.
        Frames(10);
        placements->busy = true;
        Frames(10);
        placements->busy = false;
        Frames(10);
        const std::string idle = std::string("GoTo(") + c.idle + ")";
        // Five messages: one from the start, two when the flag is set (idle replaced, waiting
        // current) and two when it is cleared (waiting removed, idle current again).
        EXPECT_THAT(Root(c.category),
                    ElementsAre("Current command: " + idle, "Replaced `" + idle + "` with `GoTo(WaitPlacementsIdle)`.",
                                "Current command: GoTo(WaitPlacementsIdle)", "Removed `GoTo(WaitPlacementsIdle)`.",
                                "Current command: " + idle))
            << c.screen;
        EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u) << c.screen;

        // Hidden with the screen, the machine stops; shown again, it starts anew.
        screen->SetActive(false);
        Frames(10);
        placements->busy = true;
        Frames(10);
        // The flag was set while the screen was hidden, and the count is still the five from
        // before: a stopped machine does not react to it.
        EXPECT_EQ(Root(c.category).size(), 5u) << c.screen;
        screen->SetActive(true);
        Frames(10);
        // The flag is still set, so the restarted machine ends up waiting. Only the last message
        // is compared, not the steps that lead to it.
        EXPECT_EQ(Root(c.category).back(), "Current command: GoTo(WaitPlacementsIdle)") << c.screen;

        // Gone with its screen, the view leaves the holder.
        Engine::Object::DestroyImmediate(screen);
        // No frame runs after DestroyImmediate, so the view has to leave the holder during the
        // destruction itself.
        EXPECT_EQ(c.badgeContainer(), nullptr) << c.screen;
    }
}

TEST_F(LobbyStatesTest, TheLobbysMachineAndItsBadgeStartOnTheFrameTheLobbyIsShown) {
    bool shown = false;
    Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
    // The answer is captured by reference, so changing the local between frames changes what the
    // host is told.
    ScreenStatesHost::BuildLobby(lobby, services, [&shown] { return shown; });
    Frames(10);
    EXPECT_TRUE(Root("LobbyRoot").empty()) << "behind the loading screen";
    EXPECT_FALSE(lobbyViews->HasView());
    shown = true;
    Frames(10);
    EXPECT_THAT(Root("LobbyRoot"), ElementsAre("Current command: GoTo(LobbyIdle)"));
    ASSERT_TRUE(lobbyViews->HasView());
    EXPECT_NE(lobbyViews->View().InAppBadgeContainer(), nullptr);
    // Once started it stays with the lobby, whatever the answer later.
    shown = false;
    Frames(10);
    // Still the single idle message: a stop and a new start would have logged a second one.
    EXPECT_EQ(Root("LobbyRoot").size(), 1u);
    EXPECT_TRUE(lobbyViews->HasView());
}

// A lobby with the farm UI controller and its opening screen (a panel group with a text).
class LobbyOpeningScreenTest : public Engine::Testing::EngineTest {
protected:
    // Builds the panel inactive, as it is before Cover, and wires the component's references
    // before any frame runs. The farm's answer reads the fixture's field live.
    LobbyOpeningScreenTest() {
        lobby = Engine::GameObject::Create("Lobby");
        ui = lobby->AddComponent<Tillora::VistaraUIController>();
        Engine::GameObject* opening = Engine::GameObject::Create("OpeningScreen", lobby);
        opening->SetActive(false);
        ui->openingImageCanvas.Reset(opening->AddComponent<Engine::UI::CanvasGroup>());
        ui->openingImageText.Reset(Engine::GameObject::Create("Text", opening)->AddComponent<Engine::UI::TextLabel>());
        screen = lobby->AddComponent<LobbyOpeningScreen>();
        screen->farmUi.Reset(ui);
        screen->farmPresented = [this] { return presented; };
    }
    // Reads the panel's own active flag, not that of its parents.
    bool Covering() const { return ui->openingImageCanvas->GetGameObject()->ActiveSelf(); }

    Engine::GameObject* lobby = nullptr;
    Tillora::VistaraUIController* ui = nullptr;
    LobbyOpeningScreen* screen = nullptr;
    bool presented = false;
};

TEST_F(LobbyOpeningScreenTest, TheOpeningScreenCoversTheLobbyUntilTheFirstFarmIsShownAndTakesTheStorysTextAway) {
    Frames(3);
    EXPECT_FALSE(Covering()) << "nothing covers the lobby before its start";
    screen->Cover();
    // Puts a text on the screen while it covers, so that the empty text after the drop proves it
    // was cleared.
    ui->SetFadeText("fade_out 1");
    Frames(10);
    EXPECT_TRUE(Covering()) << "the farm is still loading";
    presented = true;
    Frames(1);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(ui->openingImageText->Text(), "");
    EXPECT_TRUE(screen->Dropped());

    // A story's own cover later is the story's to lift.
    ui->openingImageCanvas->GetGameObject()->SetActive(true);
    // The farm still counts as presented here, so a screen that went on watching would lift this
    // cover too.
    Frames(5);
    EXPECT_TRUE(Covering());
}

TEST_F(LobbyOpeningScreenTest, DroppedByTheContentDownloadTheScreenIsNotWatchedAgain) {
    screen->Cover();
    Frames(2);
    ASSERT_TRUE(Covering());
    // Drops the panel through the UI controller, not through the component, which has to notice it
    // on the next frame.
    ui->DisableOpeningScreen();
    Frames(1);
    EXPECT_TRUE(screen->Dropped());
    screen->Cover();
    EXPECT_FALSE(Covering()) << "the screen covers the lobby once";
    ui->openingImageCanvas->GetGameObject()->SetActive(true);
    // Set only after the drop: a component still watching would now take the panel away.
    presented = true;
    Frames(5);
    EXPECT_TRUE(Covering()) << "the first farm's drop was the download's";
}

} // namespace
} // namespace Corvella::App::Testing
