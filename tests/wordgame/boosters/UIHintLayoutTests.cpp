// The booster bar's slots: one, two or three buttons per group with scale 1.0 or 0.9, the bubble-gift place,
// and the campaign order that sends the first, third and fifth boosters left and the others right.

#include "BoosterBarTestSupport.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/RectTransform.h"

#include <map>

namespace Corvella::Lexiweave::Testing {
namespace {

// Checks where the bar puts its buttons and the bubble gift for different sets of boosters. Offer
// makes boosters available, Begin starts the level, and Place, Scale and Group then read the
// result from the views' transforms, which the tests compare with the bar's own pose fields
// instead of fixed coordinates. Two further tests use the same setup for the booster tutorial
// chosen at the level's start and for the accent animation.
class UIHintLayoutTest : public BoosterBarTest {
protected:
    UIHintLayoutTest() {
        // The test makes its own gift object and hands it to the bar, so it can read back where
        // the bar moves it.
        Engine::GameObject* gift = Engine::GameObject::Create("BubbleGift", screenObject);
        giftRect = gift->AddComponent<Engine::UI::RectTransform>();
        bar->_bubbleGiftMainTransform.Reset(giftRect);
        // Differs from the full scale of 1, so the three-booster test can tell that this size was
        // really applied.
        bar->_bubleGiftThreeBoostersSize = {0.8f, 0.8f, 1};
    }

    // Unlocks and gives one of each booster (the order is the campaign's, when one is given).
    void Offer(std::initializer_list<SkuId> skus) {
        for (SkuId sku : skus) {
            campaign->Unlock(sku);
            // One piece each, so consuming one takes the booster's last.
            Give(sku, 1);
        }
    }
    Engine::Vector2 Place(SkuId sku) const {
        // The position is relative to the parent group, as are the pose positions it is compared
        // with.
        return dynamic_cast<Engine::UI::RectTransform*>(View(sku)->GetGameObject()->GetTransform())->AnchoredPosition();
    }
    // Reads x alone, so a change to the other axes would go unseen here.
    float Scale(SkuId sku) const { return View(sku)->GetGameObject()->GetTransform()->LocalScale().x; }
    std::vector<std::string> Group(Engine::Transform* group) const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            // A group also holds the views of boosters not on show; leaving them out gives the
            // visible buttons in child order.
            if (group->GetChild(i)->GetGameObject()->ActiveSelf()) {
                names.push_back(group->GetChild(i)->GetGameObject()->Name());
            }
        }
        return names;
    }

    Engine::UI::RectTransform* giftRect = nullptr;
};

TEST_F(UIHintLayoutTest, OneButtonOnEachSideTakesTheLoneSlotsAtFullSize) {
    Offer({SkuId::Hammer, SkuId::Fireworks});
    Begin();
    // One button on each side: both take PoseOne, each from its own group's transforms.
    EXPECT_EQ(Place(SkuId::Hammer), bar->_groupLeftTransforms.PoseOne.localPosition.XY());
    EXPECT_EQ(Place(SkuId::Fireworks), bar->_groupRightTransforms.PoseOne.localPosition.XY());
    EXPECT_FLOAT_EQ(Scale(SkuId::Hammer), 1.0f);
    EXPECT_FLOAT_EQ(Scale(SkuId::Fireworks), 1.0f);
    EXPECT_EQ(giftRect->AnchoredPosition(), bar->_bubleGiftTwoBoostersPos);
}

TEST_F(UIHintLayoutTest, TwoButtonsOnTheFullerSideShrinkEveryButtonToNineTenths) {
    // The layout's groups: Hammer, MagicWand and Bomb on the left, Fireworks and the woodpecker on the right.
    Offer({SkuId::Hammer, SkuId::Bomb, SkuId::Fireworks});
    Begin();
    EXPECT_EQ(Place(SkuId::Hammer), bar->_groupLeftTransforms.PoseTwo[0].localPosition.XY());
    EXPECT_EQ(Place(SkuId::Bomb), bar->_groupLeftTransforms.PoseTwo[1].localPosition.XY());
    // The slot depends on a button's own side, so the lone fireworks keep PoseOne although the
    // left side has two.
    EXPECT_EQ(Place(SkuId::Fireworks), bar->_groupRightTransforms.PoseOne.localPosition.XY());
    for (SkuId sku : {SkuId::Hammer, SkuId::Bomb, SkuId::Fireworks}) {
        // The scale depends on the fuller side, so the fireworks shrink to 0.9 too, alone as they
        // are on the right.
        EXPECT_FLOAT_EQ(Scale(sku), 0.9f) << ToString(sku);
    }
    EXPECT_EQ(giftRect->AnchoredPosition(), bar->_bubleGiftTwoBoostersPos);
}

TEST_F(UIHintLayoutTest, ThreeButtonsOnTheLeftTakeTheThreeSlotsAndMoveTheBubbleGift) {
    Offer({SkuId::Hammer, SkuId::MagicWand, SkuId::Bomb});
    Begin();
    // The skus are listed in the left group's order, so i++ pairs them with slots 0, 1 and 2.
    for (std::size_t i = 0; SkuId sku : {SkuId::Hammer, SkuId::MagicWand, SkuId::Bomb}) {
        EXPECT_EQ(Place(sku), bar->_groupLeftTransforms.PoseThree[i++].localPosition.XY()) << ToString(sku);
        EXPECT_FLOAT_EQ(Scale(sku), 0.9f);
    }
    EXPECT_EQ(giftRect->AnchoredPosition(), bar->_bubleGiftThreeBoostersPos);
    EXPECT_EQ(giftRect->LocalScale(), bar->_bubleGiftThreeBoostersSize);

    // One gone: the two left take the two slots and the gift goes back.
    profile.profile->UserInventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::MagicWand), 1), "Test", "test",
                                             nullptr, SkuTransactionFlags::None);
    // No frame is stepped after the wand is consumed, so the bar has to rearrange itself within
    // that call. The bomb moves from slot 2 of three to slot 1 of two.
    EXPECT_EQ(Place(SkuId::Hammer), bar->_groupLeftTransforms.PoseTwo[0].localPosition.XY());
    EXPECT_EQ(Place(SkuId::Bomb), bar->_groupLeftTransforms.PoseTwo[1].localPosition.XY());
    EXPECT_EQ(giftRect->AnchoredPosition(), bar->_bubleGiftTwoBoostersPos);
}

TEST_F(UIHintLayoutTest, TheCampaignOrderPutsTheFirstAndThirdBoostersLeftAndTheOthersRight) {
    // Set before Begin. Counting from 0, positions 0 and 2 (hammer, wand) go left and positions 1
    // and 3 (fireworks, bomb) go right.
    campaign->order = {SkuId::Hammer, SkuId::Fireworks, SkuId::MagicWand, SkuId::Bomb};
    Offer({SkuId::Hammer, SkuId::Fireworks, SkuId::MagicWand, SkuId::Bomb});
    Begin();
    EXPECT_EQ(Group(bar->_groupLeft.Get()), (std::vector<std::string>{"Hammer", "MagicWand"}));
    // The bomb shows that the campaign's order wins, since the layout itself has it on the left.
    EXPECT_EQ(Group(bar->_groupRight.Get()), (std::vector<std::string>{"Fireworks", "Bomb"}));
    EXPECT_EQ(Place(SkuId::Bomb), bar->_groupRightTransforms.PoseTwo[1].localPosition.XY());
}

TEST_F(UIHintLayoutTest, TheFirstDueBoosterTutorialInCampaignOrderStartsAtTheLevelStart) {
    // The wand comes first and the hammer last, so a bomb in the result proves both that the wand
    // is skipped and that the search stops at the first match.
    campaign->order = {SkuId::MagicWand, SkuId::Bomb, SkuId::Hammer};
    campaign->Unlock(SkuId::MagicWand, 0, true);
    campaign->Unlock(SkuId::Bomb, 0, true);
    campaign->Unlock(SkuId::Hammer, 0, true);
    // Reports no tutorial as required or active, so nothing else stands in the way, and records
    // only the booster tutorials started.
    struct Recorder final : IWordGameTutorials {
        void CheckTutorials() override {}
        bool IsTutorialRequired(const std::string&) const override { return false; }
        void TutorialStart(const std::string&) override {}
        void OnTutorialActionDone() override {}
        bool IsTutorialActive() const override { return false; }
        std::string ActiveTutorialName() const override { return {}; }
        void ShowBoosterTutorial(SkuId booster) override { started.push_back(booster); }
        std::vector<SkuId> started;
    };
    auto recorder = std::make_shared<Recorder>();
    auto services = game->Services();
    services.Tutorials = recorder;
    // Installed before Begin, because the tutorial is started at the level's start.
    game->SetServices(services);
    profile.profile->SetLastLevelWon(3);
    Begin();
    // The magic wand never has one: the bomb's starts, and only it.
    EXPECT_EQ(recorder->started, std::vector<SkuId>{SkuId::Bomb});
}

TEST_F(UIHintLayoutTest, TheAccentPlaysOnTheShownButtonsOfThatBoosterOnly) {
    Offer({SkuId::Hammer, SkuId::Fireworks});
    Begin();
    std::map<SkuId, Engine::AnimatorComponent*> animators;
    for (SkuId sku : {SkuId::Hammer, SkuId::Fireworks, SkuId::Bomb}) {
        // The hidden bomb gets an animator as well, so its staying in Idle is the bar's choice and
        // not the lack of something to play on.
        animators[sku] = View(sku)->GetGameObject()->AddComponent<Engine::AnimatorComponent>();
        animators[sku]->GetAnimator().AddState(Engine::AnimationClip{"Idle", 30, 1, true});
        animators[sku]->GetAnimator().AddState(Engine::AnimationClip{UIHintLayout::AccentState, 30, 1, false});
        // All three start from Idle, so a different state name afterwards can only come from the
        // accent.
        animators[sku]->GetAnimator().Play("Idle");
    }
    bar->PlayBoosterAccentAnimation(SkuId::Hammer);
    // The bomb's button is hidden (locked): nothing plays on it even when asked for.
    bar->PlayBoosterAccentAnimation(SkuId::Bomb);
    EXPECT_EQ(animators[SkuId::Hammer]->GetAnimator().CurrentStateName(), UIHintLayout::AccentState);
    EXPECT_EQ(animators[SkuId::Fireworks]->GetAnimator().CurrentStateName(), "Idle");
    EXPECT_EQ(animators[SkuId::Bomb]->GetAnimator().CurrentStateName(), "Idle");

    // The hint controller's view of the bar reaches the same buttons.
    animators[SkuId::Hammer]->GetAnimator().Play("Idle");
    // The hammer was put back to Idle first, so the check below cannot pass on the state left by
    // the earlier call.
    bar->AsHintLayout()->PlayBoosterAccentAnimation(SkuId::Hammer);
    EXPECT_EQ(animators[SkuId::Hammer]->GetAnimator().CurrentStateName(), UIHintLayout::AccentState);
    // The bomb was never offered, so it counts as locked; the hammer was unlocked by Offer.
    EXPECT_TRUE(bar->AsHintLayout()->IsLockedSku(SkuId::Bomb));
    EXPECT_FALSE(bar->AsHintLayout()->IsLockedSku(SkuId::Hammer));
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
