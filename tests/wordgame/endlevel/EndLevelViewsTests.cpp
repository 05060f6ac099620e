// The level screen's presentation pieces: the gameplay HUD, the lose-progress badge, the word praise and the
// solved-odds banner, in a UI runtime with tweens.

#include "wordgame/endlevel/ExcellentWordView.h"
#include "wordgame/endlevel/SolvedOddsPopup.h"
#include "wordgame/endlevel/UIGameplayHUD.h"
#include "wordgame/endlevel/UILooseProgressHint.h"

#include "EndLevelViewTestSupport.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using Engine::LogType;

// Builds views by hand from game objects and components, the way a scene would wire them, and
// moves time on with Frame and Frames so that tweens end at known moments.
class EndLevelViewsTest : public Effects::Testing::EffectTest {
protected:
    // The global group is a static that outlives a single test. Clearing it keeps a HUD of an
    // earlier test out of this one, and gives MissingGlobalGroupOnlyWarns its missing group.
    EndLevelViewsTest() { UIGameplayHUD::GlobalCanvasGroupStatic() = nullptr; }

    // The group starts with interaction and raycasts off, so a later true can only come from the
    // code under test.
    Engine::UI::CanvasGroup* Group(const std::string& name, Engine::GameObject* parent, float alpha) {
        auto* group = Engine::GameObject::Create(name, parent)->AddComponent<Engine::UI::CanvasGroup>();
        group->SetAlpha(alpha);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        return group;
    }

    // A HUD with every scene reference; `withAnimator` false leaves the animator out.
    UIGameplayHUD* MakeHud(bool withAnimator = true, bool withEffectsRoot = true) {
        Engine::GameObject* go = Engine::GameObject::Create("GameplayHUD", canvasObject);
        // Kept inactive while the references are filled in and switched on as the last step, so
        // that the HUD finds its groups and layers in place when it wakes. Activating earlier
        // would start it half wired.
        go->SetActive(false);
        if (withAnimator) {
            anim = go->AddComponent<Engine::AnimatorComponent>();
            anim->GetAnimator().AddState({"Idle", 30, 1});
            anim->GetAnimator().AddState({"Hide_Moves", 30, 0.5f});
            // All three flags start set, so the HUD begins in the Hide state and each flag that
            // ShowHUD clears can be seen to change.
            anim->GetAnimator().SetBool("hide", true);
            anim->GetAnimator().SetBool("hideLarge", true);
            anim->GetAnimator().SetBool("moves", true);
        }
        hud = go->AddComponent<UIGameplayHUD>();
        global = Group("Global", go, 0);
        screen = Group("Screen", go, 0.3f);
        celebration = Engine::GameObject::Create("Celebration", go);
        effects = Engine::GameObject::Create("CelebrationEffects", go);
        dropdown = Engine::GameObject::Create("Dropdown", go);
        // Starts off while the celebration objects start on, the reverse of what ShowHUD should
        // leave behind.
        dropdown->SetActive(false);
        hud->_globalCanvasGroup.Reset(global);
        hud->_gameScreenCanvasGroup.Reset(screen);
        hud->_celebrationRoot.Reset(celebration);
        // Left unset for the test of the missing reference; the object still exists, only the HUD
        // doesn't know it.
        if (withEffectsRoot) {
            hud->_celebrationEffectsRoot.Reset(effects);
        }
        hud->_featuresDoropdown.Reset(dropdown);
        go->SetActive(true);
        return hud;
    }

    // Filled by MakeHud and null before it; anim stays null when the HUD is built without an
    // animator. The game objects own the components.
    Engine::AnimatorComponent* anim = nullptr;
    UIGameplayHUD* hud = nullptr;
    Engine::UI::CanvasGroup* global = nullptr;
    Engine::UI::CanvasGroup* screen = nullptr;
    Engine::GameObject* celebration = nullptr;
    Engine::GameObject* effects = nullptr;
    Engine::GameObject* dropdown = nullptr;
};

TEST_F(EndLevelViewsTest, ShowHudBringsTheWholeLevelInterfaceBack) {
    MakeHud();
    EXPECT_TRUE(hud->IsInited());
    // Waking the HUD is enough to publish its own group in the static; no test code sets it.
    EXPECT_EQ(UIGameplayHUD::GlobalCanvasGroupStatic().Get(), global);
    EXPECT_EQ(hud->HUDState(), GameplayHUDState::Hide);

    // Turns the group off through the static call first, so the values read after ShowHUD show a
    // real change from 0 to 1 and from blocked to interactive.
    UIGameplayHUD::SetGlobalCanvasGroupActive(false);
    EXPECT_FLOAT_EQ(global->Alpha(), 0.0f);
    EXPECT_FALSE(global->Interactable());
    hud->ShowHUD();

    EXPECT_FLOAT_EQ(global->Alpha(), 1.0f);
    EXPECT_TRUE(global->Interactable());
    EXPECT_TRUE(global->BlocksRaycasts());
    EXPECT_FLOAT_EQ(screen->Alpha(), 1.0f);
    const Engine::Animator& animator = anim->GetAnimator();
    EXPECT_FALSE(animator.GetBool("hide"));
    EXPECT_FALSE(animator.GetBool("hideLarge"));
    EXPECT_FALSE(animator.GetBool("moves"));
    EXPECT_FALSE(celebration->ActiveSelf());
    EXPECT_FALSE(effects->ActiveSelf());
    EXPECT_TRUE(dropdown->ActiveSelf());
    EXPECT_EQ(hud->HUDState(), GameplayHUDState::Normal);
}

// The state is derived from the animator's flags, and hide wins: with hide and moves both set it
// reads Hide, with moves alone Moves, and with neither Normal.
TEST_F(EndLevelViewsTest, HudStateReadsHideBeforeMoves) {
    MakeHud();
    Engine::Animator& animator = anim->GetAnimator();
    struct Case {
        bool hide;
        bool moves;
        GameplayHUDState expected;
    };
    for (const Case c : {Case{true, true, GameplayHUDState::Hide}, Case{false, true, GameplayHUDState::Moves},
                         Case{false, false, GameplayHUDState::Normal}, Case{true, false, GameplayHUDState::Hide}}) {
        animator.SetBool("hide", c.hide);
        animator.SetBool("moves", c.moves);
        EXPECT_EQ(hud->HUDState(), c.expected) << c.hide << c.moves;
    }
    hud->HideRight();
    EXPECT_FALSE(animator.GetBool("moves"));
}

// The animator is optional. Its absence costs a warning, but the canvas groups and the dropdown
// are still restored.
TEST_F(EndLevelViewsTest, WithoutAnimatorShowHudWarnsAndStillShowsTheGroups) {
    MakeHud(false);
    UIGameplayHUD::SetGlobalCanvasGroupActive(false);
    hud->ShowHUD();

    EXPECT_TRUE(log->Contains(LogType::Warning, "<color=red>GameplayHUD [Animator] is null! <color>"));
    EXPECT_FLOAT_EQ(global->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(screen->Alpha(), 1.0f);
    EXPECT_TRUE(dropdown->ActiveSelf());
    EXPECT_TRUE(celebration->ActiveSelf()) << "the celebration layers are left to the animator's branch";
}

// The error doesn't end ShowHUD: the celebration root that is set still gets switched off.
TEST_F(EndLevelViewsTest, MissingCelebrationEffectsRootIsAnError) {
    MakeHud(true, false);
    hud->ShowHUD();
    EXPECT_TRUE(log->Contains(LogType::Error, "_celebrationEffectsRoot is not set!"));
    EXPECT_FALSE(celebration->ActiveSelf());
}

TEST_F(EndLevelViewsTest, MissingGlobalGroupOnlyWarns) {
    // No HUD has been made here and the fixture cleared the static, so the call finds no group and
    // has to warn instead of using a null one.
    UIGameplayHUD::SetGlobalCanvasGroupActive(true);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Global CanvasGroup is not assigned!"));
}

TEST_F(EndLevelViewsTest, SkipMovesJumpsToTheHiddenMovesPose) {
    MakeHud();
    hud->SkipMoves();
    // Checked with no frame in between: the pose is entered at once rather than by a transition.
    EXPECT_TRUE(anim->GetAnimator().IsInState("Hide_Moves"));
}

TEST_F(EndLevelViewsTest, CelebrationSkipFadesTheGameScreenOut) {
    MakeHud();
    hud->HideHudForCelebrationSkip();
    // The screen group starts at 0.3. After 0.1 s it is still visible and after 0.25 s in all it
    // is at 0, so the fade has to take longer than 0.1 s and no more than 0.25 s.
    Frame(0.1f);
    EXPECT_GT(screen->Alpha(), 0.0f);
    Frame(0.15f);
    EXPECT_FLOAT_EQ(screen->Alpha(), 0.0f);
    // MakeHud created this group with alpha 0, so reading 1 shows that the HUD raised it and that
    // the fade touches the game screen alone.
    EXPECT_FLOAT_EQ(global->Alpha(), 1.0f) << "the interface group stays";
}

// --- lose-progress badge ---

using Testing::FakeQuestFeature;

// The badge needs all three at once: an enabled feature, a current quest and at least one cached
// collectable. Each of the last three rows takes away exactly one of them.
TEST_F(EndLevelViewsTest, BadgeShowsTheCollectablesOfTheLevelOnlyWhileTheQuestRuns) {
    struct Case {
        std::string name;
        bool enabled;
        bool hasQuest;
        std::vector<std::string> cached;
        bool shown;
    };
    const std::vector<Case> cases{
        {"two collected", true, true, {"a1", "a2"}, true},
        {"nothing collected", true, true, {}, false},
        {"quest disabled", false, true, {"a1"}, false},
        {"no current quest", true, false, {"a1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto feature = std::make_shared<FakeQuestFeature>();
        feature->enabled = c.enabled;
        // Has to come before the quest is dropped below, since it writes through the quest
        // pointer.
        feature->quest->cached = c.cached;
        if (!c.hasQuest) {
            feature->quest = nullptr;
        }
        Engine::GameObject* go = Engine::GameObject::Create("Hint", canvasObject);
        auto* hint = go->AddComponent<UILooseProgressHint>();
        Engine::GameObject* root = Engine::GameObject::Create("Badge", go);
        auto* label = Engine::GameObject::Create("Count", root)->AddComponent<Engine::UI::TextLabel>();
        auto* image = Engine::GameObject::Create("Icon", root)->AddComponent<Engine::UI::Image>();
        hint->_progressLooseRoot.Reset(root);
        hint->_progressLooseCountText.Reset(label);
        hint->_seasonalImage.Reset(image);
        // The lambda holds its own shared_ptr, so the feature lives as long as the hint can ask
        // for it.
        hint->SetSeasonalQuest([feature] { return feature; });

        LooseProgressHintSeam seam(hint);
        seam.Setup();

        EXPECT_EQ(root->ActiveSelf(), c.shown);
        // Two cached ids give "-2", the count with a minus sign as the loss. When the badge is
        // hidden, its label and icon are left as they were, here empty.
        EXPECT_EQ(label->Text(), c.shown ? "-2" : "");
        EXPECT_EQ(image->Sprite(), c.shown ? "acorn_icon" : "");
    }
}

TEST_F(EndLevelViewsTest, BadgeWithoutItsLabelHidesAndWithoutItsRootDoesNothing) {
    auto feature = std::make_shared<FakeQuestFeature>();
    feature->quest->cached = {"a1"};
    Engine::GameObject* go = Engine::GameObject::Create("Hint", canvasObject);
    auto* hint = go->AddComponent<UILooseProgressHint>();
    hint->SetSeasonalQuest([feature] { return feature; });
    // No root is set yet, so this call only has to return without touching anything.
    hint->SetupUI();

    Engine::GameObject* root = Engine::GameObject::Create("Badge", go);
    hint->_progressLooseRoot.Reset(root);
    // The quest has one collectable to show, yet without a label there is nowhere to write the
    // count, so the badge is hidden rather than shown empty.
    hint->SetupUI();
    EXPECT_FALSE(root->ActiveSelf());

    // A seam over no hint accepts the call as well, so a screen without the badge needs no special
    // case.
    LooseProgressHintSeam gone(nullptr);
    gone.Setup();
}

// --- word praise ---

using Testing::CountingCompositor;

TEST_F(EndLevelViewsTest, PraisePlaysTheEffectOfItsTypeAndSwitchesOffWhenItEnds) {
    Engine::GameObject* go = Engine::GameObject::Create("Praise", canvasObject);
    go->SetActive(false);
    auto* view = go->AddComponent<ExcellentWordView>();
    std::map<ExcellentWordType, CountingCompositor*> effects;
    // Pairs each type with the address of the view's own reference, so one loop can give every
    // slot a separate effect and keep it findable by type.
    const std::vector<std::pair<ExcellentWordType, Engine::ObjectPtr<Effects::CompositorEffect>*>> slots{
        {ExcellentWordType::Brilliant, &view->_brilliant},     {ExcellentWordType::Smart, &view->_smart},
        {ExcellentWordType::Skillful, &view->_skillful},       {ExcellentWordType::Excellent, &view->_excellent},
        {ExcellentWordType::Outstanding, &view->_outstanding}, {ExcellentWordType::Great, &view->_great}};
    for (const auto& [type, slot] : slots) {
        auto* effect = Engine::GameObject::Create("Effect", go)->AddComponent<CountingCompositor>();
        slot->Reset(effect);
        effects[type] = effect;
    }

    view->SetEnabled(true);
    view->OnShowing(ExcellentWordType::None);
    // A value outside the enum is treated like None: no effect plays. With no effect there is also
    // no completion to switch the view off, which is why it is still on afterwards.
    view->OnShowing(static_cast<ExcellentWordType>(42));
    for (const auto& [type, effect] : effects) {
        EXPECT_EQ(effect->plays, 0);
    }
    EXPECT_TRUE(go->ActiveSelf()) << "a praise of no type leaves the view on";

    view->OnShowing(ExcellentWordView::TypeFromName("Smart"));
    EXPECT_EQ(effects[ExcellentWordType::Smart]->plays, 1);
    EXPECT_EQ(effects[ExcellentWordType::Great]->plays, 0);

    // The view goes off because the effect reports its end, not after a time of its own.
    effects[ExcellentWordType::Smart]->Complete();
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(EndLevelViewsTest, PraiseCompletionAfterTheViewWentOffDoesNotSwitchItOffAgainLater) {
    Engine::GameObject* go = Engine::GameObject::Create("Praise", canvasObject);
    go->SetActive(false);
    auto* view = go->AddComponent<ExcellentWordView>();
    // Parented to the canvas rather than to the view, so switching the view off doesn't deactivate
    // the effect along with it.
    auto* great = Engine::GameObject::Create("Great", canvasObject)->AddComponent<CountingCompositor>();
    view->_great.Reset(great);

    view->SetEnabled(true);
    // The off and on before the praise checks that the view still reacts to the effect's end after
    // such a cycle.
    view->SetEnabled(false);
    view->SetEnabled(true);
    view->OnShowing(ExcellentWordType::Great);
    great->Complete();
    EXPECT_FALSE(go->ActiveSelf());
    // The completion above is used up: switching the view on again without a new praise leaves it
    // on.
    view->SetEnabled(true);
    EXPECT_TRUE(go->ActiveSelf());
}

TEST(ExcellentWordView, TypeFromNameKnowsTheSixPraises) {
    EXPECT_EQ(ExcellentWordView::TypeFromName("Brilliant"), ExcellentWordType::Brilliant);
    EXPECT_EQ(ExcellentWordView::TypeFromName("Great"), ExcellentWordType::Great);
    // Names match exactly, including case, and anything unknown becomes None instead of failing.
    EXPECT_EQ(ExcellentWordView::TypeFromName("great"), ExcellentWordType::None);
    EXPECT_EQ(ExcellentWordView::TypeFromName(""), ExcellentWordType::None);
}

// --- solved odds ---

TEST(SolvedOddsPopup, FormatsAtMostTwoDecimalsWithoutTrailingZeros) {
    // Rounding comes first, trimming second: 99.999 rounds to 100.00 and then loses its zeros and
    // the point. 7.005001 lies just above the halfway mark, so it rounds up to 7.01 without
    // depending on how 7.005 is stored in binary.
    const std::vector<std::pair<double, std::string>> cases{{12.5, "12.5"},  {33.333, "33.33"},  {50, "50"},  {0, "0"},
                                                            {99.999, "100"}, {7.005001, "7.01"}, {0.1, "0.1"}};
    for (const auto& [percent, expected] : cases) {
        EXPECT_EQ(SolvedOddsPopup::FormatPercent(percent), expected) << percent;
    }
}

TEST_F(EndLevelViewsTest, OddsBannerScalesInWithItsTextAndOutWhenHidden) {
    Engine::GameObject* go = Engine::GameObject::Create("Odds", canvasObject);
    go->SetActive(false);
    auto* banner = go->AddComponent<SolvedOddsPopup>();
    auto* rect = Rect("Main", go, {0, 0}, {400, 80});
    auto* label = Engine::GameObject::Create("Text", go)->AddComponent<Engine::UI::TextLabel>();
    banner->_mainRect.Reset(rect);
    banner->_solvedText.Reset(label);
    go->SetActive(true);
    // Waking the banner sets its scale to 0, so it can't flash at full size before Show grows it.
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 0.0f);
    go->SetActive(false);

    banner->Hide();
    EXPECT_FALSE(go->ActiveSelf()) << "hiding an inactive banner does nothing";

    banner->Show(33.333);
    EXPECT_EQ(label->Text(), "Solved by 33.33% of players");
    EXPECT_TRUE(go->ActiveSelf());
    // Five frames of 0.1 s cover the whole scale-in.
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.0f);

    banner->Hide();
    // The object goes inactive only once the scale-out has run, here within 0.4 s; Hide starts
    // that tween.
    Frames(4, 0.1f);
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(EndLevelViewsTest, OddsBannerUsesTheLocalizedText) {
    Engine::GameObject* go = Engine::GameObject::Create("Odds", canvasObject);
    auto* banner = go->AddComponent<SolvedOddsPopup>();
    auto* label = Engine::GameObject::Create("Text", go)->AddComponent<Engine::UI::TextLabel>();
    // The main rect is left unset on purpose of this case: the text has to be written even when
    // there is nothing to scale.
    banner->_solvedText.Reset(label);
    std::string askedKey;
    banner->SetLocalize([&askedKey](const std::string& key, const std::string&) {
        askedKey = key;
        // Only {0} is replaced, by the formatted number; the percent sign belongs to the text, so
        // a translation can place it freely.
        return std::string("{0}% haben es geschafft");
    });
    banner->Show(12.5);
    EXPECT_EQ(askedKey, "wordgame.odds_completed.description");
    EXPECT_EQ(label->Text(), "12.5% haben es geschafft");
}

} // namespace
} // namespace Corvella::Tillora::Presentation
