// The bubble gift's popup over its shipped layout: the open-now button takes the way of the panel shown, a refused
// way changes nothing, and a paid gift's items fly out (one to the solo position, several to the grid in order,
// again from the first grid position on the next opening) until "Tap" closes the popup.

#include "wordgame/bubblegift/BubbleGiftPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "backend/localization/ILocalizationProvider.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"
#include "support/MapLocalization.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// Builds a gift from a flat list of SKU id and amount pairs: {1, 40} is one item, 40 of SKU 1, and
// {1, 40, Hammer, 2} is two items in that order. The order matters, because the reward tests
// expect the items to fly out as listed.
std::shared_ptr<const BubbleGiftItem> Gift(BubbleGiftOpenType type, const std::vector<std::int64_t>& skus) {
    BubbleGiftItem::Values values;
    values.Id = 1;
    values.OpenType = type;
    // The "20" expected on the coin panel is this price.
    values.OpenPrice = 20;
    values.GiftDuration = 120;
    auto reward = std::make_shared<SkuBundle>();
    // Comparing i + 1 with the size keeps an empty list from wrapping the unsigned subtraction,
    // and drops a last id that has no amount after it.
    for (std::size_t i = 0; i + 1 < skus.size(); i += 2) {
        reward->Add(SkuItem(static_cast<std::uint16_t>(skus[i]), static_cast<std::int32_t>(skus[i + 1])));
    }
    values.Reward = std::move(reward);
    return std::make_shared<BubbleGiftItem>(std::move(values));
}

// A payment that goes through hands back the gift's own reward, so what flies out can be checked
// against the list given to Gift.
std::shared_ptr<const SkuBundle> BundleOf(const BubbleGiftItem& gift) {
    return gift.Reward();
}

// Fixture that registers the popup with fake services. The fakes read the fixture's fields at the
// moment they are called, so a test can change the gift, the time left or the price between two
// openings without registering the popup again. Each payment that starts leaves its name in ways.
class BubbleGiftPopupTest : public Popups::Testing::PopupTest {
protected:
    BubbleGiftPopupTest() {
        auto services = std::make_shared<BubbleGiftPopupServices>();
        services->TimeLeft = [this] { return left; };
        services->StorePrice = [this] { return price; };
        services->CanShowVideo = [this] { return video; };
        services->OpenFree = [this] { return Pay("free"); };
        // A null bundle is the refusal. Pay is not reached then, so a refused coin payment leaves
        // no entry in ways.
        services->OpenForCoins = [this]() -> std::shared_ptr<const SkuBundle> {
            return coinsShort ? nullptr : Pay("coins");
        };
        // A video pays later, not within the press: its callback waits in pendingVideo until the
        // test calls it, which is a paid video, or drops it, which is one closed early.
        services->WatchVideo = [this](std::function<void(std::shared_ptr<const SkuBundle>)> paid) {
            ways.push_back("video");
            pendingVideo = std::move(paid);
        };
        // The task is already complete when returned, so the purchase needs no store round trip
        // and resolves while the test runs frames.
        services->BuyAsync = [this]() -> Task<std::shared_ptr<const SkuBundle>> {
            ways.push_back("store");
            return Task<std::shared_ptr<const SkuBundle>>::FromResult(BundleOf(*gift));
        };
        // Asked apart from BuyAsync, so that a store unable to sell can be told from a purchase
        // that was started: only the latter adds "store" to ways.
        services->CanPurchase = [this] { return storeCanSell; };
        auto loader = Popups::PopupLayouts::CreateLoader();
        BubbleGiftPopup::Register(*loader, services);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::bubble_gift, "bubble_gift_popup.json");
    }
    // The scene goes here and not in the base destructor, because the services capture this: the
    // fixture's own fields are still alive in this body, but are destroyed before the base
    // destructor runs.
    ~BubbleGiftPopupTest() override { ReleaseScene(); }

    std::shared_ptr<const SkuBundle> Pay(const char* way) {
        ways.push_back(way);
        return BundleOf(*gift);
    }
    // Shows the popup for the current gift and runs 0.5 s so that it is up before the test touches
    // it. The result is null if the popup is not loaded or has another type; the failed EXPECT
    // does not stop the test, so callers check the pointer themselves. Set gift, left, price and
    // video before calling this.
    BubbleGiftPopup* Open() {
        EXPECT_TRUE(manager->Show(Popups::PopupID::bubble_gift,
                                  std::make_shared<BubbleGiftPopupInData>(ScreenSource::Game, nullptr, gift)));
        Run(0.5);
        return dynamic_cast<BubbleGiftPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::bubble_gift));
    }
    // An unset pointer counts as hidden, so a missing object fails a check for shown instead of
    // crashing.
    static bool Shown(const Engine::ObjectPtr<Engine::GameObject>& object) { return object && object->ActiveSelf(); }
    // The popup's animator with its two hiding clips.
    static void WithHidingClips(BubbleGiftPopup& popup) {
        // A fatal assertion returns only from this helper, not from the test that called it, and
        // needs a void function to do so.
        ASSERT_TRUE(popup._animator);
        Engine::Animator& animator = popup._animator->GetAnimator();
        for (const char* clip : {BubbleGiftPopup::WinOutClip, BubbleGiftPopup::OutClip}) {
            // A clip the animator already has is kept as it is. One that is added lasts 0.3 s,
            // shorter than the 0.5 s the reward test runs after the tap.
            if (!animator.HasState(clip)) {
                animator.AddState({.name = clip, .length = 0.3f}, clip);
            }
        }
    }
    // Gives an empty name when there is no animator, so the comparison with a clip name fails
    // cleanly.
    static std::string HidingClip(BubbleGiftPopup& popup) {
        return popup._animator ? popup._animator->GetAnimator().CurrentStateName() : std::string();
    }

    // With the defaults below, an untouched fixture opens on the coin panel: a coin gift, time
    // still left, no store price and no video.
    std::shared_ptr<const BubbleGiftItem> gift = Gift(BubbleGiftOpenType::SoftCurrency, {1, 40});
    // 119 s reads "01:59" on the timer. Zero turns any gift free, whatever its type.
    std::chrono::seconds left = 119s;
    // No value means the store has no option to offer, and a store gift then falls back to coins.
    std::optional<std::string> price;
    bool video = false;
    bool coinsShort = false;
    bool storeCanSell = true;
    // Names of the payments started, in call order. Tests that open the popup more than once clear
    // it to judge a single opening.
    std::vector<std::string> ways;
    // Set by WatchVideo and empty at other times, so it also tells a test whether a video is
    // waiting to pay.
    std::function<void(std::shared_ptr<const SkuBundle>)> pendingVideo;
};

// Each row opens the popup anew, reads which panel is visible, presses the one shared button and
// checks that the matching payment ran once. The first row shows the precedence: its type is video
// and a video is ready, but no time is left, so it opens free.
TEST_F(BubbleGiftPopupTest, TheOpenNowButtonTakesTheWayOfThePanelShown) {
    struct Case {
        const char* name;
        BubbleGiftOpenType type;
        std::chrono::seconds left;
        std::optional<std::string> price;
        bool video;
        const char* way;
        // Text of everything visible, joined together. A second panel shown by mistake would
        // lengthen it and fail the comparison.
        const char* button;
    };
    const Case cases[] = {
        {"free", BubbleGiftOpenType::VideoReward, 0s, std::nullopt, true, "free", "Open Now"},
        {"coins", BubbleGiftOpenType::SoftCurrency, 119s, std::nullopt, true, "coins", "20"},
        {"video with fill", BubbleGiftOpenType::VideoReward, 119s, std::nullopt, true, "video", "Watch"},
        {"video without fill", BubbleGiftOpenType::VideoReward, 119s, std::nullopt, false, "coins", "20"},
        {"store with its option", BubbleGiftOpenType::HardCurrency, 119s, "$1.99", false, "store", "Open Now $1.99"},
        // Shown as the coin panel, and so paid with coins: the purchase could only fail without its option.
        {"store without an option", BubbleGiftOpenType::HardCurrency, 119s, std::nullopt, false, "coins", "20"},
    };
    for (const Case& c : cases) {
        gift = Gift(c.type, {1, 40});
        left = c.left;
        price = c.price;
        video = c.video;
        // Without this the earlier row's payment would still be listed, and the one-element
        // comparison below would fail.
        ways.clear();
        BubbleGiftPopup* popup = Open();
        ASSERT_NE(popup, nullptr) << c.name;
        // The countdown makes sense only while the gift still waits, so the free row expects it
        // hidden.
        EXPECT_EQ(Shown(popup->_timerLayout), c.left > 0s) << c.name;
        if (c.left > 0s) {
            EXPECT_EQ(popup->_timerText->Text(), "01:59") << c.name;
        }
        // The texts here are tags for the panels, not read from them: a visible panel adds its
        // tag. The store label's real text is checked separately below.
        const std::vector<std::pair<const Engine::ObjectPtr<Engine::GameObject>*, const char*>> panels{
            {&popup->_videoPanel, "Watch"}, {&popup->_softPanel, "20"}, {&popup->_hardPanel, "Open Now $1.99"}};
        std::string shown;
        for (const auto& [panel, text] : panels) {
            if (Shown(*panel)) {
                shown += text;
            }
        }
        // The free state has no panel in the list above; it is recognised by this label, whose
        // real text is read.
        if (popup->_openNowText->GetGameObject()->ActiveSelf()) {
            shown += popup->_openNowText->Text();
        }
        EXPECT_EQ(shown, c.button) << c.name;
        if (c.price) {
            EXPECT_EQ(popup->_hardCurrencyText->Text(), "Open Now " + *c.price) << c.name;
        }
        popup->_openNowButton->OnClick().Invoke();
        // Only the row that shows a video leaves a callback. The exchange empties the field before
        // the call, so the next row does not find it and pay a second time.
        if (pendingVideo) {
            std::exchange(pendingVideo, nullptr)(BundleOf(*gift));
        }
        Run(0.1);
        EXPECT_EQ(ways, std::vector<std::string>{c.way}) << c.name;
        EXPECT_TRUE(popup->IsRewarded()) << c.name;
        // With the button gone after payment, there is nothing left to press that would pay again.
        EXPECT_FALSE(popup->_openNowButton->GetGameObject()->ActiveSelf()) << c.name;
        // The close has to finish before the next row shows the same popup id.
        popup->Hide(true);
        Run(0.5);
    }
}

// Goes through three refusals: a null bundle for coins, a video callback that is never called, and
// a store that cannot sell. After each one the popup must stay unrewarded with its button still
// there, so the player can try again.
TEST_F(BubbleGiftPopupTest, ARefusedWayChangesNothing) {
    coinsShort = true;
    BubbleGiftPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->_openNowButton->OnClick().Invoke();
    Run(0.1);
    EXPECT_FALSE(popup->IsRewarded());
    EXPECT_TRUE(popup->_openNowButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(popup->closeButton->GetGameObject()->ActiveSelf());

    // A video closed early pays nothing.
    popup->Hide(true);
    Run(0.5);
    gift = Gift(BubbleGiftOpenType::VideoReward, {1, 40});
    video = true;
    popup = Open();
    popup->_openNowButton->OnClick().Invoke();
    // Dropping the callback is the whole event: the popup is told nothing, and must not count the
    // started video as a payment.
    pendingVideo = nullptr;
    Run(0.5);
    EXPECT_FALSE(popup->IsRewarded());
    EXPECT_TRUE(popup->_openNowButton->GetGameObject()->ActiveSelf());

    // A store that cannot sell now (it showed why): nothing is bought.
    popup->Hide(true);
    Run(0.5);
    gift = Gift(BubbleGiftOpenType::HardCurrency, {1, 40});
    // The price is needed so that the store panel is shown; without it the press would go to coins
    // and not reach the store check.
    price = "$1.99";
    storeCanSell = false;
    // The video part above left its "video" entry here, which would hide whether the store press
    // started anything.
    ways.clear();
    popup = Open();
    popup->_openNowButton->OnClick().Invoke();
    Run(0.1);
    EXPECT_TRUE(ways.empty());
    EXPECT_FALSE(popup->IsRewarded());
    EXPECT_TRUE(popup->_openNowButton->GetGameObject()->ActiveSelf());
}

// Follows a paid gift from the press to the closing tap. The rows share one fixture, so the third
// also proves that the grid starts over and does not go on from the place where the second row
// ended.
TEST_F(BubbleGiftPopupTest, TheRewardFliesToTheSoloPositionOrTheGridInOrderThenTapCloses) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> skus;
        // Landing places in flight order: -1 is the solo position, other numbers are grid indexes.
        std::vector<int> targets;
    };
    const Case cases[] = {
        {"one item", {1, 40}, {-1}},
        {"two items", {1, 40, static_cast<std::int64_t>(SkuId::Hammer), 2}, {0, 1}},
        // The same popup object again: from the first grid position.
        {"two items again", {1, 60, static_cast<std::int64_t>(SkuId::Hammer), 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        gift = Gift(BubbleGiftOpenType::SoftCurrency, c.skus);
        BubbleGiftPopup* popup = Open();
        ASSERT_NE(popup, nullptr) << c.name;
        popup->_openNowButton->OnClick().Invoke();
        BubbleGiftRewardController* reward = popup->_rewardController.Get();
        ASSERT_NE(reward, nullptr);
        // One second is too early for the tap text. After the win animation each item takes a hit
        // of 0.6 s, so two items need 1.2 s more; the next three seconds leave ample room for
        // that.
        Run(1.0);
        EXPECT_FALSE(Shown(reward->_tapTextContainer)) << c.name << ": the gift still opens";
        Run(3.0);
        EXPECT_EQ(reward->Targets(), c.targets) << c.name;
        EXPECT_TRUE(reward->IsRewardOut()) << c.name;
        // Fatal because the rest of the row presses and taps what should now be on screen.
        ASSERT_TRUE(Shown(reward->_tapTextContainer)) << c.name;
        // A bundle's tooltip button lists its items; a single item's does nothing.
        const bool bundle = c.targets.front() >= 0;
        ASSERT_TRUE(reward->_bundleTooltipButton && reward->_bundleTooltip) << c.name;
        EXPECT_EQ(reward->_bundleTooltipButton->Interactable(), bundle) << c.name;
        // Pressed in both kinds of row, so the single item also proves that a button that is not
        // interactable ignores the press.
        reward->_bundleTooltipButton->Press();
        EXPECT_EQ(reward->_bundleTooltip->GetGameObject()->ActiveSelf(), bundle) << c.name;
        if (bundle) {
            EXPECT_EQ(reward->_bundleTooltip->Text(), BubbleGiftRewardController::BundleText(*gift->Reward()));
        }
        if (c.targets.front() < 0) {
            // Only the first row has a single item, so its text can be written out here.
            EXPECT_EQ(reward->_skuSoloPosition->Text(), "Coins 40");
        } else {
            // Grid index 1 holds the second pair, skus[2] and skus[3]: Hammer 2 in the second row
            // and Hammer 1 in the third. Text left over from the earlier opening would therefore
            // fail.
            EXPECT_EQ(reward->_gridPositions[1]->Text(),
                      BubbleGiftRewardController::ItemText(
                          SkuItem(static_cast<std::uint16_t>(c.skus[2]), static_cast<std::int32_t>(c.skus[3]))));
        }
        // The manager may destroy the popup as it closes: it is read through an engine pointer from here.
        const Engine::ObjectPtr<BubbleGiftPopup> held(popup);
        // The clips must exist before the tap, as the hiding state is read back right after it.
        WithHidingClips(*popup);
        reward->_locker->OnClick().Invoke();
        // Read before any frame runs, since the popup may be gone once the close goes on.
        EXPECT_EQ(HidingClip(*popup), BubbleGiftPopup::WinOutClip) << c.name << ": every item has flown out";
        Run(0.5);
        // An emptied pointer means the popup was destroyed, which counts as closed as well.
        EXPECT_TRUE(!held || !held->IsShowing()) << c.name;
    }
}

// The store format puts the price where {0} stands: "Ouvrir {0}" gives "Ouvrir $1.99". "{1}" names
// an argument that is not supplied, so the popup drops the translation and shows "Open Now $1.99".
TEST_F(BubbleGiftPopupTest, TheOpenNowTextsAreLocalizedAndABrokenStoreFormatTakesTheDefault) {
    auto texts = std::make_shared<Corvella::Testing::MapLocalization>();
    // The test keeps its own pointer to the provider, so each row can swap the texts in place
    // before the popup opens.
    services->localization = texts;
    struct Case {
        const char* name;
        Corvella::Testing::MapLocalization::Texts texts;
        // Selects the label under test: at 0 s even this store gift shows the free text, at 119 s
        // it shows the price text.
        std::chrono::seconds left;
        const char* shown;
    };
    const Case cases[] = {
        {"free", {{BubbleGiftPopup::OpenNowKey, "Ouvrir"}}, 0s, "Ouvrir"},
        {"store", {{BubbleGiftPopup::StoreFormatKey, "Ouvrir {0}"}}, 119s, "Ouvrir $1.99"},
        {"store, no format", {{BubbleGiftPopup::StoreFormatKey, "Ouvrir {1}"}}, 119s, "Open Now $1.99"},
    };
    gift = Gift(BubbleGiftOpenType::HardCurrency, {1, 40});
    price = "$1.99";
    for (const Case& c : cases) {
        texts->texts = c.texts;
        left = c.left;
        BubbleGiftPopup* popup = Open();
        ASSERT_NE(popup, nullptr) << c.name;
        const bool free = c.left == 0s;
        EXPECT_EQ(free ? popup->_openNowText->Text() : popup->_hardCurrencyText->Text(), c.shown) << c.name;
        popup->Hide(true);
        Run(0.5);
    }
}

TEST_F(BubbleGiftPopupTest, TheButtonOpensThePopupForItsGiftReportedAsOpenedFromTheButton) {
    // The event data is complete before the action runs, so it can be checked without opening
    // anything.
    const auto action = BubbleGiftPopup::OpenFromButton(gift);
    ASSERT_NE(action, nullptr);
    const Popups::PopupEventData& data = *action->EventData();
    EXPECT_EQ(data.Name, "bubble_gift");
    EXPECT_FALSE(data.IsInapp);
    EXPECT_EQ(data.TriggerPlace, "BubbleGiftPopup::BubbleGiftButton");
    EXPECT_EQ(data.Trigger, "icon_clicked");
    // The task is held but not waited for; the popup comes up as the frames below run.
    auto running = action->InvokeAsync({});
    Run(0.5);
    auto* popup = dynamic_cast<BubbleGiftPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::bubble_gift));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->closeButton->GetGameObject()->ActiveSelf()) << "closing allowed";
    bool opened = false;
    for (const std::string& event : analytics->recorded.EventTexts()) {
        // Other events may be recorded too, so the list is searched. All three parts must be in
        // the same event, and an earlier match is kept.
        opened = opened || (event.starts_with("popup_opened(") && event.find("bubble_gift") != std::string::npos &&
                            event.find("icon_clicked") != std::string::npos);
    }
    EXPECT_TRUE(opened);
}

// The counterpart of the tap in the reward test: with nothing paid out, the hide uses OutClip
// where a finished reward uses WinOutClip.
TEST_F(BubbleGiftPopupTest, APopupClosedBeforeItsRewardHidesWithThePlainClip) {
    BubbleGiftPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    WithHidingClips(*popup);
    popup->Hide(true);
    EXPECT_EQ(HidingClip(*popup), BubbleGiftPopup::OutClip);
}

// Runs the controller alone, with no popup or layout bound. Ten seconds would be ample for a real
// reward, yet no item leaves, the reward does not count as out and the hide callback is not
// called.
TEST(BubbleGiftRewardControllerTest, AnEmptyBundleIsLoggedAndChangesNothing) {
    BubbleGiftRewardController reward;
    reward.SetupSkusBundleData(std::make_shared<SkuBundle>());
    bool hidden = false;
    reward.PlayRewardReceive([&hidden](bool) { hidden = true; });
    reward.Advance(10);
    EXPECT_FALSE(reward.IsRewardOut());
    EXPECT_TRUE(reward.Targets().empty());
    EXPECT_FALSE(hidden);
}

// The main animator plays "win" as the gift opens and "win_hit" once per item; a hit lasts as long as its clip
// "bb_rew_win_reward_hit" (0.6 s without one, or without an animator), the item leaving halfway through.
TEST_F(BubbleGiftPopupTest, EachItemLeavesHalfwayThroughAHitAsLongAsTheHitClip) {
    struct Case {
        const char* name;
        // Three meanings: no value keeps the shipped animator as it is, a positive value adds a
        // hit clip of that length, and a negative one is a marker to remove the animator.
        std::optional<float> hitClip;
        // The hit length, in seconds, that the controller should end up using.
        float hit;
    };
    for (const Case& c : {Case{"the shipped clip", std::nullopt, 0.6f}, Case{"a longer clip", 1.2f, 1.2f},
                          Case{"no animator", -1.0f, BubbleGiftRewardController::HitSeconds}}) {
        SCOPED_TRACE(c.name);
        // Two items, so the gap between the first leaving and the second leaving can be measured.
        gift = Gift(BubbleGiftOpenType::SoftCurrency, {1, 40, static_cast<std::int64_t>(SkuId::Hammer), 2});
        BubbleGiftPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        BubbleGiftRewardController* reward = popup->_rewardController.Get();
        ASSERT_NE(reward, nullptr);
        ASSERT_TRUE(reward->_mainAnimator) << "the shipped layout's clips";
        if (c.hitClip && *c.hitClip < 0) {
            reward->_mainAnimator.Reset(nullptr);
        } else if (c.hitClip) {
            reward->_mainAnimator->GetAnimator().AddState(
                {.name = BubbleGiftRewardController::HitClip, .length = *c.hitClip},
                BubbleGiftRewardController::HitState);
        }
        // Taken after the reset above, so it is null in the row without an animator and the state
        // checks are skipped there.
        Engine::AnimatorComponent* animator = reward->_mainAnimator.Get();
        popup->_openNowButton->OnClick().Invoke();
        if (animator != nullptr) {
            EXPECT_EQ(animator->GetAnimator().CurrentStateName(), BubbleGiftRewardController::WinState);
        }
        // The controller is stepped by hand from here, without running frames, so the times add up
        // exactly. The extra 0.01 s puts the clock just inside the first hit.
        reward->Advance(BubbleGiftRewardController::WinSeconds + 0.01f);
        if (animator != nullptr) {
            EXPECT_EQ(animator->GetAnimator().CurrentStateName(), BubbleGiftRewardController::HitState);
        }
        // With a hit of 0.6 s, counted from the start of the first hit: 0.26 s here is short of
        // the half at 0.3 s; 0.36 s is past it; 0.66 s is in the second hit; 0.96 s is past its
        // half at 0.9 s; 1.26 s is past its end at 1.2 s.
        reward->Advance(c.hit * 0.5f - 0.05f);
        EXPECT_TRUE(reward->Targets().empty()) << "not yet halfway";
        reward->Advance(0.1f);
        EXPECT_EQ(reward->Targets(), std::vector<int>{0});
        reward->Advance(c.hit * 0.5f);
        EXPECT_EQ(reward->Targets(), std::vector<int>{0}) << "the second hit has begun";
        reward->Advance(c.hit * 0.5f);
        EXPECT_EQ(reward->Targets(), (std::vector<int>{0, 1}));
        // Both items have left, but the reward is not out until the last hit has played to its
        // end.
        EXPECT_FALSE(reward->IsRewardOut());
        reward->Advance(c.hit * 0.5f);
        EXPECT_TRUE(reward->IsRewardOut());
        popup->Hide(true);
        Run(0.5);
    }
}

// Each item flies in a SKU view of its own, one copy per item, from the gift to its place, where it lands: the
// copy hides and the place shows the item. A second reward makes its copies afresh.
TEST_F(BubbleGiftPopupTest, EachItemFliesInItsOwnSkuViewAndLandsOnItsPlace) {
    // The game's catalog, whose countable SKUs the views count.
    if (!SkuCatalog::Default()) {
        // Made only when there is none yet, so a catalog already in place is kept.
        SkusExtensions::CreateCatalog(true);
    }
    // Two items first, then one. The smaller second reward would show copies left over from the
    // first, since the count must then be one.
    for (const std::vector<std::int64_t>& skus :
         {std::vector<std::int64_t>{1, 40, static_cast<std::int64_t>(SkuId::Hammer), 2},
          std::vector<std::int64_t>{1, 60}}) {
        gift = Gift(BubbleGiftOpenType::SoftCurrency, skus);
        BubbleGiftPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        BubbleGiftRewardController* reward = popup->_rewardController.Get();
        ASSERT_TRUE(reward != nullptr && reward->_skusPoolContainer && reward->_skusFlyPoolInstance);
        popup->_openNowButton->OnClick().Invoke();
        Engine::GameObject* pool = reward->_skusPoolContainer->GetGameObject();
        // Looks the children up again on each call, because a new reward replaces the copies.
        // Matching by name leaves out whatever else the pool holds.
        const auto copies = [pool] {
            std::vector<Engine::GameObject*> found;
            for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
                if (pool->GetChild(i)->Name() == "FlyingItem") {
                    found.push_back(pool->GetChild(i));
                }
            }
            return found;
        };
        ASSERT_EQ(copies().size(), skus.size() / 2) << "one copy per item";
        // A single item lands on the solo position; with several, the first lands on grid index 0.
        Engine::UI::TextLabel* place =
            skus.size() > 2 ? reward->_gridPositions[0].Get() : reward->_skuSoloPosition.Get();
        // Into the first hit, just past its half: the first item is on its way.
        Run(BubbleGiftRewardController::WinSeconds + 0.35);
        // Lists the first text line of each active copy. A copy that waits its turn or has landed
        // is inactive and left out, while one without text still counts, as an empty string.
        const auto flying = [&copies] {
            std::vector<std::string> texts;
            for (Engine::GameObject* copy : copies()) {
                if (copy->ActiveSelf()) {
                    const auto lines = copy->GetComponent<GenericUISkuItem>()->PresentText();
                    texts.push_back(lines.empty() ? std::string() : lines.front());
                }
            }
            return texts;
        };
        EXPECT_EQ(flying(), std::vector<std::string>{"Coins " + std::to_string(skus[1])})
            << "the coins fly in their SKU view";
        EXPECT_FALSE(place->GetGameObject()->ActiveSelf()) << "not landed yet";
        Run(0.4);
        // Binding only for the single item. With two, the other copy is left to the check made
        // after everything has landed.
        EXPECT_TRUE(flying().empty() || skus.size() > 2);
        EXPECT_TRUE(place->GetGameObject()->ActiveSelf());
        EXPECT_EQ(place->Text(), BubbleGiftRewardController::ItemText(SkuItem(1, static_cast<std::int32_t>(skus[1]))));
        Run(3.0);
        EXPECT_TRUE(flying().empty()) << "every copy has landed";
        EXPECT_TRUE(reward->IsRewardOut());
        popup->Hide(true);
        Run(0.5);
    }
}

} // namespace
} // namespace Corvella::Tillora
