// The word game's HUD over the gameplay HUD and the word praise: what they take over and what still goes to
// the wrapped HUD.

#include "wordgame/endlevel/GameplayWordGameHud.h"

#include "EndLevelViewTestSupport.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Writes each command by name and answers false to both questions, so a true from the wrapping HUD
// can only have come from the level screen's views.
class RecordingHud final : public IWordGameHud {
public:
    std::vector<std::string> calls;
    bool HasHud() const override { return false; }
    void ShowHud() override { calls.push_back("ShowHud"); }
    void HideHud() override { calls.push_back("HideHud"); }
    void InitializeBoosterBar(WordGame&) override { calls.push_back("InitializeBoosterBar"); }
    void OnPreGameBoostersGameStarted() override { calls.push_back("OnPreGameBoostersGameStarted"); }
    void RunFlyingGift() override { calls.push_back("RunFlyingGift"); }
    bool ShowExcellentWord(const std::string& congratulation) override {
        // The one entry that carries its argument, to check that the word is passed on unchanged.
        calls.push_back("ShowExcellentWord " + congratulation);
        return false;
    }
    void CompleteLevelSkip() override { calls.push_back("CompleteLevelSkip"); }
    void AddWeeklyBonusItem(const SkuItem&) override { calls.push_back("AddWeeklyBonusItem"); }
};

using Testing::CountingCompositor;

// Builds a HUD and a praise view, each wired while inactive, next to a recording HUD to be
// wrapped. Tests choose which of the views the wrapper gets.
class GameplayWordGameHudTest : public Effects::Testing::EffectTest {
protected:
    GameplayWordGameHudTest() {
        // The static group may still point at a HUD from an earlier test.
        UIGameplayHUD::GlobalCanvasGroupStatic() = nullptr;
        Engine::GameObject* go = Engine::GameObject::Create("GameplayHUD", canvasObject);
        go->SetActive(false);
        animator = go->AddComponent<Engine::AnimatorComponent>();
        // The state that completing a level skip jumps to, so the animator has to know it.
        animator->GetAnimator().AddState({"Hide_Moves", 30, 0.5f});
        hud = go->AddComponent<UIGameplayHUD>();
        global = Engine::GameObject::Create("Global", go)->AddComponent<Engine::UI::CanvasGroup>();
        hud->_globalCanvasGroup.Reset(global);
        hud->_celebrationEffectsRoot.Reset(Engine::GameObject::Create("Effects", go));
        go->SetActive(true);

        Engine::GameObject* praiseObject = Engine::GameObject::Create("Praise", canvasObject);
        // Left off, so finding it active later shows that the wrapper switched it on before
        // playing the praise.
        praiseObject->SetActive(false);
        praise = praiseObject->AddComponent<ExcellentWordView>();
        great = Engine::GameObject::Create("Great", praiseObject)->AddComponent<CountingCompositor>();
        praise->_great.Reset(great);
    }

    std::shared_ptr<RecordingHud> inner = std::make_shared<RecordingHud>();
    Engine::AnimatorComponent* animator = nullptr;
    UIGameplayHUD* hud = nullptr;
    Engine::UI::CanvasGroup* global = nullptr;
    ExcellentWordView* praise = nullptr;
    CountingCompositor* great = nullptr;
};

TEST_F(GameplayWordGameHudTest, ShowHidePraiseAndSkipGoToTheLevelScreensViews) {
    GameplayWordGameHud wrapped(inner, hud, praise);
    // Puts the group at 0, so the 1 read after ShowHud is the wrapper's doing.
    UIGameplayHUD::SetGlobalCanvasGroupActive(false);

    EXPECT_TRUE(wrapped.HasHud());
    wrapped.ShowHud();
    EXPECT_FLOAT_EQ(global->Alpha(), 1.0f);
    wrapped.HideHud();
    EXPECT_TRUE(wrapped.ShowExcellentWord("Great"));
    EXPECT_TRUE(praise->GetGameObject()->ActiveSelf());
    EXPECT_EQ(great->plays, 1);
    wrapped.CompleteLevelSkip();
    EXPECT_TRUE(animator->GetAnimator().IsInState("Hide_Moves"));
    wrapped.RunFlyingGift();

    // Showing, hiding and praising were taken over by the views and don't reach the wrapped HUD.
    // The level skip goes to both, the animator and the wrapped HUD, and the flying gift, which
    // has no view here, is simply passed on.
    EXPECT_EQ(inner->calls, (std::vector<std::string>{"CompleteLevelSkip", "RunFlyingGift"}));
}

// With no views the wrapper adds nothing: each call is forwarded, and the answers are those of the
// wrapped HUD.
TEST_F(GameplayWordGameHudTest, WithoutViewsEverythingGoesToTheWrappedHud) {
    GameplayWordGameHud wrapped(inner, nullptr, nullptr);
    EXPECT_FALSE(wrapped.HasHud());
    wrapped.ShowHud();
    wrapped.HideHud();
    EXPECT_FALSE(wrapped.ShowExcellentWord("Smart"));
    wrapped.CompleteLevelSkip();

    EXPECT_EQ(inner->calls,
              (std::vector<std::string>{"ShowHud", "HideHud", "ShowExcellentWord Smart", "CompleteLevelSkip"}));
}

TEST_F(GameplayWordGameHudTest, ViewsDestroyedWithTheScreenFallBackToTheWrappedHud) {
    GameplayWordGameHud wrapped(inner, hud, praise);
    // The views go away after the wrapper was built with them, so it has to test them at each
    // call; a check made once in the constructor would leave it using destroyed objects.
    Engine::Object::DestroyImmediate(hud->GetGameObject());
    Engine::Object::DestroyImmediate(praise->GetGameObject());
    wrapped.ShowHud();
    EXPECT_FALSE(wrapped.ShowExcellentWord("Great"));
    EXPECT_EQ(inner->calls, (std::vector<std::string>{"ShowHud", "ShowExcellentWord Great"}));
}

// With neither views nor a wrapped HUD, calls do nothing and a praise reports that it wasn't
// shown.
TEST_F(GameplayWordGameHudTest, NullWrappedHudShowsNothing) {
    GameplayWordGameHud wrapped(nullptr, nullptr, nullptr);
    wrapped.ShowHud();
    EXPECT_FALSE(wrapped.ShowExcellentWord("Great"));
}

} // namespace
} // namespace Corvella::Tillora::Presentation
