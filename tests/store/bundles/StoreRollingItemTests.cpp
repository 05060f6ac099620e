// The store's rolling strip from its shipped layout: the faces an offer sets up (free, coins, money, video and
// its fallback), the type no face shows, the presses while a face is enabled, the out-of-coins tooltip, the
// spin's length and the strip's slots, background and timer.

#include "ui/items/bundles/BundleItemTestSupport.h"

#include "store/bundles/StoreBundleLayouts.h"
#include "store/bundles/StoreRollingItemsContainer.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TimerQueue.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

using Type = MultiPromotionOfferType;

// Builds the strip from its layout on top of the base's runtime, with the tween manager installed
// first. Tests add slots to the strip: a slot (StoreRollingPlacement) holds a current and a next
// face (StoreRollingItem), and a face is set up from an offer made by MakeTerms() and Offer().
class StoreRollingItemTest : public BundleItemTest {
protected:
    StoreRollingItemTest() : tweens(Engine::EngineTweens::Install(*runtime)) {
        StoreBundleLayouts::Register(loader, TestSkuAssets());
        Engine::GameObject* templ =
            loader.LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "store_rolling_items.json");
        strip = Engine::GameObject::Instantiate(*templ, canvasObject)->GetComponent<StoreRollingItemsContainer>();
    }
    // The base would destroy the interface and the runtime only after this body has run. They are
    // reset here so that the objects are gone before the tweens they may use are uninstalled.
    ~StoreRollingItemTest() override {
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // The offer outlives its slot (which it only names).
    static std::shared_ptr<const RollingShopOffer> Offer(RollingShopOffer::Terms terms) {
        // The slot is a temporary that ends with this statement; the returned pointer is what
        // keeps the offer alive.
        return RollingShopSlot::Create(1, {std::move(terms)})->CurrentOffer();
    }
    // The reward holds two items, 250 coins and two of SKU 12, so a view that shows one item has
    // to choose. Price, option and badge are left for the test to fill in.
    static RollingShopOffer::Terms MakeTerms(Type type, Type fallback = Type::Free) {
        RollingShopOffer::Terms terms;
        terms.type = type;
        terms.fallbackType = fallback;
        terms.reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 250));
        terms.reward.Add(SkuItem(12, 2));
        return terms;
    }
    // Adds a new slot at every call and gives its current face, or null when the strip made no
    // slot.
    StoreRollingItem* Face() {
        StoreRollingPlacement* slot = strip->AddPlacement();
        return slot != nullptr ? slot->_currentItem.Get() : nullptr;
    }
    static bool Shown(const Engine::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    template <typename T> static bool Shown(const Engine::ObjectPtr<T>& part) {
        // A pointer to a GameObject is tested as it is; a component is tested through the object
        // it sits on.
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            return Shown(part.Get());
        } else {
            return part && part->GetGameObject()->ActiveSelf();
        }
    }
    // Read from the image on the button's own object, as the sprite is what sets the button's
    // colour.
    static std::string ButtonSprite(const StoreRollingItem& face) {
        return face._buyButton->GetGameObject()->GetComponent<Engine::UI::Image>()->Sprite();
    }

    Engine::TweenManager& tweens;
    Engine::UI::UILayoutLoader loader;
    StoreRollingItemsContainer* strip = nullptr;
};

TEST_F(StoreRollingItemTest, EachOfferTypeSetsItsButtonFace) {
    auto option = Option(R"({"id":1,"gid":1,"pandroid":"p1"})", {{"p1", "$4.99"}});
    ASSERT_NE(option, nullptr);
    struct Case {
        const char* name;
        Type type;
        Type fallback;
        bool useFallback;
        // Free and money offers share this one text, which reads either "free" or the option's
        // price.
        const char* hardFree; // "": hidden
        const char* video;    // "": hidden
        bool coinIcon;
        bool videoIcon;
        const char* sprite;
    };
    const Case cases[] = {
        {"free", Type::Free, Type::Free, false, "free", "", false, false, "button_green"},
        {"coins", Type::Soft, Type::Free, false, "", "", true, false, "button_green"},
        {"money", Type::Hard, Type::Free, false, "$4.99", "", false, false, "button_green"},
        {"video", Type::VideoReward, Type::Soft, false, "", "watch", false, true, "button_purple"},
        {"video in its fallback form", Type::VideoReward, Type::Free, true, "free", "", false, false, "button_green"},
    };
    // One face set up in turn for every case: each set-up starts from the reset, whatever the one before showed.
    StoreRollingItem* face = Face();
    ASSERT_NE(face, nullptr);
    // Every case gets a coin price and an option, so the face must choose by type: the free offer
    // still reads "free" and the coin offer does not print $4.99. The flag, not the fallback type,
    // decides the form: the video with a Soft fallback still reads "watch", while the one with the
    // flag set looks just like a free offer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto terms = MakeTerms(c.type, c.fallback);
        terms.coinPrice = 1500;
        terms.ppOption = option;
        face->Setup(Offer(std::move(terms)), c.useFallback);
        EXPECT_EQ(Shown(face->_hardFreeButtonText), *c.hardFree != '\0');
        if (*c.hardFree != '\0') {
            EXPECT_EQ(face->_hardFreeButtonText->Text(), c.hardFree);
        }
        EXPECT_EQ(Shown(face->_rvButtonText), *c.video != '\0');
        if (*c.video != '\0') {
            EXPECT_EQ(face->_rvButtonText->Text(), c.video);
        }
        EXPECT_EQ(Shown(face->_coinIcon), c.coinIcon);
        EXPECT_EQ(Shown(face->_rvIcon), c.videoIcon);
        EXPECT_EQ(ButtonSprite(*face), c.sprite);
        EXPECT_TRUE(face->_buyButton->Interactable());
        EXPECT_EQ(face->UseFallback(), c.useFallback);
    }
    // Set by the money case, the third of five; the two video set-ups after it do not clear the
    // mark.
    EXPECT_TRUE(face->IsHardCurrencyOffer()) << "a face once sold for money stays marked";
}

TEST_F(StoreRollingItemTest, ACoinOfferShowsItsPriceAsPlainDigitsAndTheRewardItsFirstItem) {
    StoreRollingItem* face = Face();
    ASSERT_NE(face, nullptr);
    auto terms = MakeTerms(Type::Soft);
    terms.coinPrice = 1500;
    terms.showBadge = true;
    terms.badgeText = "HOT";
    face->Setup(Offer(std::move(terms)), false);
    EXPECT_EQ(face->_softButtonText->Text(), "1500") << "no digit groups";
    EXPECT_TRUE(Shown(face->_badgeRoot));
    EXPECT_EQ(face->_badgeText->Text(), "HOT");
    ASSERT_NE(face->_oneItemReward.Get(), nullptr);
    // The reward has two items, but both of its cells must show the first: 250 coins, not SKU 12.
    for (const auto* cell :
         {face->_oneItemReward->_genericUISkuItemStatic.Get(), face->_oneItemReward->_genericUISkuItemReward.Get()}) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Sku(), SkuId::Coins);
        EXPECT_EQ(cell->Amount(), 250);
    }

    // The same face is used again with terms that have no badge, so the set-up has to hide the old
    // one itself.
    face->Setup(Offer(MakeTerms(Type::Free)), false);
    EXPECT_FALSE(Shown(face->_badgeRoot)) << "the next offer has no badge";
}

TEST_F(StoreRollingItemTest, AMoneyOfferShowsTheExpressPayButtonOnlyWhenAsked) {
    auto option = Option(R"({"id":1,"gid":1,"pandroid":"p1"})", {{"p1", "$1.99"}});
    StoreRollingPlacement* slot = strip->AddPlacement();
    ASSERT_NE(slot, nullptr);
    // The last argument asks for the express-pay button. It is true here, yet a free offer must
    // keep the normal button.
    StoreRollingItem* face = slot->SetupCurrent(Offer(MakeTerms(Type::Free)), false, true);
    EXPECT_FALSE(Shown(face->_applePayButtonRoot)) << "only a money offer has the express-pay button";
    EXPECT_TRUE(Shown(face->_buyButton));

    auto money = MakeTerms(Type::Hard);
    money.ppOption = option;
    // The slot fills the same face again, so the pointer from the first set-up stays valid for the
    // checks below.
    slot->SetupCurrent(Offer(std::move(money)), false, true);
    EXPECT_TRUE(Shown(face->_applePayButtonRoot));
    EXPECT_FALSE(Shown(face->_buyButton));
    EXPECT_EQ(face->_applePayPriceText->Text(), "$1.99");
    // The same offer is set up once more with the button not asked for, which must bring the
    // normal one back.
    slot->SetupCurrent(face->Offer(), false, RollingShopExtensions::IsApplePayButtonsEnabled(nullptr));
    EXPECT_FALSE(Shown(face->_applePayButtonRoot)) << "the game's express-pay query is always false";
    EXPECT_TRUE(Shown(face->_buyButton));

    // The next offer goes to the slot's other face and leaves the current one as it is. These
    // terms carry no option, so the price text must come out empty.
    StoreRollingItem* next = slot->SetupNext(Offer(MakeTerms(Type::Hard)), false, false);
    EXPECT_EQ(next, slot->_newItem.Get());
    EXPECT_EQ(next->_hardFreeButtonText->Text(), "") << "a money offer without an option shows no price";
}

TEST_F(StoreRollingItemTest, ATypeOutsideTheFourRaisesAnArgumentErrorNamingType) {
    StoreRollingItem* face = Face();
    ASSERT_NE(face, nullptr);
    try {
        // The cast makes a value that no named offer type has. The set-up must throw and not show
        // a face with no button text.
        face->Setup(Offer(MakeTerms(static_cast<Type>(7))), false);
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "type");
    }
}

TEST_F(StoreRollingItemTest, AnEnabledFacePassesPressesWithItsFallbackFlagAndTheTooltipBlocksTheButtons) {
    StoreRollingPlacement* slot = strip->AddPlacement();
    ASSERT_NE(slot, nullptr);
    // Set up in its fallback form, so every press below must carry true.
    StoreRollingItem* face = slot->SetupCurrent(Offer(MakeTerms(Type::VideoReward)), true, false);
    EXPECT_EQ(face->Placement(), slot) << "the enabled slot owns its current face";
    std::vector<bool> presses;
    auto pressed = face->Pressed.Subscribe([&](StoreRollingItem& item, bool fallback) {
        EXPECT_EQ(&item, face);
        presses.push_back(fallback);
    });
    // The set-up did not ask for the express-pay button, so its root is turned on by hand before
    // the press.
    face->_applePayButtonRoot->SetActive(true);
    face->_buyButton->Press();
    face->_applePayButton->Press();
    EXPECT_EQ(presses, (std::vector<bool>{true, true}));

    face->SetEnabled(false);
    face->_buyButton->Press();
    EXPECT_EQ(presses.size(), 2u) << "a disabled face does not listen";
    // The count goes from 2 to 3, not 4: enabling the face again must not add a second listener.
    face->SetEnabled(true);
    face->_buyButton->Press();
    EXPECT_EQ(presses.size(), 3u);

    // A tooltip whose "show" clip lasts 0.5 s.
    face->_outOfCoinsMessage->GetAnimator().AddState({"show", 30, 0.5f, false});
    // The buttons are blocked for as long as the clip plays. After 4 frames of 0.1 s, 0.4 s have
    // passed and they are still blocked; after 3 more it is 0.7 s, past the clip's 0.5 s, so the
    // tooltip is gone and both buttons work again.
    face->ShowNotEnoughCoinsTooltip();
    EXPECT_TRUE(Shown(face->_outOfCoinsMessage));
    EXPECT_FALSE(face->_buyButton->Interactable());
    Frames(4, 0.1f);
    EXPECT_FALSE(face->_buyButton->Interactable()) << "blocked while the tooltip shows";
    Frames(3, 0.1f);
    EXPECT_FALSE(Shown(face->_outOfCoinsMessage));
    EXPECT_TRUE(face->_buyButton->Interactable());
    EXPECT_TRUE(face->_applePayButton->Interactable());
}

TEST_F(StoreRollingItemTest, TheSpinEnds990MsAfterItStartsAlsoWithoutASpinState) {
    // The spin is timed on this queue, not by frames, so the test can stop 1 ms short of its end.
    // The scope must be in place before the spin starts, and it ends before the queue it points
    // to.
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    StoreRollingPlacement* slot = strip->AddPlacement();
    ASSERT_NE(slot, nullptr);
    // The layout as shipped has no spin state, so the first half shows that the wait does not
    // depend on an animation.
    ASSERT_FALSE(slot->_animator->GetAnimator().HasState(StoreRollingPlacement::SpinState));
    Task<> spin = slot->PlaySpinAsync();
    timers.Advance(std::chrono::milliseconds{989});
    EXPECT_FALSE(spin.IsCompleted());
    timers.Advance(std::chrono::milliseconds{1});
    EXPECT_TRUE(spin.IsCompleted());

    // With the state, it plays and still ends at 990 ms, whatever the clip's length; the slot may go meanwhile.
    slot->_animator->GetAnimator().AddState({"spin", 30, 3.0f, false});
    spin = slot->PlaySpinAsync();
    EXPECT_TRUE(slot->_animator->GetAnimator().IsInState("spin"));
    // The strip drops the slot while its spin is still waiting. The task must finish without it,
    // and slot must not be used from here on.
    strip->ClearItems();
    Frame();
    timers.Advance(std::chrono::milliseconds{990});
    EXPECT_TRUE(spin.IsCompleted());
}

TEST_F(StoreRollingItemTest, TheStripMakesSlotsUnderItsParentAndSetsItsBackgroundAndTimer) {
    StoreRollingPlacement* first = strip->AddPlacement();
    StoreRollingPlacement* second = strip->AddPlacement();
    ASSERT_EQ(strip->Placements().size(), 2u);
    // Slots are listed in the order they were added.
    EXPECT_EQ(strip->Placements()[0].Get(), first);
    EXPECT_EQ(first->GetTransform()->Parent(), strip->_placementParent.Get());
    EXPECT_NE(first->_currentItem.Get(), second->_currentItem.Get()) << "each slot has faces of its own";
    strip->SetTimerActive(true);
    strip->SetTimerText("23:59:59");
    EXPECT_TRUE(Shown(strip->_timerRoot));
    EXPECT_EQ(strip->_timerText->Text(), "23:59:59");
    strip->SetBackgroundImage("https://cdn.test/strip.png");
    EXPECT_EQ(strip->_backgroundImage->ImageUrl(), "https://cdn.test/strip.png");

    // Clearing must empty both the strip's own list and the parent object; the children are
    // counted after a frame has run.
    strip->ClearItems();
    Frame();
    EXPECT_TRUE(strip->Placements().empty());
    EXPECT_EQ(strip->_placementParent->ChildCount(), 0u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
