/*
 * Exercises screen navigation, swipe transitions, button sounds, object pooling and a few hashing,
 * easing and canvas helpers. The screen tests build a ScreenManager under the fixture's canvas and
 * write its back stack and current screen directly, so a navigation call starts from a known
 * state. The pool tests make one template, one hidden container and one target row per test, then
 * move objects between container and row. Helpers that need no scene are tested without a fixture,
 * while the canvas lookup borrows the screen fixture for its canvas.
 */
#include "PopupTestSupport.h"

#include "ui/popups/framework/ButtonSound.h"
#include "ui/popups/framework/ObjectPool.h"
#include "ui/popups/framework/ScreenManager.h"
#include "ui/popups/framework/Utilities.h"

#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace Corvella::Larkspire {
namespace {

using Engine::LogType;
using Popups::PopupID;
using Popups::Testing::JournalPopup;

class ScreenManagerTest : public Popups::Testing::PopupTest {
protected:
    ScreenManagerTest() {
        screens = Engine::GameObject::Create("Screens", canvasObject)->AddComponent<ScreenManager>();
        // Init runs while the screen list is still empty. Tests add their screens afterwards
        // through AddScreen.
        screens->Init();
    }
    // Builds a stretched screen and appends it to the manager's list, which is where GetScreenById
    // can find it. It neither makes the screen current nor rejects a repeated id: the swipe test
    // adds four screens called "swipe".
    Screen* AddScreen(const std::string& id) {
        Engine::GameObject* go = Engine::GameObject::Create("Screen_" + id, canvasObject);
        go->AddComponent<Engine::UI::RectTransform>()->Stretch();
        auto* screen = go->AddComponent<Screen>();
        screen->id = id;
        screens->screens.emplace_back(screen);
        return screen;
    }
    ScreenManager* screens = nullptr;
};

TEST_F(ScreenManagerTest, BackToAnIdOnTheStackDropsEverythingAboveItAndTheIdItself) {
    // The end of the vector is the top of the stack. Going back to "game" drops "settings",
    // "store" and "game" itself, which leaves only "main".
    screens->backStack = {"main", "game", "store", "settings"};
    screens->BackTo("game");
    EXPECT_EQ(screens->backStack, std::vector<std::string>{"main"});
}

TEST_F(ScreenManagerTest, BackToAnIdNotOnTheStackGoesHomeWhichClosesTheTopPopupWhenAllowed) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    // Going home may close a popup only with its permission, so the test grants it before showing
    // the popup.
    popup->canAndroidBackClosePopup = true;
    ASSERT_TRUE(manager->Show(PopupID::settings));
    screens->backStack = {"main", "game"};
    screens->BackTo("store");
    EXPECT_TRUE(screens->backStack.empty());
    EXPECT_FALSE(popup->IsShowing());
    // No screen was made current in this test, so the id has to be empty and must not default to
    // the game screen's id.
    EXPECT_TRUE(screens->CurrentScreenId().empty());
    EXPECT_NE(screens->CurrentScreenId(), ScreenManager::ScreenIDGame);
}

TEST_F(ScreenManagerTest, HomeOnTheHomeScreenKeepsTheBackStack) {
    // With "main" current, Home leaves the stack {"game"} as it is. The same call with "game"
    // current further down empties it, so the outcome depends on the current screen alone.
    screens->currentScreen.Reset(AddScreen("main"));
    screens->backStack = {"game"};
    screens->Home();
    EXPECT_EQ(screens->backStack, std::vector<std::string>{"game"});
    screens->currentScreen.Reset(AddScreen("game"));
    screens->Home();
    EXPECT_TRUE(screens->backStack.empty());
}

TEST_F(ScreenManagerTest, AnEmptyBackStackAndAnUnknownScreenOnlyLog) {
    screens->Back();
    EXPECT_TRUE(
        log->Contains(LogType::Warning, "[ScreenController] There is no screen on the back stack to go back to."));
    Screen* game = AddScreen("game");
    EXPECT_EQ(screens->GetScreenById("game"), game);
    // An unknown id gives a null pointer and an error in the log, not an exception, so a caller
    // has to check the result.
    EXPECT_EQ(screens->GetScreenById("store"), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Error, "[ScreenTransitionController] No Screen exists with the id store"));
}

TEST_F(ScreenManagerTest, ClearPrefsDeletesThePreferencesAndTheSaveFile) {
    // The key has to exist first, otherwise HasKey would be false even if ClearPrefs did nothing.
    Engine::PlayerPrefs::SetInt("isSoundEnabled", -1);
    screens->ClearPrefs();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("isSoundEnabled"));
    EXPECT_EQ(saves->deletes, 1);
}

TEST_F(ScreenManagerTest, ASwipeRunsFromItsSideToItsEndAndAHidingOneEndsInvisible) {
    // A showing swipe ends at 0 and a hiding one starts there. The back flag mirrors the
    // direction: a screen shown by going back enters from -1000, and one hidden by going back
    // leaves to 1000.
    const struct {
        bool show;
        bool back;
        float from;
        float to;
    } cases[] = {{true, true, -1000, 0}, {true, false, 1000, 0}, {false, true, 0, 1000}, {false, false, 0, -1000}};
    for (const auto& c : cases) {
        Screen* screen = AddScreen("swipe");
        // Every case starts visible, so the zero alpha and the released raycasts after a hiding
        // swipe are the work of the swipe.
        screen->SetVisibility(true);
        screen->StartSwipeAnimation(TransitionInfo{}, c.show, c.back, 0.5f);
        // The start position is checked before a frame has run, so StartSwipeAnimation must place
        // the screen itself. Otherwise it could flash at its old position.
        EXPECT_FLOAT_EQ(screen->RectT()->AnchoredPosition().x, c.from) << c.show << c.back;
        // 0.6 s outlasts the 0.5 s swipe, so the end values are read after it has finished.
        Run(0.6);
        EXPECT_FLOAT_EQ(screen->RectT()->AnchoredPosition().x, c.to) << c.show << c.back;
        EXPECT_FLOAT_EQ(screen->CG()->Alpha(), c.show ? 1.0f : 0.0f);
        EXPECT_EQ(screen->CG()->BlocksRaycasts(), c.show);
    }
}

TEST_F(ScreenManagerTest, AButtonSoundPlaysOnEveryClickUntilItIsGone) {
    Engine::GameObject* go = Engine::GameObject::Create("Button", canvasObject);
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* sound = go->AddComponent<ButtonSound>();
    sound->soundId = Audio::AudioIndex::tab_switch;
    button->Press();
    button->Press();
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::tab_switch), 2);
    // Immediate destruction lets the next press check the listener's removal. The count stays at 2
    // and the button is left with no listeners, so the component has to unsubscribe when it goes.
    Engine::Object::DestroyImmediate(sound);
    button->Press();
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::tab_switch), 2);
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

class ObjectPoolTest : public Popups::Testing::PopupTest {
protected:
    ObjectPoolTest() {
        prefab = Engine::GameObject::CreateTemplate("Cell");
        prefab->AddComponent<Engine::UI::RectTransform>();
        // The container comes back inactive, so whatever is parented to it is inactive in the
        // hierarchy too, whatever its own active flag says.
        poolContainer = ObjectPool::CreatePoolContainer(*canvasObject->GetTransform(), "pool_container");
        target = Engine::GameObject::Create("Row", canvasObject)->GetTransform();
    }
    Engine::GameObject* prefab = nullptr;
    Engine::Transform* poolContainer = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(ObjectPoolTest, StartsWithItsHiddenObjectsAndGrowsWhenAllAreOut) {
    EXPECT_FALSE(poolContainer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(poolContainer->GetGameObject()->Name(), "pool_container");
    ObjectPool pool(*prefab, 3, *poolContainer, PoolBehaviour::GameObject);
    ASSERT_EQ(pool.Objects().size(), 3u);
    for (const auto& object : pool.Objects()) {
        EXPECT_TRUE(object->isInPool);
        EXPECT_FALSE(object->GetGameObject()->ActiveSelf());
        EXPECT_EQ(object->pool, &pool);
    }
    // Starts as true so that the false below proves GetObject wrote to it.
    bool created = true;
    Engine::GameObject* first = pool.GetObject(target, created);
    EXPECT_FALSE(created);
    EXPECT_EQ(first, pool.Objects()[0]->GetGameObject()) << "the first pooled object in creation order";
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Parent(), target->GetGameObject());
    pool.GetObject(target);
    pool.GetObject(target);
    // All three initial objects are out, so this request creates a fourth. The new object joins
    // the pool's own list, which grows from 3 to 4.
    Engine::GameObject* fourth = pool.GetObject(target, created);
    EXPECT_TRUE(created);
    EXPECT_EQ(pool.Objects().size(), 4u);

    // The fourth object is now the only one with isInPool set, so the next request must hand it
    // out again and not create a fifth.
    pool.ReturnObjectToPool(fourth->GetComponent<PoolObject>());
    EXPECT_FALSE(fourth->ActiveSelf());
    EXPECT_EQ(fourth->Parent(), poolContainer->GetGameObject());
    EXPECT_EQ(pool.GetObject(target), fourth) << "the only pooled one";
}

TEST_F(ObjectPoolTest, TheOpacityKindHidesWithoutDeactivatingAndReturnAllSkipsDestroyedObjects) {
    ObjectPool pool(*prefab, 2, *poolContainer, PoolBehaviour::CanvasGroup);
    Engine::GameObject* a = pool.GetObject(target);
    Engine::GameObject* b = pool.GetObject(target);
    // The template has only a RectTransform, so the group found here was added by the pool for
    // this behaviour.
    auto* group = a->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    // The object is destroyed while it is out of the pool. ReturnAllObjectsToPool has to pass over
    // it and still return the other one.
    Engine::Object::DestroyImmediate(b);
    pool.ReturnAllObjectsToPool();
    // The returned object stays active and is hidden by its group alone: alpha 0, not interactable
    // and not blocking raycasts.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(a->GetComponent<PoolObject>()->isInPool);
}

TEST(Utilities, TheDigestIsOfTheAsciiBytesWithAQuestionMarkForEveryOtherCharacter) {
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // "h\u00e9llo" and "h\u20acllo" both digest as "h?llo", as does a lone byte that is no UTF-8.
        {"h\xc3\xa9llo", "4c654b1e9f349696be9b84f27a9965aa"},
        {"h\xe2\x82\xacllo", "4c654b1e9f349696be9b84f27a9965aa"},
        {"h\xffllo", "4c654b1e9f349696be9b84f27a9965aa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::CalculateMD5Hash(c.input), c.digest) << c.input;
    }
    // The four bytes encode a single character, so one question mark replaces them, not four. The
    // exclamation mark is ASCII and stays.
    EXPECT_EQ(Utilities::ToAscii("\xf0\x9f\x98\x80!"), "?!");
}

TEST(Utilities, EasingAndSwapping) {
    // The values fit a cubic curve: 0.5 cubed is 0.125, and easing out mirrors it as 1 - 0.125 =
    // 0.875.
    EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
    Engine::Color a = Engine::Color::White();
    Engine::Color b{0, 0, 0, 0};
    Lexiweave::Utilities::SwapValue(a, b);
    // White has alpha 1 and the other colour alpha 0, so the alphas alone show that the values
    // changed places.
    EXPECT_EQ(a.a, 0.0f);
    EXPECT_EQ(b.a, 1.0f);
}

TEST_F(ScreenManagerTest, TheCanvasOfATransformIsTheNearestAbove) {
    Engine::GameObject* child = Engine::GameObject::Create("Child", canvasObject);
    Engine::GameObject* grandChild = Engine::GameObject::Create("GrandChild", child);
    // The grandchild has no canvas of its own and neither has its parent, so the search has to
    // climb two levels. An object without any parent gives null.
    EXPECT_EQ(Utilities::GetCanvas(grandChild->GetTransform()), canvas);
    EXPECT_EQ(Utilities::GetCanvas(Engine::GameObject::Create("Alone")->GetTransform()), nullptr);
}

} // namespace
} // namespace Corvella::Larkspire
