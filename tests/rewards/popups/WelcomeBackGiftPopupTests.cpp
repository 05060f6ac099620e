// The reward collect popup from its shipped template on a manual tween clock: its slots and counters against the
// overlay, the rows of the other SKUs, the automatic collect, when it closes, its fade, and the lives overlay.

#include "RewardPopupsTestSupport.h"

#include "rewards/popups/WelcomeBackGiftPopup.h"

#include "platform/frontend/ScreenReader.h"
#include "player/skus/SkuTestCatalog.h"
#include "support/BuildPaths.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

using Presentation::WelcomeBackGiftPopup;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;

// Pictures of every SKU with a name: the grid rows need many SKUs.
std::shared_ptr<const SkuAssetData_SO> EveryAsset() {
    std::vector<SkuAsset> assets;
    // Id 0 and Max itself are left out, and so are ids without a name, which would give an empty
    // picture path.
    for (std::uint16_t id = 1; id < static_cast<std::uint16_t>(SkuId::Max); ++id) {
        const auto sku = static_cast<SkuId>(id);
        if (!GetName(sku).empty()) {
            assets.push_back({sku, "sku/" + std::string(GetName(sku)), std::string(GetName(sku))});
        }
    }
    return std::make_shared<SkuAssetData_SO>(std::move(assets), nullptr);
}

// Wires the popup to a fake overlay and to counted reward sounds. The overlay and the popup's
// services share the same balances object, so the amounts a test sets are what both of them read.
class WelcomeBackGiftPopupTest : public RewardPopupsTest {
protected:
    WelcomeBackGiftPopupTest() {
        AppCatalog();
        Engine::GameObject* overlayObject = Engine::GameObject::Create("Overlay", canvasObject);
        overlayObject->AddComponent<Engine::UI::RectTransform>();
        overlay = overlayObject->AddComponent<FakeBalanceOverride>();
        overlay->coinsBalanceEffect.Reset(Counter("Coins", overlayObject));
        overlay->shovelsBalanceEffect.Reset(Counter("Shovels", overlayObject));
        overlay->balances = balances;
        overlayObject->SetActive(false);

        auto loader = Popups::PopupLayouts::CreateLoader();
        GridItemLayouts::Register(*loader);
        // The lambda captures the fixture and reads its members when it is called. A test that
        // needs more pictures therefore assigns assets before it calls Show.
        WelcomeBackGiftPopup::RegisterLayout(*loader, [this] {
            Presentation::WelcomeBackGiftPopupServices services;
            services.Assets = assets;
            services.Inventory = balances;
            services.Overlay = [this] { return overlay; };
            services.PlayRewardSound = [this] { ++sounds_; };
            return services;
        });
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::welcome_back_gift, "welcome_back_gift_popup.json");
    }
    // Puts the counter and its label on one new object. The label has to be linked here because
    // Text reads the shown amount through labelText.
    Effects::UITextCounterEffect* Counter(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::RectTransform>();
        auto* counter = go->AddComponent<Effects::UITextCounterEffect>();
        counter->labelText.Reset(go->AddComponent<Engine::UI::TextLabel>());
        return counter;
    }
    // Shows the popup and returns it once its template is built, or null if it is not loaded or is
    // of another type. Callers check the result with ASSERT_TRUE and keep it in an ObjectPtr,
    // since a closed popup may already be destroyed when they look at it again.
    WelcomeBackGiftPopup* Show(SkuBundle bundle, bool autoCollect = false, float delay = 0, float fade = 0) {
        auto inData = std::make_shared<WelcomeBackGiftPopupInData>(std::move(bundle));
        inData->HeaderText = "Enjoy Your Reward!";
        inData->AutoCollect = autoCollect;
        inData->DelayBeforeAutocollect = delay;
        inData->CustomFadeDuration = fade;
        // EXPECT_TRUE is needed here because the ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(manager->Show(Popups::PopupID::welcome_back_gift, inData));
        // The template is built on the next frame.
        RunFor(0.01);
        return dynamic_cast<WelcomeBackGiftPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::welcome_back_gift));
    }
    static std::string Text(const Engine::ObjectPtr<Effects::UITextCounterEffect>& counter) {
        return counter->labelText->Text();
    }
    std::vector<std::string> Screen() const { return Engine::Frontend::ScreenReader::Read(*ui).lines; }

    std::shared_ptr<const SkuAssetData_SO> assets = TestAssets();
    FakeBalanceOverride* overlay = nullptr;
    int sounds_ = 0;
};

TEST_F(WelcomeBackGiftPopupTest, CoinsCountDownInTheirSlotWhileTheOverlayCountsUpAndTheHoldingsShowTheRealAmounts) {
    // The amounts already include the reward. The popup has to work back to the old values: 10000
    // - 500 = 9500 coins and 4 - 3 = 1 hammer, which is what the overlay and the holdings show
    // before the collect.
    balances->amounts = {{SkuId::Coins, 10000}, {SkuId::Hammer, 4}};
    const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
        Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(SkuBundle{Item(SkuId::Coins, 500), Item(SkuId::Hammer, 3)}));
    ASSERT_TRUE(popup);
    RunFor(0.5);
    EXPECT_EQ(Text(popup->_itemCoinBalance), "+500");
    EXPECT_EQ(popup->OverlayData().coin_old_value, 9500);
    EXPECT_EQ(popup->OverlayData().coin_add_value, 500);
    EXPECT_EQ(overlay->coinsBalanceEffect->labelText->Text(), "9500");
    ASSERT_EQ(popup->SkuGrid().size(), 1u);
    const auto& holdings = popup->_targetItemGridController->Items();
    ASSERT_EQ(holdings.size(), 1u);
    EXPECT_THAT(popup->SkuGrid()[0]->_genericUISkuItem->PresentText(), ElementsAre("Hammer x3"));
    EXPECT_THAT(holdings[0]->_genericUISkuItem->PresentText(), ElementsAre("Hammer x1"));
    const std::vector<std::string> screen = Screen();
    EXPECT_THAT(screen, Contains("  Enjoy Your Reward!"));
    EXPECT_THAT(screen, Contains("  [1] Tap to Claim!"));

    popup->_collectButton->OnClick().Invoke();
    EXPECT_TRUE(popup->IsCollecting());
    // The button is locked as soon as the collect starts, so a second tap cannot start another
    // one.
    EXPECT_FALSE(popup->_collectButton->Interactable());
    EXPECT_EQ(sounds_, 1);
    RunFor(0.7);
    EXPECT_THAT(holdings[0]->_genericUISkuItem->PresentText(), ElementsAre("Hammer x4"));
    // The coins' step comes after the goods' 0.8 s: the slot counts 0.6 s, the overlay 0.6 s after 0.5 s.
    RunFor(0.85);
    // This is 0.7 + 0.85 = 1.55 s after the click, just before the close at 1.6 s. The slot's
    // count ran from 0.8 s to 1.4 s, so it has reached zero. The next step goes to 1.65 s, just
    // past the close.
    EXPECT_EQ(Text(popup->_itemCoinBalance), "+0");
    EXPECT_TRUE(popup->IsShowing());
    RunFor(0.1);
    EXPECT_TRUE(!popup || !popup->IsShowing()) << "closed 1.6 s after the collect";
    // By the times above, the overlay's own count would last until 0.8 + 0.5 + 0.6 = 1.9 s. The
    // full balance is expected already at 1.65 s, so closing the popup must not leave a
    // half-counted number on the label.
    EXPECT_EQ(overlay->coinsBalanceEffect->labelText->Text(), "10000") << "the overlay ends on the balance";
}

TEST_F(WelcomeBackGiftPopupTest, OtherSkusGoToTheSecondRowFromTheSeventhOnlyForSevenToTwelveOfThem) {
    assets = EveryAsset();
    const std::vector<SkuId> others{SkuId::Hammer,
                                    SkuId::BombH,
                                    SkuId::BombV,
                                    SkuId::Hose,
                                    SkuId::Fireworks,
                                    SkuId::Goose,
                                    SkuId::Ant,
                                    SkuId::Pecker,
                                    SkuId::MagicWand,
                                    SkuId::PreGameMagicWand,
                                    SkuId::PreGameFireworks,
                                    SkuId::DailyWordHammer,
                                    SkuId::InGamePecker};
    struct Case {
        std::size_t count;
        std::vector<std::int32_t> rows;
    };
    // With nine SKUs, indexes 0 to 5 stay in row 0 and 6 to 8 go to row 1. Six is one below the
    // range that splits and thirteen is one above it, so both keep a single row.
    for (const Case& c : {Case{9, {0, 0, 0, 0, 0, 0, 1, 1, 1}}, Case{6, std::vector<std::int32_t>(6, 0)},
                          Case{13, std::vector<std::int32_t>(13, 0)}}) {
        SCOPED_TRACE(c.count);
        // The coins have their own slot. They are in the bundle to show that they add nothing to
        // the booster count, the rows or the grid.
        SkuBundle bundle{Item(SkuId::Coins, 5)};
        for (std::size_t i = 0; i < c.count; ++i) {
            bundle.Add(Item(others[i], 1));
        }
        const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
            Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(std::move(bundle)));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->BoostersCount(), static_cast<std::int32_t>(c.count));
        EXPECT_EQ(popup->Rows(), c.rows);
        EXPECT_EQ(popup->SkuGrid().size(), c.count);
        // The popup is hidden and given a second to finish, so that the next case shows it from a
        // closed state.
        popup->Hide(true);
        RunFor(1.0);
    }
}

TEST_F(WelcomeBackGiftPopupTest, TheAutomaticCollectWaitsItsDelayAndTheCloseFollowsTheGoodsAndTheGrid) {
    struct Case {
        const char* name;
        std::vector<SkuItem> bundle;
        float delay;
        double collectsAt;
        double closesAfter;
    };
    // A delay of 0 still collects after 1 s, while a delay of 2 collects at 2 s and not at 3. The
    // second close time is the sum 0.8 + 0.2 + 0.8 = 1.8 s.
    const std::vector<Case> cases{
        {"only coins, no delay", {Item(SkuId::Coins, 100)}, 0.0f, 1.0, 1.6},
        // The goods' 0.8 s, the grid's stagger of 0.2 s, then the goods' 0.8 s again.
        {"three boosters and lives after 2 s",
         {Item(SkuId::Hammer, 1), Item(SkuId::BombH, 1), Item(SkuId::Fireworks, 1), Item(SkuId::Lives, 30)},
         2.0f,
         2.0,
         1.8},
    };
    assets = EveryAsset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkuBundle bundle;
        for (const SkuItem& item : c.bundle) {
            bundle.Add(item);
        }
        const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
            Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(std::move(bundle), true, c.delay));
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->_collectButton->Interactable());
        EXPECT_EQ(popup->_buttonText->Text(), "");
        EXPECT_FALSE(popup->_collectButton->GetGameObject()->ActiveSelf()) << "no label-less button on the screen";
        // Both moments are checked from 0.05 s before to 0.05 s after. For the second case the
        // checks fall at 1.95 and 2.05 s for the collect, then at 3.75 and 3.85 s around the close
        // at 2.0 + 1.8 = 3.8 s, leaving out the short frame that Show runs.
        RunFor(c.collectsAt - 0.05);
        EXPECT_FALSE(popup->IsCollecting());
        RunFor(0.1);
        EXPECT_TRUE(popup->IsCollecting());
        RunFor(c.closesAfter - 0.1);
        EXPECT_TRUE(popup->IsShowing());
        RunFor(0.1);
        EXPECT_TRUE(!popup || !popup->IsShowing());
        RunFor(1.0);
    }
}

TEST_F(WelcomeBackGiftPopupTest, FourBoostersCloseOnePointOneSecondsAfterTheCollect) {
    assets = EveryAsset();
    const Engine::ObjectPtr<WelcomeBackGiftPopup> popup = Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(
        SkuBundle{Item(SkuId::Hammer, 1), Item(SkuId::BombH, 1), Item(SkuId::BombV, 1), Item(SkuId::Fireworks, 1)}));
    ASSERT_TRUE(popup);
    // Four boosters stagger over 0.3 s where three took 0.2 s, which is 0.1 s for each booster
    // after the first. With the goods' 0.8 s the popup closes at 1.1 s, so the checks below stand
    // at 1.05 and 1.15 s.
    EXPECT_FLOAT_EQ(popup->DurationMinusGoods(), 0.3f);
    RunFor(0.5);
    // Collects without the button, which leads to the same timed steps as a tap.
    popup->CollectAndHide();
    RunFor(1.05);
    EXPECT_TRUE(popup->IsShowing());
    RunFor(0.1);
    EXPECT_TRUE(!popup || !popup->IsShowing());
}

TEST_F(WelcomeBackGiftPopupTest, ACustomFadeTimesTheFadeInAndOut) {
    const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
        Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(SkuBundle{Item(SkuId::Coins, 5)}, false, 0, 0.3f));
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->animDuration, 0.3f);
    EXPECT_FLOAT_EQ(popup->reverseAnimDuration, 0.3f);
    // Show has already run 0.01 s of the 0.3 s fade, so alpha is near 0.03 and not exactly 0. The
    // tolerance further down covers the same offset: 0.16 of 0.3 s is about 0.53.
    EXPECT_LT(popup->_baseCanvasGroup->Alpha(), 0.1f);
    RunFor(0.15);
    EXPECT_NEAR(popup->_baseCanvasGroup->Alpha(), 0.5f, 0.1f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(popup->_baseCanvasGroup->Alpha(), 1.0f);
    // Passing true does not skip the fade: halfway through the 0.3 s the window is still half
    // visible.
    popup->Hide(true);
    RunFor(0.15);
    EXPECT_NEAR(popup->_baseCanvasGroup->Alpha(), 0.5f, 0.1f);
}

TEST_F(WelcomeBackGiftPopupTest, TheLivesOverlayReadsTheRewardedSkusOwnBalance) {
    balances->amounts = {{SkuId::Lives, 5}, {SkuId::LivesUnlimited, 60}};
    struct Case {
        SkuItem reward;
        std::int32_t oldValue;
        std::int32_t added;
    };
    // Each old value is the SKU's own balance less the reward: 5 - 2 = 3 and 60 - 60 = 0. Taking
    // the plain lives for the unlimited reward would give 5 - 60 = -55.
    for (const Case& c : {Case{Item(SkuId::Lives, 2), 3, 2}, Case{Item(SkuId::LivesUnlimited, 60), 0, 60}}) {
        SCOPED_TRACE(GetName(static_cast<SkuId>(c.reward.Sku)));
        const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
            Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(SkuBundle{c.reward}));
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->_lives->GetGameObject()->ActiveSelf());
        EXPECT_EQ(popup->OverlayData().lives_old_value, c.oldValue);
        EXPECT_EQ(popup->OverlayData().lives_add_value, c.added);
        popup->Hide(true);
        RunFor(1.0);
    }
}

TEST_F(WelcomeBackGiftPopupTest, ClosedOrDestroyedDuringTheCollectItsDelayedStepsDoNothing) {
    balances->amounts = {{SkuId::Coins, 600}, {SkuId::Hammer, 4}};
    // The destroyed case runs last, so no other popup has to be shown after an object was removed
    // without going through Hide.
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "closed");
        const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
            Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(SkuBundle{Item(SkuId::Coins, 500), Item(SkuId::Hammer, 3)}));
        ASSERT_TRUE(popup);
        RunFor(0.5);
        popup->CollectAndHide();
        // At 0.2 s the collect is under way, but the coins' step at 0.8 s is still pending when
        // the popup goes away.
        RunFor(0.2);
        if (destroyed) {
            Engine::Object::DestroyImmediate(popup->GetGameObject());
        } else {
            popup->Hide(true);
        }
        RunFor(0.1);
        // The text is taken 0.1 s after the popup went, so whatever the close itself writes to the
        // label is part of the reference. Only a later change fails the test.
        const std::string shown = overlay->coinsBalanceEffect->labelText->Text();
        // The coins' step was due 0.8 s after the collect: it would count the overlay up again.
        RunFor(2.0);
        EXPECT_EQ(overlay->coinsBalanceEffect->labelText->Text(), shown);
        EXPECT_FALSE(overlay->coinsBalanceEffect->IsCounting()) << "the overlay counts nothing after the popup";
        // The manager's list is checked just for the popup closed through Hide, the path on which
        // the manager takes part in the close.
        if (!destroyed) {
            EXPECT_FALSE(manager->HasActivePopups());
        }
    }
}

TEST_F(WelcomeBackGiftPopupTest, WithoutABundleAnEmptyFrameStillClosesByItsButton) {
    // The Show helper requires a bundle, so this test builds its data and calls the manager
    // itself.
    auto inData = std::make_shared<WelcomeBackGiftPopupInData>();
    ASSERT_TRUE(manager->Show(Popups::PopupID::welcome_back_gift, inData));
    RunFor(0.01);
    const Engine::ObjectPtr<WelcomeBackGiftPopup> popup(
        dynamic_cast<WelcomeBackGiftPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::welcome_back_gift)));
    ASSERT_TRUE(popup);
    RunFor(0.5);
    EXPECT_THAT(popup->SkuGrid(), ::testing::IsEmpty());
    popup->_collectButton->OnClick().Invoke();
    RunFor(1.5);
    EXPECT_TRUE(!popup || !popup->IsShowing());
}

// A popup kept loaded in the game mode is shown again by the same instance: the second reward's window shows as
// the first one's did (the hide's fade of the window is no fade of the next showing), and closes the same way.
TEST_F(WelcomeBackGiftPopupTest, ASecondRewardInTheKeptPopupShowsItsWindowAndClosesAgain) {
    // The entries are edited by reference and before the first Show, so the popup is already
    // marked to be kept in the current mode when it first closes.
    for (Popups::PopupInfo& entry : manager->popupInfos) {
        if (entry.popupId == Popups::PopupID::welcome_back_gift) {
            entry.preserveOn = gameManager->mode;
        }
    }
    const Engine::ObjectPtr<WelcomeBackGiftPopup> first =
        Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(SkuBundle{Item(SkuId::Coins, 500)}, true));
    ASSERT_TRUE(first);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Engine::ObjectPtr<WelcomeBackGiftPopup> popup =
            round == 0 ? first
                       : Engine::ObjectPtr<WelcomeBackGiftPopup>(Show(SkuBundle{Item(SkuId::Coins, 500)}, true));
        // Round 1 proves something only if Show hands back the same object. A fresh instance would
        // start with a clean window and hide a fade left over from round 0.
        ASSERT_EQ(popup.Get(), first.Get()) << "the kept instance";
        RunFor(0.5);
        EXPECT_FLOAT_EQ(popup->_baseCanvasGroup->Alpha(), 1.0f);
        EXPECT_THAT(Screen(), Contains("  Enjoy Your Reward!"));
        // With no delay the collect comes at 1 s and the close 1.6 s later, so 4.5 s in all is
        // well past the end. The kept popup is then inactive but not destroyed, which is why it
        // can still be read through the pointer.
        RunFor(4.0);
        EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(manager->HasActivePopups());
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
