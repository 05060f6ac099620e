/*
 * Drives the location reward popup through the popup manager on simulated time, from the opening
 * chest to the items' exit flights and the close. The fixture loads the shipped layout and hands
 * the popup services that read the fixture's own fields, so a test can change the location before
 * it opens the popup. Open shows the popup with a reward, RunUntil advances the frames, and the
 * tests then read the pool items, the counters, the journal of closes and the recorded mode
 * switches. Further tests cover input blocked under the popup, a drawn frame and layouts that must
 * be refused.
 */
#include "tasks/choices/LocationRewardLayouts.h"
#include "tasks/choices/LocationRewardPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Debug.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/UIRenderer.h"
#include "platform/window/WindowTestSupport.h"
#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/items/sku/SkuItemLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Popups::PopupID;

// Reports one fixed mode and only records requests to switch, so a request never changes what
// CurrentGameMode answers.
class RecordingGameManager final : public IGameManager {
public:
    GameMode CurrentGameMode() const override { return GameMode::Vistara; }
    bool IsDailyChaseActive() const override { return false; }
    // Writes the mode's number followed by the flags that are set: mode 1 with only runInApps
    // becomes "1 in-apps". An exact comparison therefore also proves that the other three flags
    // were off.
    void SwitchGameMode(GameMode mode, const GameModeSwitch& flags) override {
        switches.push_back(std::to_string(static_cast<int>(mode)) + (flags.force ? " forced" : "") +
                           (flags.runInApps ? " in-apps" : "") + (flags.isDailyChase ? " chase" : "") +
                           (flags.isSaga ? " saga" : ""));
    }
    std::vector<std::string> switches;
};

// The game's location reward layout through the popup manager, with the HUD's counters on the canvas, a
// player whose balances are those after the grant, and a farm at the location "Farmhouse".
class LocationRewardPopupTest : public Popups::Testing::PopupTest {
protected:
    LocationRewardPopupTest() {
        Testing::AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        SkuItemLayouts::Register(*loader, nullptr);
        RewardItemLayouts::Register(*loader);
        LocationRewardLayouts::Register(*loader, [this] { return Services(); });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(PopupID::location_reward_popup, "location_reward_popup.json");
        hudCoins = Part("HudCoins", {-300, 900});
        hudStars = Part("HudStars", {300, 900});
    }

    // The lambdas read the fixture's fields when they are called, not when they are made. That is
    // why the HUD parts may be created after the layouts are registered, while the game manager
    // pointer is copied at once.
    LocationRewardPopupServices Services() {
        LocationRewardPopupServices s;
        s.gameManager = game;
        // The optional always holds a value. A test that clears the location passes an empty name,
        // not nullopt.
        s.currentLocationName = [this] { return std::optional<std::string>(location); };
        // The map's operator[] adds a missing SKU with 0, so the hammer, which has no entry, reads
        // as a balance of 0.
        s.balance = [this](SkuId sku) { return balances[sku]; };
        s.coinsPanel = [this] { return hudCoins->GetTransform(); };
        s.starsPanel = [this] { return hudStars->GetTransform(); };
        return s;
    }
    GameObject* Part(const std::string& name, Engine::Vector2 position) {
        GameObject* go = GameObject::Create(name, canvasObject);
        go->AddComponent<Engine::UI::RectTransform>()->SetAnchoredPosition(position);
        return go;
    }
    // Shovels are added first and coins last, the reverse of the order by SKU id. An exit order
    // that followed insertion would therefore fail the stagger test.
    static std::shared_ptr<const SkuBundle> Reward() {
        auto bundle = std::make_shared<SkuBundle>();
        SkusExtensions::Add(*bundle, SkuId::Shovel, 3);
        SkusExtensions::Add(*bundle, SkuId::Hammer, 1);
        SkusExtensions::Add(*bundle, SkuId::Coins, 500);
        return bundle;
    }
    LocationRewardPopup* Open(std::shared_ptr<const SkuBundle> reward = Reward()) {
        EXPECT_TRUE(manager->Show(PopupID::location_reward_popup,
                                  std::make_shared<LocationRewardPopupInData>(nullptr, std::move(reward), "Farmhouse"),
                                  Closed()));
        // A single 1 ms frame lets the popup come up while hardly shifting the times measured from
        // here on.
        Frame(0.001f);
        auto* popup = dynamic_cast<LocationRewardPopup*>(manager->GetPopupByIdIfLoaded(PopupID::location_reward_popup));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Frames of 10 ms until `done` holds or `seconds` have passed; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // With a condition that never holds this is a plain wait, and several tests use it so.
        const double end = Now() + seconds;
        while (Now() < end) {
            if (done()) {
                return true;
            }
            Frame(0.01f);
        }
        // The last frame can carry the clock past the end and fulfil the condition at the same
        // time, so it is asked once more.
        return done();
    }
    // rfind with position 0 is a test for a prefix, so whatever follows the cancelled flag in the
    // line is ignored. The whole journal is searched, so a test that looks for a later close has
    // to call TakeJournal first.
    bool Closed_() const {
        return std::any_of(journal.begin(), journal.end(),
                           [](const std::string& line) { return line.rfind("closed(cancelled=1", 0) == 0; });
    }
    // "none" stands for an item that has not been given an exit target yet.
    static std::string Where(const LocationRewardFlyItem& item) {
        const Engine::Transform* target = item.FXOut->Target();
        return target ? target->GetGameObject()->Name() : "none";
    }

    std::shared_ptr<RecordingGameManager> game = std::make_shared<RecordingGameManager>();
    std::string location = "Farmhouse";
    std::map<SkuId, std::int64_t> balances = {{SkuId::Coins, 1500}, {SkuId::Shovel, 30}};
    GameObject* hudCoins = nullptr;
    GameObject* hudStars = nullptr;
};

// Coins, shovels and a booster: in to the grid together, out 2 s later to the coins panel, the stars panel and
// the general exit, staggered by 0.16 s in the order they came back (the bundle's SKU-id order: coins 1, the
// hammer 6, shovels 14), and the popup closes 0.16 x 3 + 1 = 1.48 s after the exit flights begin.
TEST_F(LocationRewardPopupTest, ThreeItemsLeaveStaggeredAndThePopupClosesAfterTheirFlights) {
    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->PoolItems().size(), 3u);
    const double shownAt = Now();
    // all_of holds for an empty pool, so the size check above is what keeps this from passing at
    // once.
    const auto flying = [popup] {
        return std::all_of(popup->PoolItems().begin(), popup->PoolItems().end(),
                           [](const auto& item) { return item->GetGameObject()->ActiveSelf(); });
    };
    // The chest opens ("in" 0.5 s, then 35 frames at 60 per second) before the items fly in.
    ASSERT_TRUE(RunUntil(flying, 2.0));
    EXPECT_NEAR(Now() - shownAt, 0.5 + 35.0 / 60.0, 0.03);
    ASSERT_EQ(popup->Positions().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->PoolItems()[i]->GetGameObject()->Parent(), popup->Positions()[i]->GetGameObject());
    }
    const std::vector<std::string> lines = popup->PresentText();
    EXPECT_EQ(lines.front(), "Farmhouse");
    EXPECT_EQ(lines.back(), "[Collect]");

    // One target is enough to stop the wait, but all delays are read straight after it with no
    // frame between. The popup thus has to set every item's exit in the same frame, or Where would
    // give "none".
    const auto leaving = [popup] {
        return std::any_of(popup->PoolItems().begin(), popup->PoolItems().end(),
                           [](const auto& item) { return item->FXOut->Target() != nullptr; });
    };
    const double inAt = Now();
    ASSERT_TRUE(RunUntil(leaving, 4.0));
    // 0.5 s in flight, the 2 s show time, the "out" clip (20 frames at 60 per second).
    EXPECT_NEAR(Now() - inAt, 2.0 + 20.0 / 60.0, 0.03);
    const double outAt = Now();
    std::vector<std::string> order;
    for (const auto& item : popup->PoolItems()) {
        // Delays become whole hundredths of a second. Adding 0.5 before the cast rounds, so a
        // float just under 0.16 still gives 16 and not 15.
        order.push_back(Where(*item) + "@" + std::to_string(static_cast<int>(item->FXOut->Delay() * 100 + 0.5)));
    }
    // Sorts by the number after "@" because the pool's order need not be the exit order. A plain
    // text sort would put "Exit@16" before "HudCoins@0".
    std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(a.find('@') + 1)) < std::stoi(b.substr(b.find('@') + 1));
    });
    EXPECT_EQ(order, (std::vector<std::string>{"HudCoins@0", "Exit@16", "HudStars@32"}));

    ASSERT_TRUE(RunUntil([this] { return Closed_(); }, 3.0));
    EXPECT_NEAR(Now() - outAt, 1.48, 0.03);
}

TEST_F(LocationRewardPopupTest, TheCountersCountUpFromTheBalanceBeforeTheGrant) {
    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Effects::UITextCounterEffect& coins = *popup->_coinsCounter;
    Effects::UITextCounterEffect& shovels = *popup->_shovelsCounter;
    // The balances already include the reward, so the start values are found by subtraction: 1500
    // - 500 = 1000 coins and 30 - 3 = 27 shovels.
    ASSERT_TRUE(RunUntil([&coins] { return coins.IsCounting(); }, 3.0));
    EXPECT_EQ(coins.oldValue, 1000);
    EXPECT_FLOAT_EQ(coins.addValue, 500.0f);
    EXPECT_EQ(shovels.oldValue, 27);
    EXPECT_FLOAT_EQ(shovels.addValue, 3.0f);
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(coins.labelText->Text(), "1500");
    EXPECT_EQ(shovels.labelText->Text(), "30");
}

TEST_F(LocationRewardPopupTest, CollectDuringTheAnimationAsksForTheFarmAndHidesAtOnce) {
    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    int collected = 0;
    auto subscription = popup->Collected().Subscribe([&collected] { ++collected; });
    // The items start flying in about 1.08 s after opening and leave about 2.33 s later, so at 1.3
    // s the press falls in the middle of the sequence.
    RunUntil([] { return false; }, 1.3);
    TakeJournal();
    popup->_collectButton->Press();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(game->switches, std::vector<std::string>{"1 in-apps"});
    // No frame has run since the press, so the close has to happen inside the button's own
    // handler.
    EXPECT_TRUE(Closed_());
    // The sequence stops with the popup: no exit flights, no second close (the manager may release the popup).
    const std::vector<Engine::ObjectPtr<LocationRewardFlyItem>> items = popup->PoolItems();
    TakeJournal();
    // Left running, the exit flights would begin about 2.1 s from here and the close would follow
    // 1.48 s later, about 3.6 s in all. Four seconds is long enough to expose either.
    RunUntil([] { return false; }, 4.0);
    EXPECT_FALSE(Closed_());
    for (const auto& item : items) {
        // An item may have been destroyed together with the popup, so its pointer is tested before
        // use.
        if (item) {
            EXPECT_EQ(item->FXOut->Target(), nullptr);
        }
    }
}

// The popup covers the whole screen: a button of the screen under it (the lobby's play button) cannot be pressed
// while it is open, by a tap or by a typed line, and can once it has closed.
TEST_F(LocationRewardPopupTest, AButtonUnderTheOpenPopupCannotBePressedUntilItHasClosed) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    GameObject* play = Part("PlayButton", {0, -700});
    play->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({520, 170});
    play->AddComponent<Engine::UI::Image>();
    int presses = 0;
    play->AddComponent<Engine::UI::Button>()->OnClick().AddListener([&presses] { ++presses; });
    GameObject* label = GameObject::Create("Label", play);
    label->AddComponent<Engine::UI::RectTransform>()->Stretch();
    // The label stretches over the whole button, so it is taken out of hit testing and the
    // button's image receives the hit.
    label->AddComponent<Engine::UI::TextLabel>("Level 5")->SetRaycastTarget(false);

    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    RunUntil([] { return false; }, 0.5);
    // The typed line must be turned down and the reason written to the output, with the click
    // listener not run.
    EXPECT_FALSE(frontEnd.Execute("Level 5"));
    EXPECT_NE(out.str().find("] Level 5 is covered\n"), std::string::npos) << out.str();
    EXPECT_EQ(presses, 0);

    // Nobody presses Collect here. The popup closes by itself after about 4.9 s: 1.08 until the
    // items fly in, 2.33 until they leave and 1.48 for the exit.
    ASSERT_TRUE(RunUntil([this] { return Closed_(); }, 8.0));
    Frame(0.5f);
    EXPECT_TRUE(frontEnd.Execute("Level 5")) << out.str();
    EXPECT_EQ(presses, 1);
}

TEST_F(LocationRewardPopupTest, WithoutACurrentLocationNothingFliesUntilCollect) {
    location.clear();
    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Five seconds is longer than the whole normal run of about 4.9 s, so a sequence that had
    // started would have closed the popup by now.
    RunUntil([] { return false; }, 5.0);
    EXPECT_FALSE(Closed_());
    for (const auto& item : popup->PoolItems()) {
        EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    }
    popup->_collectButton->Press();
    EXPECT_TRUE(Closed_());
}

TEST_F(LocationRewardPopupTest, WithoutInDataTheCollectButtonStillClosesIt) {
    // Null in-data gives the popup no reward to build items from, so the pool stays empty and the
    // popup waits for the button.
    ASSERT_TRUE(manager->Show(PopupID::location_reward_popup, nullptr, Closed()));
    Frame(0.001f);
    auto* popup = dynamic_cast<LocationRewardPopup*>(manager->GetPopupByIdIfLoaded(PopupID::location_reward_popup));
    ASSERT_NE(popup, nullptr);
    RunUntil([] { return false; }, 4.0);
    EXPECT_TRUE(popup->PoolItems().empty());
    EXPECT_FALSE(Closed_());
    popup->_collectButton->Press();
    EXPECT_TRUE(Closed_());
}

TEST_F(LocationRewardPopupTest, EveryShowingFliesANewPoolAndRemovesTheOldOne) {
    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Items start under the pool root and are moved to the grid when they fly in, so both places
    // are counted. Passing true includes the inactive ones.
    const auto flyItems = [popup] {
        return popup->_skusPoolRoot->GetGameObject()->GetComponentsInChildren<LocationRewardFlyItem>(true).size() +
               popup->_layout->GetGameObject()->GetComponentsInChildren<LocationRewardFlyItem>(true).size();
    };
    RunUntil([] { return false; }, 1.3);
    EXPECT_EQ(flyItems(), 3u);
    popup->InitSkusPool(2);
    // The three old items already sit on the grid by now. A pool that cleared only its own root
    // would leave them there and give 5.
    EXPECT_EQ(flyItems(), 2u);
    EXPECT_EQ(popup->PooledItems(), 2u);
}

// The popup drawn on a 540 x 960 software surface under a canvas of the game's reference size, and read by the
// text front end, while its items sit on the grid.
TEST_F(LocationRewardPopupTest, ThePopupIsDrawnWithItsItemsOnTheGridAndReadsAsText) {
    // The 540 x 960 screen is half the reference size on both axes, so the canvas scales by 0.5
    // and keeps its proportions.
    canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    SetScreen(540, 960);
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    LocationRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // At 2 s the items have landed, about 1.6 s after opening, and will not leave until about 3.4
    // s.
    RunUntil([] { return false; }, 2.0);
    const std::string screen = frontEnd.Read().Text();
    // The location, the items as labels on the grid, the counters counting up and the button.
    for (const char* text : {"Farmhouse", "Coins x500", "Hammer x1", "Shovel x3", "Coins 1", "Shovels ", "[Collect]"}) {
        // The counters may still be moving, so their texts are matched only in part. "Coins 1"
        // fits every value from 1000 to 1500.
        EXPECT_NE(screen.find(text), std::string::npos) << text << " in\n" << screen;
    }

    Engine::Window::SdlLibraries libraries;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys the UIRenderer before the SDL renderer it draws with is
        // destroyed. The surface goes last because the software renderer draws into it.
        Engine::Window::UIRendererOptions options;
        options.resources = folder.Path() / "shipped";
        // Mid grey is about 128 per channel. The corner is expected near 38, roughly 0.3 of that,
        // so the test fails if the dim is not drawn.
        options.background = {0.5f, 0.5f, 0.5f, 1};
        Engine::Window::UIRenderer renderer(sdl, options);
        renderer.RenderFrame(*ui);
        using Engine::Window::Testing::Near;
        using Engine::Window::Testing::PixelOf;
        // The dim over the grey background at a corner, and the green collect button under the grid.
        EXPECT_TRUE(Near(PixelOf(surface, 5, 955), {38, 38, 38}, 12)) << PixelOf(surface, 5, 955);
        // Surface rows count from the top, so 960 - 1 - 200 = 759 is the row 200 pixels above the
        // bottom one.
        const auto button = PixelOf(surface, 200, 960 - 1 - 200);
        EXPECT_GT(button.g, button.r + 40) << button;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(LocationRewardPopupTest, ALayoutWithBadTimingsIsRefused) {
    // A loader of its own keeps these broken layouts away from the fixture's manager.
    Engine::UI::UILayoutLoader loader;
    LocationRewardLayouts::Register(loader);
    Popups::PopupLayouts::RegisterFrameworkPopups(loader);
    // Each entry breaks one thing: clips that are not a list, a clip without a name, a frame rate
    // of 0, frame counts that are negative or huge, a negative show time and an enormous delay
    // step.
    const std::string bad[] = {
        R"("clips": {"name": "in"})",
        R"("clips": [{"frames": 30}])",
        R"("clips": [{"name": "in", "frames": 30, "frameRate": 0}])",
        R"("clips": [{"name": "in", "frames": -1}])",
        R"("clips": [{"name": "in", "frames": 1e30}])",
        R"("rewardShowTime": -2)",
        R"("outFlyDelayIncrement": 1e9)",
    };
    for (const std::string& members : bad) {
        SCOPED_TRACE(members);
        // The members are spliced into an otherwise plain component, and the exception has to come
        // while the template is built, before any popup is shown.
        const auto layout = nlohmann::json::parse(
            R"({"name": "Popup", "components": [{"type": "LocationRewardPopup", )" + members + "}]}");
        EXPECT_THROW(loader.BuildTemplate(layout), InvalidDataException);
    }
}

} // namespace
} // namespace Corvella::Tillora
