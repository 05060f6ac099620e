// The SKU item on a board cell: its set-up, the jumps counter shown for 2 s per change, the collect flight with
// its trail, the restart, and the lose sound, shake and shrink.

#include "wordgame/screen/CellItemViews.h"

#include "platform/engine/GameObject.h"
#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;

// One recorded PlaySound call, kept so that a test can check its arguments afterwards.
struct CellViewSound {
    Audio::AudioIndex id;
    bool loop;
    float volume;
};

// Plays nothing and keeps the calls in order. The last argument of PlaySound is dropped, so no
// test here can check it.
class CellViewSounds final : public Presentation::ISoundPlayer {
public:
    std::vector<CellViewSound> played;
    void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t) override {
        played.push_back({id, loop, volume});
    }
};

class CellSkuItemViewTest : public Effects::Testing::EffectTest {
protected:
    // Builds the cell with the item, the counter and the trail all under one handler object. The
    // flight moves that handler and the shrink scales it, so the three travel and vanish together.
    CellSkuItemViewTest() {
        view = AddEffect<UICellSkuItemView>("CellSku");
        GameObject* handler = GameObject::Create("Handler", view->GetGameObject());
        view->_handlerGO.Reset(handler);
        view->_skuItem.Reset(GameObject::Create("Sku", handler)->AddComponent<GenericUISkuItem>());
        view->_jumpsText.Reset(GameObject::Create("Jumps", handler)->AddComponent<Engine::UI::TextLabel>());
        GameObject* trail = GameObject::Create("Trail", handler);
        // Starts hidden, so a trail found active was switched on by the flight.
        trail->SetActive(false);
        view->_trailGO.Reset(trail);
        view->_moveEffect.Reset(AddEffect<Effects::MoveByArcEffect>("Flight", view->GetGameObject()));
        view->_moveEffect->SetAnimatedTransform(handler->GetTransform());
        view->SetSoundPlayer(sounds);
    }
    bool JumpsShown() const { return view->_jumpsText->GetGameObject()->ActiveSelf(); }
    bool TrailShown() const { return view->_trailGO->ActiveSelf(); }
    // Reads x alone, which is enough as the tests set the three axes to the same value.
    float HandlerScale() const { return view->_handlerGO->GetTransform()->LocalScale().x; }

    UICellSkuItemView* view = nullptr;
    std::shared_ptr<CellViewSounds> sounds = std::make_shared<CellViewSounds>();
};

// The second call changes the text but does not restart the clock. Shown at 0 s and set again at 1
// s, the counter is still up at 1.95 s and gone at 2.05 s; a restarted wait would have kept it
// until 3 s.
TEST_F(CellSkuItemViewTest, AJumpsCounterSetTwiceWithinTwoSecondsHidesTwoSecondsAfterTheFirstCall) {
    view->SetupJumpsText(3);
    EXPECT_TRUE(JumpsShown());
    EXPECT_EQ(view->_jumpsText->Text(), "3");
    RunFor(1.0);
    view->SetupJumpsText(12);
    EXPECT_EQ(view->_jumpsText->Text(), "12") << "plain digits";
    RunFor(0.95);
    EXPECT_TRUE(JumpsShown());
    RunFor(0.1);
    EXPECT_FALSE(JumpsShown()) << "the first call's 2 s are up";
}

TEST_F(CellSkuItemViewTest, SetUpItShowsTheItemAtFullSizeWithTheCounterHidden) {
    auto params = std::make_shared<GenericSKUItemParam>();
    // Given before the set-up, which passes this very object on to the item; the check below
    // compares addresses, not contents.
    view->_skuParams = params;
    view->SetupJumpsText(4);
    // The view is first put in the state a used cell can be left in, with its counter up and its
    // handler shrunk to nothing, so the set-up has something to undo.
    view->_handlerGO->GetTransform()->SetLocalScale({0, 0, 0});
    view->SetupSkuItem(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 25), "");
    EXPECT_EQ(view->_skuItem->Sku(), SkuId::Coins);
    EXPECT_EQ(view->_skuItem->Amount(), 25);
    EXPECT_EQ(&view->_skuItem->Params(), params.get()) << "the view's cell parameters";
    EXPECT_FALSE(JumpsShown());
    EXPECT_FLOAT_EQ(HandlerScale(), 1);

    // Without its SKU cell the view only keeps the item.
    auto* bare = AddEffect<UICellSkuItemView>("Bare");
    // None of this view's references is bound, so each call has to cope with missing parts. The
    // item given here must also survive the Restart at the end.
    bare->SetupSkuItem(SkuItem(12, 1), "https://cdn.test/icon.png");
    bare->CollectAnimation(nullptr);
    bare->SetupJumpsText(2);
    bare->PlayLoseItemAnimation();
    bare->Restart();
    ASSERT_TRUE(bare->Item().has_value());
    EXPECT_EQ(bare->Item()->Sku, 12);
}

// A null target must leave both the trail and the flight's end anchor untouched, since there is
// nowhere to fly to.
TEST_F(CellSkuItemViewTest, TheFlightNeedsAnAnchorShowsTheTrailAndARestartPutsItBack) {
    view->CollectAnimation(nullptr);
    EXPECT_FALSE(TrailShown()) << "no anchor, no flight";
    EXPECT_EQ(view->_moveEffect->EndAnchor(), nullptr);

    Engine::Transform* target = GameObject::Create("Target", canvasObject)->GetTransform();
    // At half size before the flight, so the check for 1 shows that CollectAnimation itself
    // restores the scale.
    view->_handlerGO->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    view->CollectAnimation(target);
    EXPECT_TRUE(TrailShown());
    EXPECT_EQ(view->_moveEffect->EndAnchor(), target);
    EXPECT_EQ(view->CollectTarget(), target);
    EXPECT_FLOAT_EQ(HandlerScale(), 1);

    // Shrunk again to show that Restart resets the size as well as hiding the trail and forgetting
    // the target.
    view->_handlerGO->GetTransform()->SetLocalScale({0, 0, 0});
    view->Restart();
    EXPECT_FALSE(TrailShown());
    EXPECT_EQ(view->CollectTarget(), nullptr);
    EXPECT_FLOAT_EQ(HandlerScale(), 1);
}

TEST_F(CellSkuItemViewTest, ALostItemPlaysTheInvalidWordSoundShakesThenShrinksAway) {
    view->PlayLoseItemAnimation();
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].id, Audio::AudioIndex::word_invalid);
    EXPECT_FALSE(sounds->played[0].loop);
    EXPECT_FLOAT_EQ(sounds->played[0].volume, 1);

    // The shake leaves the scale alone: it is still 1 at 0.15 s, and the shrink after it has
    // reached 0 by 0.45 s.
    RunFor(0.15);
    EXPECT_FLOAT_EQ(HandlerScale(), 1) << "shaking, not shrinking yet";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(HandlerScale(), 0);

    // A new item stops a shrink on its way and shows at full size.
    view->PlayLoseItemAnimation();
    RunFor(0.3);
    view->SetupSkuItem(SkuItem(12, 1), "");
    // Takes the time since the second loss to 0.6 s, past the 0.45 s by which the first shrink had
    // ended. Had the set-up not stopped the shrink, the scale would be 0 by now.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(HandlerScale(), 1);
}

} // namespace
} // namespace Corvella::Tillora
