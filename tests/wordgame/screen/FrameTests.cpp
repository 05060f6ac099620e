/*
 * Checks the pieces around the word game's board: the object pool, the frame with its level text
 * and backgrounds, the counters, the panels that share out the height, the flickering glow and the
 * sideways swipe. The tests build small object trees under a shared canvas, bind the components'
 * public references by hand, then step frames or send pointer events and read the result back from
 * the objects. Fakes for the level screen and the HUD record what they are asked to do. Order
 * matters in several set-ups: an object is kept inactive until its references and settings are in
 * place, because activating it starts its components' work.
 */
#include "ScreenTestSupport.h"

#include "player/state/PlayerTestSupport.h"

#include "platform/ui/RectMask.h"
#include "platform/ui/SafeArea.h"
#include "wordgame/screen/CoinController.h"
#include "wordgame/screen/ExtraWords.h"
#include "wordgame/screen/HorizontalSwipeDetector.h"
#include "wordgame/screen/ObjectPool.h"
#include "wordgame/screen/PanelSizeDependOfParent.h"
#include "wordgame/screen/SimpleImageAlphaFlickeringEffect.h"
#include "wordgame/screen/UIController.h"
#include "wordgame/screen/Utilities.h"
#include "wordgame/screen/WordGameAdjustView.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using ::testing::ElementsAre;
using Testing::ScreenTest;

// ObjectPool

class ObjectPoolTest : public ScreenTest {
protected:
    // The prefab gets an odd local position, so a copy that lost its placement would show, and is
    // switched off, so idle copies are expected to be inactive.
    ObjectPoolTest() {
        prefab = GameObject::Create("Item", canvasObject);
        prefab->GetTransform()->SetLocalPosition({7, 8, 0});
        prefab->SetActive(false);
        home = Lexiweave::ObjectPool::CreatePoolContainer(canvasObject->GetTransform(), "pool_container");
    }
    GameObject* prefab = nullptr;
    Engine::Transform* home = nullptr;
};

// Takes a pool through growth, reuse and emptying. Two copies are made up front; the third request
// finds both out and adds one, which then belongs to the pool like the others.
TEST_F(ObjectPoolTest, IdleObjectsAreReusedInOrderAndANewOneIsMadeOnlyWhenAllAreOut) {
    EXPECT_EQ(home->GetGameObject()->Name(), "pool_container");
    Lexiweave::ObjectPool pool(*prefab, 2, home);
    ASSERT_EQ(pool.InstantiatedObjects().size(), 2u);
    for (const auto& made : pool.InstantiatedObjects()) {
        EXPECT_FALSE(made->ActiveSelf());
        EXPECT_EQ(made->Parent(), home->GetGameObject());
        EXPECT_EQ(made->GetTransform()->LocalPosition(), (Engine::Vector3{7, 8, 0})) << "local placement kept";
    }
    GameObject* holder = GameObject::Create("Holder", canvasObject);
    // Given a parent, the pool hangs the object under it and switches it on; it must later find
    // its way back to the container.
    GameObject* a = pool.GetObject(holder->GetTransform());
    GameObject* b = pool.GetObject();
    EXPECT_EQ(a, pool.InstantiatedObjects()[0].Get());
    EXPECT_EQ(b, pool.InstantiatedObjects()[1].Get());
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), holder);
    GameObject* c = pool.GetObject();
    EXPECT_EQ(pool.InstantiatedObjects().size(), 3u);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);

    // Returning undoes both steps: the object goes inactive and back under the container. As b and
    // c are still out, a is the only idle one, so the next request has to yield it.
    pool.ReturnObjectToPool(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), home->GetGameObject());
    EXPECT_EQ(pool.GetObject(), a) << "the returned object is handed out again";
    // Null is accepted and ignored.
    pool.ReturnObjectToPool(nullptr);

    pool.ReturnAllObjectsToPool();
    for (const auto& made : pool.InstantiatedObjects()) {
        EXPECT_FALSE(made->ActiveSelf());
    }
    // The list is empty as soon as this returns, and the pool stays usable: the next request makes
    // one new object from the prefab, so the prefab must outlive the pool's objects.
    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.InstantiatedObjects().empty());
    Frame(0.01f);
    GameObject* fresh = pool.GetObject();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(pool.InstantiatedObjects().size(), 1u);
}

// The dead entry keeps its place in the list, as the survivor is still found at index 1 after the
// request. Both handing out and returning therefore have to step over entries whose object is
// gone.
TEST_F(ObjectPoolTest, AnObjectDestroyedFromOutsideIsSkipped) {
    Lexiweave::ObjectPool pool(*prefab, 2, home);
    Engine::Object::DestroyImmediate(pool.InstantiatedObjects()[0].Get());
    GameObject* got = pool.GetObject();
    EXPECT_EQ(got, pool.InstantiatedObjects()[1].Get());
    pool.ReturnAllObjectsToPool();
}

// The eases are cubic: at one half, in gives 0.5 * 0.5 * 0.5 = 0.125 and out gives 1 - 0.125 =
// 0.875. The canvas lookup climbs through the parents, from Inner by way of the prefab to the
// canvas object, and gives null for an object with no canvas above it or for no object at all.
TEST_F(ObjectPoolTest, TheEasesAndTheCanvasLookup) {
    EXPECT_FLOAT_EQ(Lexiweave::Utilities::EaseIn(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Lexiweave::Utilities::EaseOut(0.5f), 0.875f);
    GameObject* inner = GameObject::Create("Inner", prefab);
    EXPECT_EQ(Lexiweave::Utilities::GetCanvas(inner->GetTransform()), canvas);
    EXPECT_EQ(Lexiweave::Utilities::GetCanvas(GameObject::Create("Loose")->GetTransform()), nullptr);
    EXPECT_EQ(Lexiweave::Utilities::GetCanvas(nullptr), nullptr);
}

// UIController

class FakeLevelScreen final : public ILevelScreen {
public:
    // The arguments of one StartLevelAsync call.
    struct Start {
        LevelType type;
        std::int32_t level;
        bool costsLife;
        bool showHud;
    };
    std::optional<LevelText> level;
    bool canPlay = true;
    bool dailyChase = false;
    // With 56 won, the level started from the main screen is expected to be 57.
    std::int32_t lastLevelWon = 56;
    std::string background;
    std::string sagaBackground;
    std::vector<Start> starts;
    std::vector<LevelScreenPopup> popups;
    // Completed by the test, not by the fake, so a level start stays pending until a test decides
    // how it ends.
    TaskCompletionSource<> start;

    std::optional<LevelText> CurrentLevel() const override { return level; }
    bool CanPlay() override { return canPlay; }
    bool IsDailyChaseActive() const override { return dailyChase; }
    std::int32_t LastLevelWon() const override { return lastLevelWon; }
    Task<> StartLevelAsync(LevelType type, std::int32_t index, bool doesCostLife, bool showHud) override {
        // Recorded before the pending task is returned, so a test can check the call without
        // finishing the start.
        starts.push_back({type, index, doesCostLife, showHud});
        return start.Task();
    }
    void OpenPopup(const LevelScreenPopup& popup) override { popups.push_back(popup); }
    std::string WordGameBackground() const override { return background; }
    std::string SagaBackground() const override { return sagaBackground; }
    std::optional<Engine::Color> WordGameBackgroundColor() const override { return backgroundColor; }
    std::optional<Engine::Color> backgroundColor;
};

// A frame with its label, background image and default background bound. The label begins as
// "old", which tells a text left alone from one that was cleared.
class UIControllerTest : public ScreenTest {
protected:
    UIControllerTest() {
        GameObject* go = GameObject::Create("Frame", canvasObject);
        controller = go->AddComponent<UIController>();
        label = GameObject::Create("Level", go)->AddComponent<Engine::UI::TextLabel>("old");
        image = GameObject::Create("Background", go)->AddComponent<Engine::UI::Image>();
        controller->topBarLevelText.Reset(label);
        controller->backgroundImage.Reset(image);
        controller->defaultMainBg = "bg_default";
        controller->SetLevelScreen(screen);
    }
    std::shared_ptr<FakeLevelScreen> screen = std::make_shared<FakeLevelScreen>();
    UIController* controller = nullptr;
    Engine::UI::TextLabel* label = nullptr;
    Engine::UI::Image* image = nullptr;
};

// Starting a level is what switches the level text on: before the press the same update clears the
// label, and after it the label shows the number.
TEST_F(UIControllerTest, StartingTheNextLevelShowsItsTextAndStartsTheLevelAfterTheLastWonAtALifesCost) {
    screen->level = ILevelScreen::LevelText{57, 3, "B"};
    controller->UpdateLevelText();
    EXPECT_EQ(label->Text(), "") << "the level text is off until a level is started from the frame";
    EXPECT_TRUE(controller->OnMainScreenPlayClicked());
    EXPECT_EQ(label->Text(), "Level 57") << "the player sees the level's number, not its rules row";
    // The debug line only with the game's debug flag.
    controller->showDebugLevelText = true;
    controller->UpdateLevelText();
    // The debug line puts the three parts of LevelText in order: 57, 3 and "B".
    EXPECT_EQ(label->Text(), "L:57 D:3 DG:B");
    EXPECT_FLOAT_EQ(label->FontSize(), 36);
    ASSERT_EQ(screen->starts.size(), 1u);
    EXPECT_EQ(screen->starts[0].type, LevelType::Main);
    EXPECT_EQ(screen->starts[0].level, 57);
    EXPECT_TRUE(screen->starts[0].costsLife);
    EXPECT_FALSE(screen->starts[0].showHud);

    // The same press now starts the daily chase instead of the main level. The first start's task
    // is still pending, and that does not hold the second one back.
    screen->dailyChase = true;
    controller->OnMainScreenPlayClickedNext();
    EXPECT_EQ(screen->starts[1].type, LevelType::DailyChase);
    EXPECT_TRUE(screen->popups.empty());
}

// The press reports false and asks for no start at all; the popup takes its place. The popup ids
// are compared as numbers, which fixes their values as well as their names.
TEST_F(UIControllerTest, WithoutLivesThePlayButtonOpensTheOutOfLivesPopupInstead) {
    screen->canPlay = false;
    EXPECT_FALSE(controller->OnMainScreenPlayClicked());
    EXPECT_TRUE(screen->starts.empty());
    ASSERT_EQ(screen->popups.size(), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(screen->popups[0].id), 19);
    EXPECT_EQ(screen->popups[0].name, "out_of_lives");
    EXPECT_EQ(screen->popups[0].source, ScreenSource::Lobby);
    EXPECT_FALSE(screen->popups[0].isInapp);
    EXPECT_EQ(screen->popups[0].triggerPlace, "MainScreenPlayButton");

    controller->BackWithConfirmation();
    ASSERT_EQ(screen->popups.size(), 2u);
    EXPECT_EQ(static_cast<std::int32_t>(screen->popups[1].id), 38);
    EXPECT_EQ(screen->popups[1].name, "quit_level");
    EXPECT_EQ(screen->popups[1].triggerPlace, "UIController::BackWithConfirmation");
}

// The press has already returned true when the start fails, so the failure cannot reach the caller
// and has to end up in the log.
TEST_F(UIControllerTest, AFailedLevelStartIsLoggedAndTheTextWaitsForAPuzzle) {
    EXPECT_TRUE(controller->OnMainScreenPlayClicked());
    // With no current level the label is left as it is. That differs from a level whose text is
    // switched off, which clears it.
    EXPECT_EQ(label->Text(), "old") << "no puzzle game: the text stays";
    screen->start.SetException(
        std::make_exception_ptr(InvalidOperationException("StartLevelAsync is already running.")));
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "StartLevelAsync is already running."));
    screen->level = ILevelScreen::LevelText{12, 1, "A"};
    // Going to "lobby" changes nothing even though a level is now there; going to "game" brings
    // the text up to date.
    controller->OnSwitchingScreens("lobby");
    EXPECT_EQ(label->Text(), "old");
    controller->OnSwitchingScreens("game");
    EXPECT_EQ(label->Text(), "Level 12");
}

// The two backgrounds treat a missing name differently: the word game falls back to defaultMainBg,
// while the saga keeps whatever is showing.
TEST_F(UIControllerTest, BackgroundsFallBackToTheDefaultAndAnEmptySpriteChangesNothing) {
    controller->SetWordGameBackground();
    EXPECT_EQ(image->Sprite(), "bg_default");
    screen->background = "bg_autumn";
    controller->SetWordGameBackground();
    EXPECT_EQ(image->Sprite(), "bg_autumn");
    controller->SetSagaBackground();
    EXPECT_EQ(image->Sprite(), "bg_autumn");
    screen->sagaBackground = "bg_saga";
    controller->SetSagaBackground();
    EXPECT_EQ(image->Sprite(), "bg_saga");
    controller->SetBackground("");
    EXPECT_EQ(image->Sprite(), "bg_saga");
    // A background that stands in with a colour shows the colour, not a sprite.
    screen->backgroundColor = Engine::Color(0.5f, 0.7f, 0.3f, 1.0f);
    // The screen still names "bg_autumn" at this point, so the colour wins over a sprite name, and
    // the old sprite is cleared to let the colour show.
    controller->SetWordGameBackground();
    EXPECT_EQ(image->Sprite(), "");
    EXPECT_EQ(image->GetColor(), *screen->backgroundColor);
    // Neither giving it a level screen nor using it marks the frame as initialised; Init does.
    EXPECT_FALSE(controller->IsInited());
    controller->Init();
    EXPECT_TRUE(controller->IsInited());
}

// The slide runs from 300 to 0 in 1 s, and its start value is in place before any frame has run.
// Halfway through the time an ease-out has covered 0.875 of the way, so the bar stands at 300 -
// 262.5 = 37.5.
TEST_F(UIControllerTest, TheTopBarAnimationEasesOutFromItsFirstFrame) {
    Engine::UI::RectTransform* bar = Rect("Bar", nullptr, {0, 0}, {100, 100});
    Effects::UIAnimation& slide = Effects::UIAnimation::PositionY(*bar, 300, 0, 1);
    controller->PlayTopBarAnimation(slide);
    EXPECT_EQ(bar->AnchoredPosition().y, 300);
    Frame(0.5f);
    EXPECT_NEAR(bar->AnchoredPosition().y, 300 - 0.875f * 300, 1e-3f);
}

// Counters

class FakeHud final : public IVistaraUIController {
public:
    std::vector<bool> refreshes;
    void SetShovelsText(std::int64_t) override {}
    void UpdateShovelText(bool animate) override { refreshes.push_back(animate); }
};

TEST_F(ScreenTest, TheCountersShowExtraWordsAndRefreshShovelsOnlyForShovelChanges) {
    auto* extra = GameObject::Create("Extra", canvasObject)->AddComponent<ExtraWords>();
    // Called before a label is bound, so the counter must cope without one; the next call, with
    // the label in place, writes the number.
    extra->SetNumExtraWordsFound(3);
    extra->extraWordsText.Reset(GameObject::Create("Label", canvasObject)->AddComponent<Engine::UI::TextLabel>());
    extra->SetNumExtraWordsFound(4);
    EXPECT_EQ(extra->extraWordsText->Text(), "4");

    auto player = Tillora::Testing::MakeTestPlayer(clock);
    auto hud = std::make_shared<FakeHud>();
    auto* coins = GameObject::Create("Coins", canvasObject)->AddComponent<CoinController>();
    coins->SetPlayer(player);
    coins->SetHud(hud);
    Frame(0.01f);
    Tillora::Testing::SetBalance(*player, SkuId::Shovel, 5);
    // Kept as a baseline and not fixed at one, as the checks below ask only that coins, and
    // shovels after the counter has gone, add nothing to it.
    const std::size_t afterShovels = hud->refreshes.size();
    EXPECT_GE(afterShovels, 1u);
    Tillora::Testing::SetBalance(*player, SkuId::Coins, 100);
    EXPECT_EQ(hud->refreshes.size(), afterShovels);
    EXPECT_TRUE(std::all_of(hud->refreshes.begin(), hud->refreshes.end(), [](bool animate) { return animate; }));
    // The player and the HUD both outlive the component, so it has to stop listening when it is
    // destroyed; otherwise the next shovel change would still reach the HUD.
    Engine::Object::DestroyImmediate(coins->GetGameObject());
    Tillora::Testing::SetBalance(*player, SkuId::Shovel, 9);
    EXPECT_EQ(hud->refreshes.size(), afterShovels) << "no refresh after the counter is gone";
}

// Layout fitting

struct SplitCase {
    int screenWidth;
    int screenHeight;
    float wheelScale;
};

TEST_F(ScreenTest, TheBoardGetsTheAreaLeftByTheWheelAndTheWheelScalesByTheAspectRatio) {
    Engine::UI::RectTransform* area = Rect("Area", nullptr, {0, 0}, {900, 1400.6f});
    Engine::UI::RectTransform* grid = Rect("Grid", area->GetGameObject(), {0, 300}, {900, 10});
    Engine::UI::RectTransform* wheelArea = Rect("Wheel", area->GetGameObject(), {0, -400}, {900, 600});
    GameObject* go = GameObject::Create("Adjust", canvasObject);
    auto* adjust = go->AddComponent<WordGameAdjustView>();
    adjust->ParentRect.Reset(area);
    adjust->gridRect.Reset(grid);
    adjust->wheelRect.Reset(wheelArea);
    for (const SplitCase c : {SplitCase{1080, 1920, 0.95f}, SplitCase{1080, 1800, 0.75f}}) {
        SetScreen(c.screenWidth, c.screenHeight);
        adjust->SetSize();
        EXPECT_FLOAT_EQ(grid->Size().y, 675) << "1400 - (600 + 125)";
        EXPECT_FLOAT_EQ(grid->Size().x, 900);
        EXPECT_FLOAT_EQ(wheelArea->LocalScale().x, c.wheelScale) << c.screenHeight;
        EXPECT_FLOAT_EQ(wheelArea->Size().y, 600) << "the wheel's own height is not changed";
    }
}

TEST_F(ScreenTest, TheSplitFollowsTheSafeAreaAndTheWatchedRectangle) {
    GameObject* safe = Rect("Safe", nullptr, {0, 0}, {1000, 2000})->GetGameObject();
    // Kept off while the components are added and bound to each other, so that switching it on
    // further down starts them with their references in place.
    safe->SetActive(false);
    auto* area = safe->AddComponent<Engine::UI::SafeArea>();
    Engine::UI::RectTransform* content = Rect("Content", safe, {0, 0}, {1000, 1400});
    Engine::UI::RectTransform* grid = Rect("Grid", content->GetGameObject(), {0, 0}, {1000, 10});
    Engine::UI::RectTransform* wheelArea = Rect("Wheel", content->GetGameObject(), {0, 0}, {1000, 500});
    auto* adjust = safe->AddComponent<WordGameAdjustView>();
    adjust->safearea.Reset(area);
    adjust->ParentRect.Reset(content);
    adjust->gridRect.Reset(grid);
    adjust->wheelRect.Reset(wheelArea);
    content->GetGameObject()->AddComponent<PanelResizeByRect>()->panelSizeDependOfParent.Reset(adjust);
    safe->SetActive(true);
    // Nothing calls SetSize in this test. A new safe area has to trigger the split by itself,
    // leaving 1400 - (500 + 125) = 775 for the board.
    ui->SetSafeArea(Engine::Rect{0, 0, 1000, 1900});
    Frame(0.01f);
    EXPECT_FLOAT_EQ(grid->Size().y, 1400 - 625);
    // The resize component on the content reacts within the same call, with no frame in between,
    // and the board becomes 1200 - 625 = 575.
    content->SetSizeDelta({1000, 1200});
    EXPECT_FLOAT_EQ(grid->Size().y, 1200 - 625);
}

// The reference's height loses its fraction before the share is taken: 801.9 becomes 801, and a
// quarter of that is 200.25. The panel's width is not touched.
TEST_F(ScreenTest, APanelIsAShareOfAnotherRectanglesHeightWhenItsOwnSizeChanges) {
    Engine::UI::RectTransform* reference = Rect("Reference", nullptr, {0, 0}, {500, 801.9f});
    Engine::UI::RectTransform* panelRect = Rect("Panel", nullptr, {0, 0}, {300, 10});
    auto* share = panelRect->GetGameObject()->AddComponent<PanelSizeDependOfParent>();
    share->ParentRect.Reset(reference);
    share->percentOfSize = 0.25f;
    share->SetSize();
    EXPECT_FLOAT_EQ(panelRect->Size().y, 200.25f);
    EXPECT_FLOAT_EQ(panelRect->Size().x, 300);
    Engine::UI::RectTransform* watched = Rect("Watched", nullptr, {0, 0}, {100, 100});
    watched->GetGameObject()->AddComponent<CallPanelSizeChange>()->panelSizeDependOfParent.Reset(share);
    // A change of the reference alone is not noticed, so the panel keeps its old height until the
    // watched rectangle changes; then it becomes a quarter of 1000.
    reference->SetSizeDelta({500, 1000});
    EXPECT_FLOAT_EQ(panelRect->Size().y, 200.25f);
    watched->SetSizeDelta({100, 120});
    EXPECT_FLOAT_EQ(panelRect->Size().y, 250);
}

// Flicker

class FlickerTest : public ScreenTest {
protected:
    // Builds an image inside a masked holder and returns its effect with the object still off, so
    // a test can set delays and flags before activating it. The mask starts disabled and the alpha
    // at 0.5, which makes it visible whether the effect has touched them. A second call points
    // mask and image at the new objects.
    SimpleImageAlphaFlickeringEffect* Make(std::vector<Engine::Keyframe> keys) {
        GameObject* holder = Rect("Holder", nullptr, {0, 0}, {100, 100})->GetGameObject();
        mask = holder->AddComponent<Engine::UI::RectMask>();
        mask->SetEnabled(false);
        GameObject* go = Rect("Glow", holder, {0, 0}, {100, 100})->GetGameObject();
        go->SetActive(false);
        image = go->AddComponent<Engine::UI::Image>();
        image->SetAlpha(0.5f);
        auto* effect = go->AddComponent<SimpleImageAlphaFlickeringEffect>();
        effect->flickeringCurve = Engine::AnimationCurve(std::move(keys));
        return effect;
    }
    Engine::UI::RectMask* mask = nullptr;
    Engine::UI::Image* image = nullptr;
};

// Activation sets the alpha to 0 and turns the mask on at once, even though the pulse itself waits
// for the start delay.
TEST_F(FlickerTest, TheImagePulsesBetweenTheTwoKeysAndFadesOutBeforeTheMaskGoesOff) {
    SimpleImageAlphaFlickeringEffect* effect = Make({{0, 0.9f, 0, 0}, {1, 0.2f, 0, 0}});
    effect->SetStartDelay(0.2f);
    effect->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    EXPECT_TRUE(mask->Enabled());
    Frames(2, 0.1f); // the 0.2 s wait
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    // That is 0.3 s of the 0.33 s, so the alpha is near the first key's 0.9 but has not reached
    // it.
    Frames(3, 0.1f); // most of the 0.33 s fade to 0.9
    EXPECT_GT(image->Alpha(), 0.8f);
    EXPECT_LT(image->Alpha(), 0.9f);
    Frames(6, 0.1f); // then towards 0.2 over 1 s
    EXPECT_LT(image->Alpha(), 0.9f);
    EXPECT_GT(image->Alpha(), 0.2f);
    Frames(10, 0.1f);
    float low = 1;
    float high = 0;
    // These 30 frames cover 3 s, more than the 2.66 s that the 0.33 s fade and the 1 s leg take
    // out and back, so both ends of the pulse fall inside. The low end is 0, not the second key's
    // 0.2, because the way back runs through the first fade too.
    for (int i = 0; i < 30; ++i) {
        Frame(0.1f);
        low = std::min(low, image->Alpha());
        high = std::max(high, image->Alpha());
    }
    // Forward to 0.9 and 0.2, then the same way back to where it started, without end.
    EXPECT_NEAR(low, 0, 0.05f);
    EXPECT_NEAR(high, 0.9f, 0.05f);

    // Despite the name, the alpha is still above 0 after 0.2 s and reaches it within 0.5 s. The
    // mask stays on until then, so the image is not left unmasked while it can still be seen.
    effect->StopFlickeringImmediate();
    EXPECT_TRUE(mask->Enabled());
    Frames(2, 0.1f);
    EXPECT_GT(image->Alpha(), 0);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    EXPECT_FALSE(mask->Enabled());
}

// A pulse needs two keys to run between. With one, activation must change neither the alpha nor
// the mask.
TEST_F(FlickerTest, ACurveWithOneKeyLeavesTheImageAloneAndAnEffectOffAtWakeWaitsToBePlayed) {
    SimpleImageAlphaFlickeringEffect* one = Make({{0, 0.9f, 0, 0}});
    one->GetGameObject()->SetActive(true);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
    EXPECT_FALSE(mask->Enabled());

    SimpleImageAlphaFlickeringEffect* idle = Make({{0, 1, 0, 0}, {1, 0, 0, 0}});
    // Set while the object is still off, as the flag is read when it wakes. The effect then
    // disables itself and leaves the alpha alone until PlayFlickering starts the sequence.
    idle->playOnAwake = false;
    idle->GetGameObject()->SetActive(true);
    EXPECT_FALSE(idle->Enabled());
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
    idle->PlayFlickering();
    EXPECT_TRUE(idle->FlickerSequence().IsActive());
    idle->SetFlickSpeed(3);
    EXPECT_FLOAT_EQ(idle->FlickSpeed(), 3);
}

// Swipes

struct SwipeCase {
    Vector2 to;
    int left;
    int right;
};

// The sideways distance must be greater than the vertical one. From (500, 1000), lifting at (700,
// 1050) moves 200 across and 50 up, a right swipe; (600, 1100) moves 100 both ways, and the tie
// counts as neither left nor right.
TEST_F(ScreenTest, ASwipeIsLeftOrRightOnlyWhenItRunsMoreSidewaysThanUpOrDown) {
    GameObject* go = Rect("Swipe", nullptr, {0, 0}, {1000, 2000})->GetGameObject();
    go->AddComponent<Engine::UI::Image>();
    auto* detector = go->AddComponent<HorizontalSwipeDetector>();
    int left = 0;
    int right = 0;
    auto l = detector->SwipedLeft().Subscribe([&](HorizontalSwipeDetector* sender, const auto&) {
        EXPECT_EQ(sender, detector);
        ++left;
    });
    auto r = detector->SwipedRight().Subscribe([&](HorizontalSwipeDetector*, const auto&) { ++right; });
    const Vector2 from{500, 1000};
    for (const SwipeCase c : {SwipeCase{{700, 1050}, 0, 1}, SwipeCase{{300, 980}, 1, 0}, SwipeCase{{550, 1300}, 0, 0},
                              SwipeCase{{500, 700}, 0, 0}, SwipeCase{{600, 1100}, 0, 0}}) {
        // Both counts start again for each case, so an event raised in the wrong direction shows
        // up against an expected 0.
        left = right = 0;
        ui->Events().PointerDown(0, from);
        // One move halfway along the line, so the detector sees a press, a drag and a release
        // rather than a jump.
        ui->Events().PointerMove(0, Vector2::Lerp(from, c.to, 0.5f));
        ui->Events().PointerUp(0, c.to);
        EXPECT_EQ(left, c.left) << c.to.x << "," << c.to.y;
        EXPECT_EQ(right, c.right) << c.to.x << "," << c.to.y;
    }
    // No movement at all is a tie as well, and it falls to Down, so a plain tap does not count as
    // a sideways swipe.
    EXPECT_EQ(HorizontalSwipeDetector::GetDirection({0, 0}), HorizontalSwipeDetector::Direction::Down);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
