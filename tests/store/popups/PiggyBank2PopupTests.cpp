// The piggy popup from its shipped template over the game's piggy bank: the call to action (FREE, the was-price and
// the price, the price, nothing), the state's texts, the coins and cells of the piggy and of its option, the buy
// with its option, the closing before and after an attempt, the reward message (a deferred one ignored), the intro
// flag and the info button; then the piggy's button.

#include "store/actions/StoreActionTestSupport.h"
#include "store/features/PiggyBankWorld.h"

#include "store/actions/PiggyBank2Action.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/pages/ProductCollection.h"
#include "store/popups/PiggyBank2Popup.h"
#include "store/popups/PiggyBankButtonController.h"
#include "store/popups/PiggyBankButtonEffect.h"
#include "store/popups/PiggyBankScreenServices.h"
#include "ui/items/bundles/ItemLayouts.h"

#include "rewards/PiggyBreakPopupAction.h"
#include "ui/items/sku/SkuItemTestSupport.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// The coin id goes into a SkuItem in DeliverPiggy, while the hammer id goes into a piggy
// definition's reward list, where an id is followed by its amount: {PiggyPopupHammer, 1} is one
// hammer.
constexpr auto PiggyPopupCoins = static_cast<std::uint16_t>(SkuId::Coins);
constexpr auto PiggyPopupHammer = static_cast<std::int64_t>(SkuId::Hammer);

// The break popup: hides itself a frame after showing.
class PiggyPopupBreakProbe final : public Popups::GenericPopup<PiggyBreakPopupInOutData, PiggyBreakPopupInOutData> {
protected:
    void OnShowing(std::shared_ptr<PiggyBreakPopupInOutData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        // The base showing runs first. The close is only noted here and left to Update, so the
        // popup is not hidden from within its own showing.
        GenericPopup::OnShowing(inData, completionAware);
        closePending_ = true;
    }
    void Update() override {
        GenericPopup::Update();
        // The flag waits through the frames in which the popup is not yet showing. It is cleared
        // before Hide, so one showing leads to one hide and a later showing sets it again.
        if (closePending_ && IsShowing()) {
            closePending_ = false;
            Hide(true);
        }
    }

private:
    bool closePending_ = false;
};

// The piggy world is made before the popups' frames take the thread's context.
struct PiggyPopupWorld {
    PiggyBankWorld piggies;
};

// Bases are built in the order listed and destroyed in reverse. PiggyPopupWorld must therefore
// stay first: its piggies exist before StoreActionTest sets up the scene and are still there while
// that base is torn down. Making `piggies` a plain member would build it too late.
class PiggyBank2PopupTest : public PiggyPopupWorld, public StoreActionTest {
protected:
    PiggyBank2PopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The item layouts and the popup's own layout are registered before the manager takes the
        // loader, so the shipped template loaded after that can be built from them.
        ItemLayouts::Register(*loader, TestSkuAssets());
        PiggyBank2Popup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::piggy_bank2_popup, "piggy_bank2_popup.json");
        ScenePopup<PiggyPopupBreakProbe>(Popups::PopupID::piggy_bank_break_popup);
        Store::ProductCollection products;
        // These prices are the ones the tests read back: the option 11201 shows piggy_1's $4.99,
        // and 11202 shows the pair $6.99 and $9.99 of piggy_2_old and piggy_2. Changing a price
        // here means changing the expected texts too.
        for (const auto& [id, price] : std::vector<std::pair<std::string, std::string>>{
                 {"piggy_1", "$4.99"}, {"piggy_2", "$9.99"}, {"piggy_2_old", "$6.99"}}) {
            purchasing->Know(id, price);
            products.Add(purchasing->known[id]);
        }
        piggies.pages.pages->SetProductInfo(&products);
        // This local hides the fixture's own `services`, the object on which the button tests
        // later set the game manager. The two are different objects.
        auto services = std::make_shared<PiggyBankScreenServices>();
        // The feature and the store are looked up at each call instead of being stored, so a test
        // may configure and start the piggies again and the popup still meets the current ones.
        services->feature = [this] { return piggies.feature; };
        services->store = [this] { return piggies.store; };
        // The same placements object gets the listener added below, which is how the popup's
        // closing reaches `closedWith`.
        services->placements = placements;
        // The id is recorded before the answer is given, so a message that fails to run still
        // counts in `inApps`. Setting `inAppAnswers` to false is how a test plays the missing
        // message.
        services->runInAppMessage = [this](std::int32_t id, FunnelPtr) {
            inApps.push_back(id);
            return inAppAnswers;
        };
        // The scope lives as long as the fixture, so the services, whose lambdas hold `this`, are
        // dropped before the members and bases they read are gone. It is declared last among the
        // members and so is destroyed first.
        scope_ = std::make_unique<PiggyBankEnvironment::Scope>(services);
        (*placements)[PiggyBank2PopupAction::ClosedPlacement]->AddListener(
            [this](IUiActionQueue&, PlacementArgs& args) { closedWith.push_back(args.IntParam()); });
    }
    // The scene is released in the destructor's body, before the members go, so popups and buttons
    // being torn down can still reach the piggy services held by `scope_`.
    ~PiggyBank2PopupTest() override { ReleaseScene(); }

    // Starts the piggy bank over these piggies with 300 coins in the first.
    void StartPiggy(std::vector<PiggyBankWorldPiggy> defs, std::int32_t coins = 300) {
        // The feature's data is a flat list of a key followed by its value. Current() is asked
        // only after Start(), and the coins are added to the piggy that this start made current.
        piggies.Configure(defs, {"intro_enabled", "true"});
        piggies.Start();
        piggies.Current()->AddCoins(coins, nullptr);
    }
    // Opens the popup the way the game does, by invoking an action on the placements, and then
    // runs six frames so that it is showing. The result may be null: a function with a return
    // value cannot use ASSERT, so the callers check the pointer themselves. `made` hands out the
    // action, whose Outcome() can be read after the popup has closed.
    PiggyBank2Popup* Open(std::shared_ptr<PiggyBank2PopupAction>* made = nullptr) {
        auto action = std::make_shared<PiggyBank2PopupAction>(piggies.Current(), nullptr,
                                                              Funnel::Create("PiggyBankButtonController", "b", "p"));
        if (made != nullptr) {
            *made = action;
        }
        placements->Invoke(action, 0);
        Step(6);
        auto* popup = dynamic_cast<PiggyBank2Popup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::piggy_bank2_popup));
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    // A label is "<hidden>" when it is unset or its own object is inactive. Inactive parents are
    // not looked at, so a label under a hidden root still gives its text, which the express-pay
    // test relies on. An active label with no text gives "", a different answer from "<hidden>".
    static std::string TextOf(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
        return label && label->GetGameObject()->ActiveSelf() ? label->Text() : "<hidden>";
    }
    // The piggy page's consumer gets the purchase, as after the store's answer.
    void DeliverPiggy(bool deferred = false) {
        // The purchase carries its own 500 coins, apart from the coins saved in the piggy. The
        // "1,0" is the same string the buy test expects to see passed along with the purchase
        // request.
        Store::PurchaseResult result(11201, "piggy_1", "t-piggy", std::string(), Funnel::Create("piggy", "buy", "t"),
                                     std::string("1,0"),
                                     deferred ? Store::PurchaseFlags::Deferred : Store::PurchaseFlags::None);
        result.SetReward(std::make_shared<SkuBundle>(SkuItem(PiggyPopupCoins, 500)));
        // The world holds its consumers weakly, so lock() gives null when nobody is registered or
        // the consumer is gone. The ASSERT leaves this helper only, not the test that called it.
        const auto consumer = piggies.purchases->consumers[12].lock();
        ASSERT_NE(consumer, nullptr);
        consumer->Consume(result);
    }

    std::vector<std::int32_t> inApps;
    bool inAppAnswers = true;
    std::vector<std::int32_t> closedWith;

private:
    std::unique_ptr<PiggyBankEnvironment::Scope> scope_;
};

TEST_F(PiggyBank2PopupTest, TheCallToActionShowsFreeTheWasPriceThePriceOrNothing) {
    struct Case {
        const char* what;
        std::int32_t ppo;
        bool piggySku;
        std::string plain, old, current;
    };
    // Either the plain label or the old and current pair is in use. In the last row the plain
    // label stays active with an empty text, so "" is expected there and not "<hidden>".
    const Case cases[] = {
        {"a held piggy SKU", 11201, true, "FREE", "<hidden>", "<hidden>"},
        {"the plain option", 11201, false, "$4.99", "<hidden>", "<hidden>"},
        {"a was-price sale", 11202, false, "<hidden>", "$6.99", "$9.99"},
        {"no option", 999, false, "", "<hidden>", "<hidden>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the feature's stored state, so each row starts with a new piggy. Without it the
        // 300 coins of one row would meet what the row before had left behind.
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        StartPiggy({{500, 0, c.ppo, {}}});
        if (c.piggySku) {
            piggies.Give(SkuId::Piggy, 1);
        }
        PiggyBank2Popup* popup = Open();
        ASSERT_NE(popup, nullptr);
        PiggyBank2PopupView* view = popup->_view.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextOf(view->_ctaButtonText), c.plain);
        EXPECT_EQ(TextOf(view->_ctaTextPriceOld), c.old);
        EXPECT_EQ(TextOf(view->_ctaTextPriceCurrent), c.current);
        EXPECT_EQ(view->_headerDescription->Text(), "You've got a Piggy Bank!");
        // The popup is closed and given ten frames to go, so that the next row's Open() finds a
        // newly shown popup and not the one from this row.
        popup->OnHideButton();
        Step(10);
        // The inventory outlives the row, so the held piggy SKU is taken back. The next row uses
        // the same option 11201 and expects "$4.99"; with the SKU still held it would read "FREE".
        if (c.piggySku) {
            piggies.player->Inventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Piggy), 1),
                                                SkuTransactionContext("Test", "Test", nullptr));
        }
    }
}

// The express-pay button stays hidden in this game, but its price texts follow the call to action's.
TEST_F(PiggyBank2PopupTest, TheExpressPayPricesFollowTheCallToActionUnderTheirHiddenButton) {
    struct Case {
        const char* what;
        bool sale;
        std::string price, old;
    };
    const Case cases[] = {
        {"a plain price", false, "$4.99", "<hidden>"},
        {"a was-price sale", true, "$9.99", "$6.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view is built by hand with just the express-pay root and its two labels. The
        // call-to-action labels are not set here, so both price setters have to work without them.
        Engine::GameObject* go = Engine::GameObject::Create("PiggyView", container);
        auto* view = go->AddComponent<PiggyBank2PopupView>();
        Engine::GameObject* root = Engine::GameObject::Create("ExpressPay", go);
        view->_applePayButtonRoot.Reset(root);
        view->_applePayPriceText.Reset(
            Engine::GameObject::Create("Price", root)->AddComponent<Engine::UI::TextLabel>());
        view->_applePayPriceOld.Reset(Engine::GameObject::Create("Old", root)->AddComponent<Engine::UI::TextLabel>());
        if (c.sale) {
            view->SetCTASaleCost("$6.99", "$9.99");
        } else {
            view->SetCTACost("$4.99", true);
        }
        // The root must be inactive while the labels beneath it hold their texts. TextOf looks at
        // the label's own object, so a price under the hidden root is still read, and "<hidden>"
        // means that the label itself was switched off.
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_EQ(TextOf(view->_applePayPriceText), c.price);
        EXPECT_EQ(TextOf(view->_applePayPriceOld), c.old);
    }
}

TEST_F(PiggyBank2PopupTest, TheCoinsAndCellsAddTheOptionsBundleToThePiggysRewardAndAFullPiggyIsMaxedOut) {
    // The piggy holds 500 of its 500 coins, which makes it full, and its definition adds one
    // hammer. The option's bundle brings another 500 coins and the bomb, so both sources have
    // something to add to the coins and to the cells.
    StartPiggy({{500, 0, 11201, {PiggyPopupHammer, 1}}}, 500);
    PiggyBank2Popup* popup = Open();
    ASSERT_NE(popup, nullptr);
    PiggyBank2PopupView* view = popup->_view.Get();
    EXPECT_EQ(view->_coinCounterText->Text(), "1,000") << "the piggy's 500 and the option's 500";
    EXPECT_NE(view->_coinsLayoutGroup.Get(), nullptr) << "the coins' layout, rebuilt with the count";
    ASSERT_EQ(view->SkuItems().size(), 2u);
    // The order matters: the piggy's own reward comes first and the option's items follow it.
    EXPECT_EQ(view->SkuItems()[0].Sku, static_cast<std::uint16_t>(SkuId::Hammer));
    EXPECT_EQ(view->SkuItems()[1].Sku, static_cast<std::uint16_t>(SkuId::BombH));
    ASSERT_EQ(view->_skuGrids.size(), 4u);
    // Two items fill the first two of the four grids, and a grid without an item is switched off
    // instead of being left empty on screen.
    EXPECT_TRUE(view->_skuGrids[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->_skuGrids[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->_skuGrids[2]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->_skuRewardsFrame->ActiveSelf());
    EXPECT_EQ(view->_headerDescription->Text(), "Maxed Out!");
    EXPECT_TRUE(view->_fullState->ActiveSelf());
    EXPECT_FALSE(view->_normalState->ActiveSelf());
    EXPECT_TRUE(piggies.feature->PiggyIntroShown()) << "showing marks the intro shown";
}

TEST_F(PiggyBank2PopupTest, BuyingUsesThePiggysOptionAndTheClosingTellsWhetherItBroke) {
    struct Case {
        const char* what;
        std::int32_t ppo;
        bool buy, deliver;
        std::int32_t outcome;
        std::int32_t asked;
    };
    // The outcomes are 0 for a popup closed without an attempt, 1 for a broken piggy and 2 for one
    // closed after an attempt that brought nothing. The last row shows that a number without an
    // option is still the one asked for in the purchase.
    const Case cases[] = {
        {"closed before an attempt", 11201, false, false, 0, 0},
        {"closed after an attempt", 11201, true, false, 2, 11201},
        {"a break", 11201, true, true, 1, 11201},
        {"no option: the piggy's own", 999, true, false, 2, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These records are kept by the fixture and the world, not by the row, so they are emptied
        // before each one. The checks below count on exactly one purchase request and one closing.
        closedWith.clear();
        piggies.purchases->asked.clear();
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        StartPiggy({{500, 0, c.ppo, {}}});
        std::shared_ptr<PiggyBank2PopupAction> action;
        PiggyBank2Popup* popup = Open(&action);
        ASSERT_NE(popup, nullptr);
        if (c.buy) {
            popup->Buy();
            Step(2);
            // An ASSERT, since front() on an empty list would be undefined. The size also shows
            // that one press makes one request.
            ASSERT_EQ(piggies.purchases->asked.size(), 1u);
            EXPECT_EQ(piggies.purchases->asked.front().first, c.asked);
            EXPECT_EQ(piggies.purchases->asked.front().second, std::optional<std::string>("1,0"));
            EXPECT_TRUE(popup->IsShowing()) << "the popup waits for the reward";
        }
        const auto coinsBefore = piggies.player->Inventory().GetAmount(SkuId::Coins);
        if (c.deliver) {
            // The deferred purchase comes first to show that it pays out but does not close the
            // popup: with 300 in the piggy the inventory rises by 300 + 500 = 800, and the popup
            // is still waiting afterwards.
            DeliverPiggy(true);
            Step(4);
            EXPECT_TRUE(popup->IsShowing()) << "a deferred purchase is shown later";
            EXPECT_EQ(piggies.player->Inventory().GetAmount(SkuId::Coins), coinsBefore + 300 + 500)
                << "the feature granted the piggy's 300 and the purchase's 500";
            // The deferred delivery has paid out the piggy's 300 coins, so the piggy is filled
            // again before the delivery that is to break it in front of the player.
            piggies.Current()->AddCoins(300, nullptr);
            DeliverPiggy(false);
        } else {
            popup->OnHideButton();
        }
        // Leaves enough frames for the break popup to show and hide itself through its probe, as
        // well as for the piggy popup to close.
        Step(30);
        // The manager may release a hidden popup's object: asked again, not through the pointer held above.
        const auto* hidden = manager->GetPopupByIdIfLoaded(Popups::PopupID::piggy_bank2_popup);
        EXPECT_TRUE(hidden == nullptr || !hidden->IsShowing());
        // Comparing the whole list also catches a closing that is announced twice or not at all.
        // The action must report the same outcome as the placement's argument.
        EXPECT_EQ(closedWith, std::vector<std::int32_t>{c.outcome});
        EXPECT_EQ(action->Outcome(), c.outcome);
    }
}

TEST_F(PiggyBank2PopupTest, TheInfoButtonRunsItsInAppMessageOrShowsTheNoInternetPopup) {
    StartPiggy({{500, 0, 11201, {}}});
    PiggyBank2Popup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->OnInfoPressed();
    EXPECT_EQ(inApps, std::vector<std::int32_t>{23015});
    // Empties the journal, so that what Shown() returns below comes from the second press alone.
    TakeJournal();
    inAppAnswers = false;
    popup->OnInfoPressed();
    Step(4);
    EXPECT_EQ(inApps.size(), 2u);
    EXPECT_FALSE(Shown().empty()) << "the no-internet popup";
}

// The popup stays open under the messages it opens (its info's missing message, a purchase refused offline): they are
// drawn over it although their own order (the shipped message popup's 100) lies under its 520.
TEST_F(PiggyBank2PopupTest, AMessageOpenedOverThePiggyPopupIsDrawnOverIt) {
    auto* canvas = messagePopup->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    // The canvas has its own sorting order only while it overrides its parent's, so this has to be
    // on for the numbers below to count.
    canvas->SetOverrideSorting(true);
    struct Case {
        const char* what;
        bool info; // else a buy offline
    };
    const Case cases[] = {{"the info without its message", true}, {"a buy offline", false}};
    StartPiggy({{500, 0, 11201, {}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again in each row, because the first message leaves the canvas raised to 521.
        // Without the reset the second row could pass without raising anything.
        canvas->SetSortingOrder(100);
        PiggyBank2Popup* popup = Open();
        ASSERT_NE(popup, nullptr);
        const auto* own = popup->GetComponent<Engine::UI::Canvas>();
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(own->SortingOrder(), 520);
        if (c.info) {
            inAppAnswers = false;
            popup->OnInfoPressed();
        } else {
            network->reachable = false;
            popup->Buy();
        }
        Step(4);
        EXPECT_TRUE(messagePopup->IsShowing());
        EXPECT_TRUE(popup->IsShowing()) << "the piggy's popup stays open under it";
        // One above the popup's own order: 520 + 1 = 521, up from the 100 set at the start of the
        // row.
        EXPECT_EQ(canvas->SortingOrder(), 521);
        // The network and the in-app answer are put back before the next row, so that each row has
        // a single reason for its message. The message is closed first and the popup under it
        // afterwards.
        network->reachable = true;
        inAppAnswers = true;
        messagePopup->Hide(true);
        Step(6);
        popup->OnHideButton();
        Step(10);
    }
}

// The piggy's button over the fixture's piggy bank, as the installer makes it: the view set after the controller
// woke, the controller on the lobby object.
struct PiggyButtonParts {
    // Plain pointers into the scene, which owns the objects. `controller` stays null when
    // MakeButton is asked for the view alone, and the two effects stay null for a button built
    // from a layout file.
    PiggyBankButtonView* view = nullptr;
    PiggyBankButtonController* controller = nullptr;
    Engine::GameObject* normalEffect = nullptr;
    Engine::GameObject* fullEffect = nullptr;
};

class PiggyBankButtonTest : public PiggyBank2PopupTest {
protected:
    // The button's view, and its controller made as the lobby's or an end-of-level one (none: `withController`).
    PiggyButtonParts MakeButton(bool levelCompleted = false, bool withController = true) {
        PiggyButtonParts parts;
        Engine::GameObject* lobby = Engine::GameObject::Create("Lobby", container);
        Engine::GameObject* button = Engine::GameObject::Create("PiggyButton", lobby);
        button->AddComponent<Engine::UI::Button>();
        Engine::GameObject* label = Engine::GameObject::Create("Label", button);
        Engine::GameObject* fill = Engine::GameObject::Create("Fill", button);
        parts.view = button->AddComponent<PiggyBankButtonView>();
        parts.view->button.Reset(button->GetComponent<Engine::UI::Button>());
        parts.view->text.Reset(label->AddComponent<Engine::UI::TextLabel>());
        parts.view->_progressImageFill.Reset(fill->AddComponent<Engine::UI::Image>());
        // Pairs a child's name with the address of the view's field for it, so the loop can create
        // four objects and store each one in its own field.
        for (auto [name, target] :
             {std::pair{"Empty", &parts.view->_emptyState}, std::pair{"Full", &parts.view->_fullState},
              std::pair{"Sale", &parts.view->_saleRibbon}, std::pair{"Coins", &parts.view->_coinsRibbon}}) {
            target->Reset(Engine::GameObject::Create(name, button));
        }
        parts.normalEffect = Engine::GameObject::Create("NormalEffect", button);
        parts.fullEffect = Engine::GameObject::Create("FullEffect", button);
        // The effects start switched off, so finding one active later proves that the sequence
        // turned it on.
        parts.normalEffect->SetActive(false);
        parts.fullEffect->SetActive(false);
        parts.view->_normalCoinEffect.Reset(parts.normalEffect);
        parts.view->_fullCoinEffect.Reset(parts.fullEffect);
        // The first place takes the coins and the second the piggy's size: 300 coins of 500 read
        // "Piggy 300/500".
        parts.view->_textFormat = "Piggy {0}/{1}";
        if (!withController) {
            return parts;
        }
        Engine::GameObject* holder = Engine::GameObject::Create("PiggyController", lobby);
        // The holder is inactive while the component is added, which puts off the controller's
        // waking until SetActive(true). By then the two flags are set, so an end-of-level
        // controller wakes as one and does not take the lobby button's place. The view is attached
        // only after the waking, as in the game.
        holder->SetActive(false);
        parts.controller = holder->AddComponent<PiggyBankButtonController>();
        parts.controller->_isLobbyButton = !levelCompleted;
        parts.controller->_levelCompletedButton = levelCompleted;
        holder->SetActive(true);
        parts.controller->AttachView(parts.view);
        return parts;
    }

    // A new 500-coin piggy in the Vistara lobby: `seen` coins the player has seen, then `added` more, and the
    // lobby's button made.
    PiggyButtonParts LobbyButtonAfterCoins(std::int64_t seen, std::int64_t added) {
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        piggies.Configure({{500, 0, 11201, {}}});
        piggies.Start();
        const auto piggy = piggies.Current();
        piggy->AddCoins(seen, nullptr);
        // The viewing has to come between the two additions, since it fixes the coins the player
        // has seen. With 300 seen and 200 added the piggy holds 500 while its last seen coins stay
        // at 300, and that gap is what the sequence counts through.
        piggy->SetBalanceViewed();
        piggy->AddCoins(added, nullptr);
        return MakeButton();
    }
};

TEST_F(PiggyBankButtonTest, TheButtonShowsInTheLobbyAndInAWordLevelOnlyWithItsSwitchAndNeverInTheBonusMode) {
    struct Row {
        const char* what;
        GameMode mode;
        bool manager;
        bool levelCompleted;
        Strings data;
        bool shown;
    };
    // In these rows the word level and the end of a level each need a switch of their own, while
    // the bonus mode hides the button even with the word switch on. Without a game manager the
    // mode is unknown and the button stays hidden.
    const Row rows[] = {
        {"the lobby", GameMode::Vistara, true, false, {}, true},
        {"a word level without the switch", GameMode::Word, true, false, {}, false},
        {"a word level with the switch", GameMode::Word, true, false, {"word_game_button_enabled", "true"}, true},
        {"the bonus mode", GameMode::Bonus, true, false, {"word_game_button_enabled", "true"}, false},
        {"no game manager", GameMode::Vistara, false, false, {}, false},
        {"the end of a level without its switch", GameMode::Vistara, true, true, {}, false},
        {"the end of a level with its switch", GameMode::Vistara, true, true, {"eol_button_enabled", "true"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        piggies.Configure({{500, 0, 11201, {}}}, row.data);
        piggies.Start();
        piggies.Current()->AddCoins(300, nullptr);
        gameManager->mode = row.mode;
        // The manager is set or removed before the button is made, because the controller decides
        // on its visibility from it. It is put back at the end of the row.
        services->gameManager = row.manager ? std::shared_ptr<Popups::IGameManager>(gameManager) : nullptr;
        const PiggyButtonParts parts = MakeButton(row.levelCompleted);
        EXPECT_EQ(parts.controller->IsShown(), row.shown);
        EXPECT_EQ(parts.view->GetGameObject()->ActiveSelf(), row.shown);
        if (row.shown) {
            EXPECT_EQ(parts.view->Text(), "Piggy 300/500");
            // The fill is the coins over the size: 300 / 500 = 0.6.
            EXPECT_FLOAT_EQ(parts.view->Fill(), 0.6f);
            EXPECT_FALSE(parts.view->IsShowingFull());
        }
        services->gameManager = gameManager;
    }
}

TEST_F(PiggyBankButtonTest, TheSaleLookComesFromTheOptionsSaleOrTheCampaignsFlag) {
    struct Row {
        const char* what;
        std::int32_t ppo;
        Strings campaignData;
        bool sale;
    };
    // The flags stand in the order of the piggies. The first of the two piggies is current, so
    // "1,0" forces its sale and "0,1" marks only the second one. The 900-coin piggy is there to
    // give the second flag something to point at.
    const Row rows[] = {
        {"no sale", 11201, {}, false},
        {"the option on sale", 11202, {}, true},
        {"a forced sale", 11201, {"sale_flags", "1,0"}, true},
        {"a forced sale for another piggy", 11201, {"sale_flags", "0,1"}, false},
    };
    gameManager->mode = GameMode::Vistara;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        piggies.Configure({{500, 0, row.ppo, {}}, {900, 0, row.ppo, {}}}, {}, row.campaignData);
        piggies.Start();
        const PiggyButtonParts parts = MakeButton();
        EXPECT_EQ(parts.view->IsShowingSale(), row.sale);
    }
}

TEST_F(PiggyBankButtonTest, TheAddCoinsSequenceCountsFromTheCoinsSeenOrPlaysTheFullEffectAndEndsAfterTwoSeconds) {
    struct Row {
        const char* what;
        std::int32_t seen, added;
        Strings lockedText;
        bool lockedFull;
        Engine::GameObject* PiggyButtonParts::*effect;
        std::string after;
    };
    // The first row has 300 coins seen and 200 new ones: the lock shows 300 although the piggy
    // holds 500. In the second row nothing is new and the full piggy was already seen full, so the
    // locked look is the full one and the full effect plays.
    const Row rows[] = {
        {"filling", 300, 200, {"Piggy 300/500"}, false, &PiggyButtonParts::normalEffect, "Piggy 500/500"},
        {"full and seen full", 500, 0, {"Piggy 500/500"}, true, &PiggyButtonParts::fullEffect, "Piggy 500/500"},
    };
    gameManager->mode = GameMode::Vistara;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const PiggyButtonParts parts = LobbyButtonAfterCoins(row.seen, row.added);
        const auto piggy = piggies.Current();
        // The newest lobby controller has to be the registered one in the second row as well,
        // although each row makes its own button. The calls below through LobbyButton() would
        // otherwise drive a different button from the one being checked.
        ASSERT_EQ(PiggyBankButtonController::Instance(), parts.controller);
        ASSERT_NE(PiggyBank2Action::LobbyButton(), nullptr) << "the lobby step drives this button";
        PiggyBank2Action::LobbyButton()->LockStateBeforeAddCoinsSequence();
        EXPECT_TRUE(parts.controller->IsAddCoinsPending());
        EXPECT_EQ(parts.view->Text(), row.lockedText.front());
        EXPECT_EQ(parts.view->IsShowingFull(), row.lockedFull);
        // A refresh in the middle of the lock must not write the real coins, or the player would
        // see 500 before the count has started from 300.
        parts.controller->UpdateState();
        EXPECT_EQ(parts.view->Text(), row.lockedText.front()) << "a refresh keeps the lock";
        auto task = PiggyBank2Action::LobbyButton()->ShowAddCoinsToPiggy({});
        EXPECT_TRUE((parts.*row.effect)->ActiveSelf()) << "its effect plays";
        // The balance is marked as seen when the sequence starts, not when it ends, so a sequence
        // cut short does not replay the same coins.
        EXPECT_EQ(piggy->LastSeenCoins(), piggy->Coins()) << "the balance is seen";
        // The two waits bracket the sequence's two seconds: it is still running at 1.8 and over at
        // 1.8 + 0.4 = 2.2.
        Run(1.8);
        EXPECT_FALSE(task.IsCompleted());
        Run(0.4);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(parts.controller->IsAddCoinsPending());
        EXPECT_EQ(parts.view->Text(), row.after);
        EXPECT_TRUE(parts.view->IsShowingFull());
    }
    // Without a lock the count ends at once.
    const PiggyButtonParts parts = MakeButton();
    // With no lock there is nothing to count, so the caller gets a finished task and does not wait
    // two seconds for it.
    EXPECT_TRUE(parts.controller->ShowAddCoinsToPiggy({}).IsCompleted());
}

// An end-of-level screen fits its button at once on a live object: made as such it never takes the lobby's place,
// and the screen drives it through its own handle.
TEST_F(PiggyBankButtonTest, AnEndOfLevelButtonLeavesTheLobbysInPlaceAndCountsThroughItsHandle) {
    gameManager->mode = GameMode::Vistara;
    piggies.Configure({{500, 0, 11201, {}}}, {"eol_button_enabled", "true"});
    piggies.Start();
    const auto piggy = piggies.Current();
    piggy->AddCoins(300, nullptr);
    piggy->SetBalanceViewed();
    piggy->AddCoins(100, nullptr);
    const PiggyButtonParts lobby = MakeButton();
    const auto lobbyStep = PiggyBank2Action::LobbyButton();
    // Only the view comes from the helper. The controller is added to an active holder below, so
    // it wakes inside AddComponent; its kind must come in through the constructor, since a flag
    // set afterwards would be too late.
    const PiggyButtonParts end = MakeButton(true, false);
    Engine::GameObject* holder = Engine::GameObject::Create("EndLevelController", container);
    auto* controller = holder->AddComponent<PiggyBankButtonController>(PiggyBankButtonController::LevelCompleted{});
    controller->AttachView(end.view);
    EXPECT_EQ(PiggyBankButtonController::Instance(), lobby.controller);
    EXPECT_EQ(PiggyBank2Action::LobbyButton(), lobbyStep);
    const auto handle = controller->Handle();
    // The lock goes through the end-of-level handle, so this view falls back to the 300 coins seen
    // out of 400 while the lobby's controller has no count pending.
    handle->LockStateBeforeAddCoinsSequence();
    EXPECT_EQ(end.view->Text(), "Piggy 300/500");
    EXPECT_FALSE(lobby.controller->IsAddCoinsPending());
    auto counted = handle->ShowAddCoinsToPiggy({});
    Run(2.2);
    EXPECT_TRUE(counted.IsCompleted());
    EXPECT_EQ(end.view->Text(), "Piggy 400/500");
    // The holder carries the controller, while the view sits under another object and survives.
    // The handle may outlive its controller: it then returns a finished task, so a caller waiting
    // on it is not left hanging.
    Engine::Object::DestroyImmediate(holder);
    EXPECT_TRUE(handle->ShowAddCoinsToPiggy({}).IsCompleted()) << "nothing once the button is gone";
}

TEST_F(PiggyBankButtonTest, AShownButtonRunsItsFillToTheCoinsAndTheNextValueStopsTheRun) {
    gameManager->mode = GameMode::Vistara;
    piggies.Configure({{500, 0, 11201, {}}});
    piggies.Start();
    const auto piggy = piggies.Current();
    piggy->AddCoins(300, nullptr);
    piggy->SetBalanceViewed();
    const PiggyButtonParts parts = MakeButton();
    EXPECT_FLOAT_EQ(parts.view->Fill(), 0.6f) << "a button coming into sight shows its fill at once";

    piggy->AddCoins(100, nullptr);
    // The coins go from 300 to 400 of 500, so the fill runs from 0.6 to 0.8. The button was
    // already in sight, which is why this change is animated while the first value was set at
    // once.
    parts.controller->UpdateState();
    EXPECT_TRUE(parts.view->IsFillTweening());
    Run(0.1);
    EXPECT_GT(parts.view->Fill(), 0.6f);
    EXPECT_LT(parts.view->Fill(), 0.8f);
    Run(0.4);
    EXPECT_FLOAT_EQ(parts.view->Fill(), 0.8f);
    EXPECT_FALSE(parts.view->IsFillTweening());

    // A run cut short by the lock's look: the fill stays at the coins seen, the run does not come back.
    piggy->AddCoins(100, nullptr);
    // Now 500 of 500, so a run from 0.8 towards 1.0 begins. The lock stops it after a tenth of a
    // second and puts the fill at the coins seen, 300 / 500 = 0.6.
    parts.controller->UpdateState();
    Run(0.1);
    parts.controller->LockStateBeforeAddCoinsSequence();
    EXPECT_FLOAT_EQ(parts.view->Fill(), 0.6f);
    // Half a second is longer than a whole run, so a run that had not really been stopped would
    // have moved the fill away from 0.6 by now.
    Run(0.5);
    EXPECT_FLOAT_EQ(parts.view->Fill(), 0.6f);

    // The count's end runs the fill to the top, the full look on the way; the view's end stops the run.
    auto counted = parts.controller->ShowAddCoinsToPiggy({});
    EXPECT_TRUE(parts.view->IsFillTweening());
    Run(0.1);
    const float stoppedAt = parts.view->Fill();
    EXPECT_GT(stoppedAt, 0.6f);
    EXPECT_LT(stoppedAt, 1.0f);
    // The image is fetched before the view is destroyed, because it is reached through the view.
    // It sits on a child object and outlives the view component, so its fill can still be read
    // afterwards.
    Engine::UI::Image* fill = parts.view->_progressImageFill.Get();
    Engine::Object::DestroyImmediate(parts.view);
    Run(0.5);
    EXPECT_FLOAT_EQ(fill->FillAmount(), stoppedAt);
    // The task still completes after the view is gone, so whoever waits for the sequence is
    // released.
    Run(2.0);
    EXPECT_TRUE(counted.IsCompleted());
}

// The coin effects as their layouts make them: shapes under an effect object that plays a named state.
TEST_F(PiggyBankButtonTest, TheCoinEffectsPlayTheirNamedStatesAndAreRewoundAndHiddenAfterTheirSeconds) {
    struct Row {
        const char* what;
        std::int32_t seen, added;
        Engine::GameObject* PiggyButtonParts::*effect;
        const char* state;
    };
    const Row rows[] = {
        {"filling", 300, 100, &PiggyButtonParts::normalEffect, PiggyBankButtonEffect::CoinsAddedState},
        {"full and seen full", 500, 0, &PiggyButtonParts::fullEffect, PiggyBankButtonEffect::PiggyFullState},
    };
    gameManager->mode = GameMode::Vistara;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const PiggyButtonParts parts = LobbyButtonAfterCoins(row.seen, row.added);
        Engine::GameObject* object = parts.*row.effect;
        // The effect component and its shapes are put on the plain effect object before the
        // sequence starts, so that the controller finds a named state to play there.
        auto* effect = object->AddComponent<PiggyBankButtonEffect>();
        effect->_state = row.state;
        std::vector<Engine::UI::RectTransform*> shapes;
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* shape = Engine::GameObject::Create("Coin" + std::to_string(i), object);
            shapes.push_back(shape->AddComponent<Engine::UI::RectTransform>());
            // The shapes start at x = 0, 10 and 20 with y = 0 and full alpha. The different x
            // values let the rewind be checked against a position other than zero.
            shapes.back()->SetAnchoredPosition({10.0f * static_cast<float>(i), 0});
            shape->AddComponent<Engine::UI::Image>();
        }
        // Looks at height and alpha only, not at x, so the third shape's x = 20 is checked
        // separately after the rewind.
        const auto shapeMoved = [&shapes] {
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                if (shapes[i]->AnchoredPosition().y != 0.0f ||
                    shapes[i]->GetGameObject()->GetComponent<Engine::UI::Image>()->Alpha() != 1.0f) {
                    return true;
                }
            }
            return false;
        };
        parts.controller->LockStateBeforeAddCoinsSequence();
        auto task = parts.controller->ShowAddCoinsToPiggy({});
        EXPECT_EQ(effect->PlayingState(), row.state);
        EXPECT_TRUE(object->ActiveSelf());
        Run(0.3);
        EXPECT_TRUE(shapeMoved()) << "its shapes are on their way";
        if (row.effect == &PiggyButtonParts::fullEffect) {
            EXPECT_GT(object->GetTransform()->LocalScale().x, 1.0f) << "the full piggy swells";
        }
        // 0.3 + 0.8 = 1.1 seconds is past the effect's own second but well within the sequence's
        // two, so the effect ends first. One more second brings the total to 2.1, and the task is
        // done.
        Run(0.8);
        EXPECT_FALSE(effect->IsPlaying());
        EXPECT_FALSE(object->ActiveSelf()) << "hidden after its second";
        EXPECT_FALSE(shapeMoved()) << "rewound to its start";
        EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(shapes[2]->AnchoredPosition().x, 20.0f);
        Run(1.0);
        EXPECT_TRUE(task.IsCompleted());
    }
}

TEST_F(PiggyBankButtonTest, APressOpensThePiggyPopupOrTellsWhyNot) {
    gameManager->mode = GameMode::Vistara;
    StartPiggy({{500, 0, 11201, {}}});
    const PiggyButtonParts parts = MakeButton();
    Step(2);
    // Clears what setting up the button has put in the journal, so the first entry read below
    // comes from the press.
    TakeJournal();
    network->reachable = false;
    parts.controller->OnPressed();
    Step(6);
    const Strings offline = Shown();
    network->reachable = true;
    // Guards the front() below. Something has to be shown offline, and it must not be the piggy
    // popup.
    ASSERT_FALSE(offline.empty());
    EXPECT_NE(offline.front(), "piggy_bank2_popup");
    // The message is closed and given time to go before the second press, so the journal of that
    // press holds the piggy popup alone.
    manager->GetPopupByIdIfLoaded(Popups::PopupID::message)->Hide(true);
    Step(10);
    TakeJournal();
    parts.controller->OnPressed();
    Step(6);
    EXPECT_EQ(Shown(), Strings{"piggy_bank2_popup"});
}

// The piggy's buttons of the game's layouts (the lobby's and the level-completed popup's "PiggyBankButton"), with
// the view the game fits on them.
class PiggyBankGameButtonTest : public PiggyBankButtonTest {
protected:
    // Searches depth first, the node itself before its children, and returns the first match or
    // null. The pointer leads into the tree passed in and lives no longer than it. Each node has
    // to be a JSON object, since value() throws on other kinds.
    static const nlohmann::json* NamedNode(const nlohmann::json& node, const std::string& name) {
        if (node.value("name", std::string()) == name) {
            return &node;
        }
        const auto children = node.find("children");
        if (children == node.end() || !children->is_array()) {
            return nullptr;
        }
        for (const auto& child : *children) {
            if (const nlohmann::json* found = NamedNode(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The layout's button under a lobby object, its view fitted and its controller made as the lobby's or an
    // end-of-level one.
    PiggyButtonParts GameButton(const char* file, bool levelCompleted) {
        // The parsed layout is kept in the fixture because `node` points into it; a temporary
        // would be gone before the button is built.
        layouts_.push_back(
            Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file));
        const nlohmann::json* node = NamedNode(layouts_.back(), "PiggyBankButton");
        PiggyButtonParts parts;
        if (node == nullptr) {
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // and empty parts are returned. The tests then stop at their own check for a null
            // view.
            ADD_FAILURE() << file << " has no piggy button";
            return parts;
        }
        Engine::GameObject* lobby = Engine::GameObject::Create("Lobby", container);
        Engine::GameObject* button = loader_->Build(*node, lobby);
        parts.view = PiggyBankButtonView::FitOnButton(*button);
        Engine::GameObject* holder = Engine::GameObject::Create("PiggyController", lobby);
        holder->SetActive(false);
        parts.controller = holder->AddComponent<PiggyBankButtonController>();
        parts.controller->_isLobbyButton = !levelCompleted;
        parts.controller->_levelCompletedButton = levelCompleted;
        holder->SetActive(true);
        parts.controller->AttachView(parts.view);
        return parts;
    }
    static bool ShownPiece(const PiggyButtonParts& parts, const char* name) {
        // Unlike TextOf, this takes the parents into account: a piece under a hidden object is not
        // shown. A missing piece also counts as not shown, so a false answer alone does not prove
        // that the layout has the piece.
        const Engine::GameObject* piece = parts.view->GetGameObject()->FindChild(name);
        return piece != nullptr && piece->ActiveInHierarchy();
    }

private:
    std::shared_ptr<Engine::UI::UILayoutLoader> loader_ = Popups::PopupLayouts::CreateLoader();
    std::vector<nlohmann::json> layouts_;
};

TEST_F(PiggyBankGameButtonTest, TheRibbonFollowsTheSaleLookTheLobbysLookShowsOnlyInTheLobbyAndTheLockerWaits) {
    using Pieces = PiggyBankButtonView::Pieces;
    struct Row {
        const char* what;
        const char* layout;
        bool levelCompleted;
        GameMode mode;
        Strings data;
        Strings campaignData;
        bool sale;
        bool lobbyLook;
    };
    // Both switches are on, so the end-of-level button appears whether the mode under it is a word
    // level or the lobby.
    const Strings endLevel = {"eol_button_enabled", "true", "word_game_button_enabled", "true"};
    // The lobby's look goes with the game mode and not with the kind of button: the level's end
    // has it over Vistara and lacks it in a word level. Each row has one piggy, so one sale flag
    // is enough.
    const Row rows[] = {
        {"the lobby's", "lobby.json", false, GameMode::Vistara, {}, {}, false, true},
        {"the lobby's on a forced sale", "lobby.json", false, GameMode::Vistara, {}, {"sale_flags", "1"}, true, true},
        {"the level's end in its level", "level_complete.json", true, GameMode::Word, endLevel, {}, false, false},
        {"the level's end on a sale, over the lobby",
         "level_complete.json",
         true,
         GameMode::Vistara,
         endLevel,
         {"sale_flags", "1"},
         true,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gameManager->mode = row.mode;
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        piggies.Configure({{500, 0, 11201, {}}}, row.data, row.campaignData);
        piggies.Start();
        piggies.Current()->AddCoins(300, nullptr);
        const PiggyButtonParts parts = GameButton(row.layout, row.levelCompleted);
        ASSERT_NE(parts.view, nullptr);
        ASSERT_TRUE(parts.controller->IsShown());
        EXPECT_EQ(parts.view->Text(), "Piggy 300/500");
        EXPECT_EQ(ShownPiece(parts, Pieces::SaleRibbon), row.sale);
        EXPECT_EQ(ShownPiece(parts, Pieces::CoinsRibbon), !row.sale);
        EXPECT_EQ(ShownPiece(parts, Pieces::LobbyView), row.lobbyLook);
        EXPECT_FALSE(ShownPiece(parts, Pieces::Locker));
        EXPECT_TRUE(ShownPiece(parts, Pieces::Empty));
        EXPECT_FALSE(ShownPiece(parts, Pieces::Full));
        // Switching the lock on also proves that the layout has a locker at all, which the earlier
        // check for a hidden one could not.
        parts.view->SetLocked(true);
        EXPECT_TRUE(ShownPiece(parts, Pieces::Locker));
        parts.view->SetLocked(false);
        EXPECT_FALSE(ShownPiece(parts, Pieces::Locker));
        // Full, the coins ribbon stays unless on sale.
        piggies.Current()->AddCoins(200, nullptr);
        parts.controller->UpdateState();
        EXPECT_TRUE(parts.view->IsShowingFull());
        EXPECT_FALSE(ShownPiece(parts, Pieces::Empty));
        EXPECT_EQ(ShownPiece(parts, Pieces::CoinsRibbon), !row.sale);
    }
}

// The count writes the coins in the button's own words on its way ("Piggy 1,100/2,000"), never the new coins at once.
TEST_F(PiggyBankGameButtonTest, TheCountRunsTheCoinsUpInTheButtonsGroupedTextAndRestsOnTheNewCoins) {
    struct Row {
        const char* layout;
        bool levelCompleted;
    };
    const Row rows[] = {{"lobby.json", false}, {"level_complete.json", true}};
    gameManager->mode = GameMode::Vistara;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        piggies.player->Features().SetValue("PiggyBank", std::nullopt);
        piggies.Configure({{2000, 0, 11201, {}}}, {"eol_button_enabled", "true"});
        piggies.Start();
        const auto piggy = piggies.Current();
        // 1,000 coins are seen and 200 are new, so the count runs from 1,000 to 1,200. The
        // thousands stay the same throughout, which lets the text be picked apart by position
        // below.
        piggy->AddCoins(1000, nullptr);
        piggy->SetBalanceViewed();
        piggy->AddCoins(200, nullptr);
        const PiggyButtonParts parts = GameButton(row.layout, row.levelCompleted);
        ASSERT_NE(parts.view, nullptr);
        ASSERT_NE(parts.view->_coinsCounter.Get(), nullptr) << "the label counts";
        const auto handle = parts.controller->Handle();
        handle->LockStateBeforeAddCoinsSequence();
        EXPECT_EQ(parts.view->Text(), "Piggy 1,000/2,000");
        auto task = handle->ShowAddCoinsToPiggy({});
        Run(0.5);
        const std::string midway = parts.view->Text();
        ASSERT_EQ(midway.rfind("Piggy 1,", 0), 0u) << midway;
        // The length stays that of "Piggy 1,000/2,000", so the digits after the comma are padded
        // to three and substr(8, 3) cuts out exactly those: "Piggy 1,050/2,000" gives "050", read
        // as 50.
        ASSERT_EQ(midway.size(), std::string("Piggy 1,000/2,000").size()) << midway;
        EXPECT_EQ(midway.substr(midway.size() - 6), "/2,000") << midway;
        const int counted = std::stoi(midway.substr(8, 3));
        EXPECT_GT(counted, 0) << midway;
        EXPECT_LT(counted, 200) << midway;
        EXPECT_TRUE(parts.controller->IsAddCoinsPending()) << "the count runs";
        EXPECT_TRUE(parts.view->text->IsRunningClock()) << "a text screen reads the rest as settled meanwhile";
        // At 0.5 + 1.0 = 1.5 seconds the count has come to rest and the lock is off, but the task
        // waits for the full two seconds. Another 0.6 takes it past them.
        Run(1.0);
        EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000");
        EXPECT_FALSE(parts.view->text->IsRunningClock());
        EXPECT_FALSE(parts.controller->IsAddCoinsPending());
        EXPECT_FALSE(task.IsCompleted()) << "the sequence takes its two seconds";
        Run(0.6);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000");
        // 1,200 of 2,000 is again a fill of 0.6.
        EXPECT_FLOAT_EQ(parts.view->Fill(), 0.6f);
    }
}

// A counter slower than the sequence (a layout's longer count, or a count started late) ends with the sequence, and
// its own end, coming later, leaves the next lock in place.
TEST_F(PiggyBankGameButtonTest, ACountSlowerThanTheSequenceEndsWithItAndItsLateEndKeepsTheNextLock) {
    gameManager->mode = GameMode::Vistara;
    piggies.Configure({{2000, 0, 11201, {}}});
    piggies.Start();
    const auto piggy = piggies.Current();
    piggy->AddCoins(1000, nullptr);
    piggy->SetBalanceViewed();
    piggy->AddCoins(200, nullptr);
    const PiggyButtonParts parts = GameButton("lobby.json", false);
    ASSERT_NE(parts.view, nullptr);
    ASSERT_NE(parts.view->_coinsCounter.Get(), nullptr);
    // Three seconds is longer than the sequence's two, so the counter is still on its way when the
    // sequence ends.
    parts.view->_coinsCounter->duration = 3.0f;
    parts.controller->LockStateBeforeAddCoinsSequence();
    auto first = parts.controller->ShowAddCoinsToPiggy({});
    Run(1.0);
    EXPECT_NE(parts.view->Text(), "Piggy 1,200/2,000") << "still counting";
    // At 1.0 + 1.1 = 2.1 seconds the sequence is over. It has to write the final coins itself,
    // since the counter would need until 3.0 to get there.
    Run(1.1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000") << "the sequence's end ends the count";
    EXPECT_FALSE(parts.controller->IsAddCoinsPending());

    piggy->AddCoins(100, nullptr);
    parts.controller->LockStateBeforeAddCoinsSequence();
    // The first counter's own end falls due 3.0 seconds after its start, and 2.1 + 1.2 = 3.3 is
    // past it. If that late end cleared the lock, the text would jump to 1,300 before the second
    // count had begun.
    Run(1.2);
    EXPECT_TRUE(parts.controller->IsAddCoinsPending()) << "the first counter's end came after the next lock";
    EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000");
    auto second = parts.controller->ShowAddCoinsToPiggy({});
    Run(2.1);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(parts.view->Text(), "Piggy 1,300/2,000");
    EXPECT_FALSE(parts.controller->IsAddCoinsPending());
}

// A button disabled during its count (the player leaves the lobby) and enabled again shows the coins, and the count
// cut off writes nothing over them.
TEST_F(PiggyBankGameButtonTest, ACountCutOffByDisablingWritesNothingOverTheCoinsShownOnReturn) {
    gameManager->mode = GameMode::Vistara;
    piggies.Configure({{2000, 0, 11201, {}}});
    piggies.Start();
    const auto piggy = piggies.Current();
    piggy->AddCoins(1000, nullptr);
    piggy->SetBalanceViewed();
    piggy->AddCoins(200, nullptr);
    const PiggyButtonParts parts = GameButton("lobby.json", false);
    ASSERT_NE(parts.view, nullptr);
    parts.controller->LockStateBeforeAddCoinsSequence();
    auto counted = parts.controller->ShowAddCoinsToPiggy({});
    Run(0.3);
    Engine::GameObject* holder = parts.controller->GetGameObject();
    // Disabling the controller's holder drops the pending count, so the refresh after the return
    // shows the piggy's real coins and not the 1,000 held by the lock.
    holder->SetActive(false);
    EXPECT_FALSE(parts.controller->IsAddCoinsPending());
    holder->SetActive(true);
    parts.controller->UpdateState();
    EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000");
    // 0.3 + 0.4 = 0.7 seconds is still inside the time of the original count, so a counter left
    // running would overwrite the text here with a smaller number.
    Run(0.4);
    EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000");
    // The total of 2.2 seconds is past the sequence's two: its task completes even though the
    // button was disabled in the middle, so a caller waiting for it goes on.
    Run(1.5);
    EXPECT_TRUE(counted.IsCompleted());
    EXPECT_EQ(parts.view->Text(), "Piggy 1,200/2,000");
}

} // namespace
} // namespace Corvella::Tillora::Testing
