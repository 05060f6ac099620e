// The lobby HUD over its two effects, the show/hide switch of a button group and the choice indicator's scale.

#include "wordgame/lobby/ButtonsHudCollector.h"
#include "wordgame/lobby/ButtonsHudController.h"
#include "wordgame/lobby/ChoiceIndicator.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Writes how it was played into the shared journal.
class RecordingEffect final : public Effects::BaseEffect {
public:
    using BaseEffect::Play;
    // The two overloads write different words, so an expectation on the journal also proves which
    // one was called, and with which direction.
    void Play() override { journal->push_back(tag + " as authored"); }
    void Play(bool forward) override { journal->push_back(tag + (forward ? " forward" : " backward")); }

    // Borrowed from the fixture and used without a null check, so it has to be set before the
    // first Play. Effect() does that.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
};

// Effects made by this fixture write into one shared list, so a test sees what was played and in
// which order across several effects. Each helper creates its own scene object.
class LobbyHudTest : public Engine::Testing::EngineTest {
protected:
    RecordingEffect* Effect(const std::string& tag) {
        auto* effect = Engine::GameObject::Create(tag)->AddComponent<RecordingEffect>();
        effect->journal = &played;
        effect->tag = tag;
        return effect;
    }
    // Without effects the two references stay unset, which is the state a HUD has when its layout
    // wires none.
    ButtonsHudCollector* Hud(bool withEffects) {
        auto* hud = Engine::GameObject::Create("LobbyHud")->AddComponent<ButtonsHudCollector>();
        if (withEffects) {
            hud->_HUDAll.Reset(Effect("all"));
            hud->_HUDChoices.Reset(Effect("choices"));
        }
        return hud;
    }

    std::vector<std::string> played;
};

TEST_F(LobbyHudTest, TheHudShowsByPlayingBackwardAndHidesByPlayingForwardAndLeavesTheRestAlone) {
    struct Case {
        const char* name;
        std::function<void(ButtonsHudCollector&)> run;
        std::vector<std::string> played;
    };
    // The effects are hiding animations: forward carries the buttons away and backward brings them
    // home. That is why the Show calls expect "backward". The last case makes eight calls and
    // expects an empty journal, so any effect played by one of them fails it.
    const std::vector<Case> cases = {
        {"ShowHUD", [](ButtonsHudCollector& hud) { hud.ShowHUD(); }, {"all backward"}},
        {"HideHUD", [](ButtonsHudCollector& hud) { hud.HideHUD(); }, {"all forward"}},
        {"ShowBottom", [](ButtonsHudCollector& hud) { hud.ShowBottom(); }, {"choices backward"}},
        {"HideBottom", [](ButtonsHudCollector& hud) { hud.HideBottom(); }, {"choices forward"}},
        {"top, left, right and the subscriptions",
         [](ButtonsHudCollector& hud) {
             hud.ShowTop();
             hud.HideTop();
             hud.ShowLeft();
             hud.HideLeft();
             hud.ShowRight();
             hud.HideRight();
             hud.Subscribe();
             hud.Unsubscribe();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonsHudCollector* hud = Hud(true);
        // The journal is shared by the HUDs of earlier cases, so it is emptied before the calls of
        // this case are recorded.
        played.clear();
        c.run(*hud);
        EXPECT_EQ(played, c.played);
    }
}

// Missing effects are skipped without a failure, and the object still counts as initialized.
TEST_F(LobbyHudTest, AHudWithoutEffectsDoesNothing) {
    ButtonsHudCollector* hud = Hud(false);
    hud->ShowHUD();
    hud->HideBottom();
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(hud->IsInited()) << "the HUD base still wakes";
}

// True picks the hide effect and false the show effect, both through the overload without a
// direction. The first false finds no show effect and leaves the journal at one entry. The second
// false plays, although the state did not change in between, so the switch does not filter
// repeated values.
TEST_F(LobbyHudTest, TheGroupSwitchPlaysTheEffectOfItsStateAndSkipsAMissingOne) {
    auto* group = Engine::GameObject::Create("Group")->AddComponent<ButtonsHudController>();
    group->_hideEffect.Reset(Effect("hide"));
    group->SetHideBool(true);
    group->SetHideBool(false);
    EXPECT_EQ(played, std::vector<std::string>{"hide as authored"}) << "no show effect: nothing to play";
    group->_showEffect.Reset(Effect("show"));
    group->SetHideBool(false);
    EXPECT_EQ(played.back(), "show as authored");
}

TEST_F(LobbyHudTest, TheChoiceIndicatorSetsItsLocalScale) {
    auto* indicator = Engine::GameObject::Create("Indicator")->AddComponent<ChoiceIndicator>();
    // Three different values, so that a mixed-up axis would show.
    indicator->SetScale(0.5f, 2.0f, 1.0f);
    const Engine::Vector3 scale = indicator->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
