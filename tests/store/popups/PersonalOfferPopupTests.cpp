// The personal offer popup from its shipped template over the feature: the offer's card with its price and time
// left, the sale text, the ads badge, the opened and clicked reports, a purchase with the placement as its
// payload closing the popup (and one that ends after the popup has gone), and the lobby button.

#include "store/actions/StoreActionTestSupport.h"
#include "store/features/PersonalOfferWorld.h"

#include "store/actions/PersonalOfferAction.h"
#include "store/engine/PurchaseEvents.h"
#include "store/engine/PurchaseException.h"
#include "store/pages/ProductCollection.h"
#include "store/popups/PersonalOfferButton.h"
#include "store/popups/PersonalOfferPopup.h"
#include "store/popups/PersonalOfferScreenServices.h"
#include "ui/items/bundles/BundleItemServices.h"
#include "ui/items/bundles/ItemLayouts.h"

#include "platform/frontend/ScreenReader.h"
#include "ui/items/sku/SkuItemTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;
using Trigger = PersonalOfferTrigger;

// The offers exist before the popups' frames take the thread's context.
struct PersonalOfferPopupOffers {
    PersonalOfferPopupOffers() {
        // tt is in minutes: 60 shows as "1h" on the popup and the lobby button, and the offer ends
        // once the clock has moved on by 60 minutes.
        auto sale = PersonalOfferWorld::OfferOf(PersonalOfferDef{.id = 1, .tt = 60});
        // Gives offer 1 the ads badge, read as "No ads" on the popup. Offer 2 is left without it,
        // so the tests cover the badge both shown and hidden.
        sale.ads = true;
        offers.Configure(std::vector<PersonalOfferCampaignDto>{
            sale, PersonalOfferWorld::OfferOf(PersonalOfferDef{.id = 2, .gid = 1, .ppo = 2, .tt = 30})});
        offers.Start();
    }
    PersonalOfferWorld offers;
};

// The order of the bases matters: they are constructed from left to right, so the offers are
// configured and started before StoreActionTest sets up its scene, and they are destroyed after
// it.
class PersonalOfferPopupTest : public PersonalOfferPopupOffers, public StoreActionTest {
protected:
    // Prepares what a popup needs before it is opened: the registered layouts, the shipped
    // template, the services of the card and the popup, and the store products behind the prices.
    PersonalOfferPopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        ItemLayouts::Register(*loader, TestSkuAssets());
        PersonalOfferPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::personal_offer, "personal_offer_popup.json");
        auto cards = std::make_shared<BundleItemServices>();
        // The card gets the fixture's own purchasing fake, so a press on its Buy button shows up
        // in purchasing->requests, where a test can answer it.
        cards->purchasing = purchasing;
        cards->appInfo = pages.appInfo;
        // The scopes are kept as members so that the services stay in place for the whole test and
        // not just for this constructor.
        cardsScope_ = std::make_unique<BundleItemEnvironmentScope>(cards);
        auto services = std::make_shared<PersonalOfferScreenServices>();
        // A function instead of the pointer itself: the feature is looked up in offers when the
        // popup's side asks for it.
        services->feature = [this] { return offers.feature; };
        services->placements = placements;
        offerScope_ = std::make_unique<PersonalOfferEnvironment::Scope>(services);
        Store::ProductCollection products;
        for (const auto& [id, price] :
             std::vector<std::pair<std::string, std::string>>{{"po.one", "$1.99"}, {"po.two", "$4.99"}}) {
            // Know enters the product in purchasing->known, from which the next line takes it, so
            // this call has to come first. The prices reach the offers' options through
            // SetProductInfo below.
            purchasing->Know(id, price);
            products.Add(purchasing->known[id]);
        }
        offers.pages->SetProductInfo(&products);
    }
    // The scene is released in the destructor's body, before the members are destroyed, so its
    // objects go while both service scopes are still in place.
    ~PersonalOfferPopupTest() override { ReleaseScene(); }

    // Opens the popup the way the game does, through a placement, and steps some frames until it
    // shows. The placement's name also serves as the funnel's trigger. A popup that is missing is
    // reported here without stopping the test and comes back as null, so callers assert on the
    // result before using it.
    PersonalOfferPopup* Open(PersonalOfferFeature::OfferPtr offer, const char* placement) {
        placements->Invoke(std::make_shared<PersonalOfferAction>(std::move(offer), (*placements)[placement],
                                                                 Funnel::Create(placement, "po", "personal_offer")),
                           0);
        Step(6);
        auto* popup = dynamic_cast<PersonalOfferPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::personal_offer));
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }

private:
    std::unique_ptr<BundleItemEnvironmentScope> cardsScope_;
    std::unique_ptr<PersonalOfferEnvironment::Scope> offerScope_;
};

TEST_F(PersonalOfferPopupTest, TheOfferShowsItsCardPriceAndTimeAndBuysWithThePlacementAsPayload) {
    PersonalOfferFeature::OfferPtr offer;
    // Asking with a trigger creates the offer, which the event list below records as "created 1".
    ASSERT_TRUE(offers.feature->TryGetOffer(Trigger::OutOfCoins, nullptr, offer));
    PersonalOfferPopup* popup = Open(offer, "OutOfCoins");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Engine::Frontend::ScreenReader::Read(*ui).lines,
              (Strings{"Special offer", "1h", "No ads", "Offer chest", "Coins x500", "[1] Buy $1.99", "[2] Close"}));
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma in the list would otherwise split the macro's arguments.
    EXPECT_EQ(offers.events->lines, (Strings{"created 1", "opened 1 OutOfCoins"}));
    // Behind the window's content, the offer's picture.
    ASSERT_NE(popup->_backgroundImage.Get(), nullptr);
    EXPECT_EQ(popup->_backgroundImage->ImageUrl(), offer->ImageUrl());
    EXPECT_NE(popup->_backgroundImage->Image(), nullptr);

    // The press just records a request. The purchase stays pending until the test calls the
    // request's callback, so the state in between can be checked.
    popup->_bundle->buyButton->Press();
    ASSERT_EQ(purchasing->requests.size(), 1u);
    // The cast throws if the payload is not a std::string, so this line checks the type as well as
    // the placement's name.
    EXPECT_EQ(std::any_cast<std::string>(purchasing->requests[0].payload), "OutOfCoins");
    EXPECT_EQ(offers.events->lines.back(), "clicked 1 OutOfCoins");

    auto result = Purchase(500);
    purchasing->requests[0].callback(PurchaseCompletedEventArgs(result, false));
    Step(20);
    const Strings shown = Shown();
    EXPECT_EQ(shown, (Strings{"personal_offer", "welcome_back_gift", "product_purchased"}));
}

TEST_F(PersonalOfferPopupTest, APurchaseThatFailsClosesThePopupAndOneThatEndsAfterItHasGoneStillShowsItsReward) {
    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(offers.feature->TryGetOffer(Trigger::OutOfCoins, nullptr, offer));
    // Collects the whole-number argument of the closed placement, one entry per close. In this
    // test a close after the failed purchase gives 2 and a close while the purchase is still
    // pending gives 0.
    Strings closedWith;
    (*placements)[PersonalOfferAction::ClosedPlacement]->AddListener(
        [&](IUiActionQueue&, PlacementArgs& args) { closedWith.push_back(std::to_string(args.IntParam())); });

    PersonalOfferPopup* popup = Open(offer, "OutOfCoins");
    ASSERT_NE(popup, nullptr);
    popup->_bundle->buyButton->Press();
    ASSERT_EQ(purchasing->requests.size(), 1u);
    // A failure carries no purchase result, just the reason. The popup closes all the same, but no
    // reward follows.
    purchasing->requests[0].callback(PurchaseCompletedEventArgs(nullptr, nullptr, nullptr, false,
                                                                Billing::PurchaseFailureReason::PaymentDeclined, ""));
    Step(20);
    EXPECT_EQ(Shown(), Strings{"personal_offer"}) << "no reward for a failed purchase";
    EXPECT_EQ(closedWith, Strings{"2"});

    popup = Open(offer, "OutOfCoins");
    ASSERT_NE(popup, nullptr);
    popup->_bundle->buyButton->Press();
    ASSERT_EQ(purchasing->requests.size(), 2u);
    // The popup is hidden while its purchase is still pending. The callback kept in requests[1] is
    // then run after the popup has closed, so it must not depend on the popup still being there.
    popup->Hide(true);
    Step(10);
    purchasing->requests[1].callback(PurchaseCompletedEventArgs(Purchase(500), false));
    Step(20);
    // The popup was opened twice, yet personal_offer stands here once: the list holds what was
    // shown after the check above.
    EXPECT_EQ(Shown(), (Strings{"personal_offer", "welcome_back_gift"})) << "the reward from the default queue";
    // The 0 was added when the popup was hidden. The purchase that completes afterwards adds no
    // second entry for the same close.
    EXPECT_EQ(closedWith, (Strings{"2", "0"}));
    ASSERT_FALSE(rewardPopup->shown.empty());
    EXPECT_EQ(rewardPopup->shown.back()->Bundle.GetSkuAmount(1), 500);
}

// The card's Buy tells why nothing was bought: a store that has not started says so; one that has, but refuses the
// offer's product (a product it does not sell), is no store "not initialized yet". The popup stays open either way.
TEST_F(PersonalOfferPopupTest, ABuyTheStoreRefusesTellsWhyAndKeepsThePopupOpen) {
    // initialized and refusal set up the purchasing fake, while message is the expected text as
    // the message popup records it: title, text and then the button in brackets.
    struct Case {
        const char* name;
        bool initialized;
        std::exception_ptr refusal;
        const char* message;
    };
    // The two refusals differ in their exception text but give the player the same message, so
    // that text is not passed on to the screen.
    const Case cases[] = {
        {"the store not started", false, nullptr,
         "Slow connection: Store is not initialized yet. Please try again a bit later. [Ok]"},
        {"a product the store does not sell", true,
         std::make_exception_ptr(PurchaseException("po.one", "Product po.one does not exist.")),
         "Sorry!: We were unable to process this request, please try again later or contact support through the "
         "settings gear. [Ok]"},
        {"a product not for sale", true,
         std::make_exception_ptr(PurchaseException("po.one", "Product po.one is not available for purchase.")),
         "Sorry!: We were unable to process this request, please try again later or contact support through the "
         "settings gear. [Ok]"},
    };
    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(offers.feature->TryGetOffer(Trigger::OutOfCoins, nullptr, offer));
    Strings closedWith;
    (*placements)[PersonalOfferAction::ClosedPlacement]->AddListener(
        [&](IUiActionQueue&, PlacementArgs& args) { closedWith.push_back(std::to_string(args.IntParam())); });
    PersonalOfferPopup* popup = Open(offer, "OutOfCoins");
    ASSERT_NE(popup, nullptr);
    // One popup serves the whole loop. That works because a refused purchase leaves it open, so
    // Buy can be pressed again in the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        purchasing->initialized = c.initialized;
        purchasing->refusal = c.refusal;
        // Cleared so that the comparison below sees just this case's message. Shown() keeps its
        // own list, which still has the three messages after the loop.
        messagePopup->shown.clear();
        popup->_bundle->buyButton->Press();
        Step(6);
        EXPECT_EQ(messagePopup->shown, Strings{c.message});
        // The message is closed before the next case, and the frames stepped after it give the
        // offer popup time to close if the refusal had wrongly caused that.
        messagePopup->Hide(true);
        Step(6);
        EXPECT_TRUE(popup->IsShowing());
        EXPECT_TRUE(closedWith.empty());
    }
    EXPECT_EQ(Shown(), (Strings{"personal_offer", "message", "message", "message"}));
    popup->Hide(true);
    Step(10);
    EXPECT_EQ(closedWith, Strings{"0"}) << "closed without a purchase";
}

TEST_F(PersonalOfferPopupTest, ASaleShowsItsPercentAndAnOfferThatIsNotCurrentHasNoTimeLeft) {
    PersonalOfferFeature::OfferPtr offer;
    // Looked up by id and not by trigger, so offer 2 is fetched without becoming current. Opening
    // it through the placement still works, and its timer then reads zero.
    ASSERT_TRUE(offers.feature->TryGetOffer(2, offer));
    const auto option = offer->PpOption();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(PersonalOfferPopup::SaleText(*option), "SALE!40%");
    PersonalOfferPopup* popup = Open(offer, "StoreClosed");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->saleBadge->ActiveSelf());
    EXPECT_FALSE(popup->wasPriceBadge->ActiveSelf()) << "a percent sale shows no was price";
    EXPECT_FALSE(popup->_adsBadge->ActiveSelf());
    EXPECT_EQ(popup->_timer_Text->Text(), "0m 0s") << "an offer that is not current has no time left";
}

// The anchored rectangles the layout lists take their places for the screen again at each showing: against the
// reference they recorded, a window twice as wide and high doubles the badge's position and scale.
TEST_F(PersonalOfferPopupTest, EachShowingPlacesTheAnchoredRectanglesForTheScreenAgain) {
    // The shipped layout is read and changed in memory only. The two loops below add an anchored
    // rectangle to the badge and name it in the popup's AnchoredUis.
    nlohmann::json layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                   "layouts" / "personal_offer_popup.json");
    for (auto& component : layout["components"]) {
        if (component["type"] == "PersonalOfferPopup") {
            component["AnchoredUis"] = nlohmann::json::array({"Window/AdsBadge"});
        }
    }
    for (auto& child : layout["children"]) {
        if (child["name"] == "Window") {
            for (auto& part : child["children"]) {
                if (part["name"] == "AdsBadge") {
                    // The paths are relative to the badge: ".." is its parent, the window, and "."
                    // the badge itself.
                    part["components"].push_back({{"type", "UIAnchorePercentage"}, {"canvas", ".."}, {"rect", "."}});
                }
            }
        }
    }
    // Built once into the scene, as a popup that stays when hidden.
    auto loader = Popups::PopupLayouts::CreateLoader();
    ItemLayouts::Register(*loader, TestSkuAssets());
    PersonalOfferPopup::RegisterLayout(*loader);
    Engine::GameObject* scene = loader->Build(layout, container);
    scene->SetActive(false);
    auto* built = scene->GetComponent<PersonalOfferPopup>();
    ASSERT_NE(built, nullptr);
    // Puts the built popup in the manager's entry, so that Open shows this instance and not one
    // made from the shipped template. The ASSERT_EQ on Open's result checks that.
    for (Popups::PopupInfo& entry : manager->popupInfos) {
        if (entry.popupId == Popups::PopupID::personal_offer) {
            entry.popup.Reset(built);
        }
    }
    built->Initialize(Popups::PopupID::personal_offer);
    ASSERT_EQ(built->AnchoredUis.size(), 1u);
    Widgets::UIAnchorePercentage* anchored = built->AnchoredUis[0].Get();
    ASSERT_NE(anchored, nullptr);
    ASSERT_EQ(anchored->GetGameObject(), built->_adsBadge.Get());
    auto* badge = dynamic_cast<Engine::UI::RectTransform*>(built->_adsBadge->GetTransform());
    ASSERT_NE(badge, nullptr);
    // The position has to be set before GetCurrentOffcet, which records it together with the
    // screen's size as the reference for later showings.
    badge->SetAnchoredPosition({30, -40});
    anchored->GetCurrentOffcet();
    ASSERT_GT(anchored->storedScreenParams.x, 0.0f);
    // Halving the recorded size has the same effect as a window grown to twice its width and
    // height. At the showing the badge goes from (30, -40) to (60, -80) and its scale from 1 to 2.
    anchored->storedScreenParams = anchored->storedScreenParams * 0.5f;

    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(offers.feature->TryGetOffer(Trigger::OutOfCoins, nullptr, offer));
    ASSERT_EQ(Open(offer, "OutOfCoins"), built);
    EXPECT_EQ(badge->AnchoredPosition(), (Engine::Vector2{60, -80}));
    EXPECT_EQ(badge->LocalScale().x, 2.0f);
}

TEST_F(PersonalOfferPopupTest, TheLobbyButtonShowsGroupZerosOfferInItsModesAndOpensItThroughThePlacement) {
    Engine::GameObject* lobby = Engine::GameObject::Create("Lobby", canvasObject);
    Engine::GameObject* button = Engine::GameObject::Create("PersonalOfferButton", lobby);
    button->AddComponent<Engine::UI::Button>();
    Engine::GameObject* timer = Engine::GameObject::Create("Timer", button);
    auto* view = button->AddComponent<PersonalOfferButtonView>();
    view->_button.Reset(button->GetComponent<Engine::UI::Button>());
    view->_timerText.Reset(timer->AddComponent<Engine::UI::TextLabel>());
    // Each entry is the offer's id, the funnel's trigger and the whole-number argument, with 0 as
    // the id if the placement came without an offer. One press on the icon gives "1 icon_clicked
    // 0".
    Strings opened;
    (*placements)[PersonalOfferAction::PersonalOfferPlacement]->AddListener([&](IUiActionQueue&, PlacementArgs& args) {
        const auto offer = args.ObjectParamAs<PersonalOffer>();
        opened.push_back(std::to_string(offer ? offer->Id() : 0) + " " + args.Funnel()->Trigger().value_or("") + " " +
                         std::to_string(args.IntParam()));
    });
    // As the installer makes it: the view set after the controller woke.
    auto* controller = lobby->AddComponent<PersonalOfferButtonController>();
    controller->SetView(view);
    Step(12);
    EXPECT_FALSE(button->ActiveSelf()) << "no current offer";

    PersonalOfferFeature::OfferPtr offer;
    // Until this call there is no current offer and the button stays hidden. Asking with the
    // trigger makes offer 1 current, so from here on the mode decides.
    ASSERT_TRUE(offers.feature->TryGetOffer(Trigger::OutOfCoins, nullptr, offer));
    gameManager->mode = GameMode::Word;
    // Called by hand after a change of mode or time, so the check does not have to wait for the
    // controller's own update.
    controller->UpdateState();
    EXPECT_FALSE(button->ActiveSelf()) << "the offer names the farm only";
    gameManager->mode = GameMode::Vistara;
    controller->UpdateState();
    ASSERT_TRUE(button->ActiveSelf());
    EXPECT_EQ(view->_timerText->Text(), "1h");

    // The two conditions are tried one at a time: first offline with the store ready, then online
    // with the store not initialized. Neither press may reach the placement's listener.
    network->reachable = false;
    controller->OnPressed();
    network->reachable = true;
    purchasing->initialized = false;
    controller->OnPressed();
    EXPECT_TRUE(opened.empty()) << "offline or before the store is ready the placement is not asked";
    purchasing->initialized = true;
    // This press goes through the view's button instead of calling OnPressed, so it also checks
    // that SetView connected the button to the controller.
    view->_button->Press();
    EXPECT_EQ(opened, Strings{"1 icon_clicked 0"}) << "the offer as the object: the row asks group 0";
    EXPECT_EQ(offers.events->lines.back(), "icon 1");

    // Exactly the 60 minutes of offer 1, so the boundary itself is tested: at zero time left the
    // button is already hidden and the controller holds no offer.
    offers.Advance(std::chrono::minutes(60));
    controller->UpdateState();
    EXPECT_FALSE(button->ActiveSelf()) << "the time left reached zero";
    EXPECT_EQ(controller->ShownOffer(), nullptr);
}

TEST(PersonalOfferButtonModes, TheGameModesMapToTheOffersModes) {
    struct Case {
        GameMode mode;
        AppModes modes;
    };
    // The modes are mapped bit by bit: the value 3 gives both Vistara and WordGame. Bonus has no
    // counterpart among the offers' modes and gives None.
    for (const Case& c : {Case{GameMode::Vistara, AppModes::Vistara}, Case{GameMode::Word, AppModes::WordGame},
                          Case{GameMode::Pvp, AppModes::PvpGame}, Case{GameMode::SeasonRoom, AppModes::SeasonalRoom},
                          Case{GameMode::Bonus, AppModes::None}, Case{GameMode::None, AppModes::None},
                          Case{static_cast<GameMode>(3), AppModes::Vistara | AppModes::WordGame}}) {
        EXPECT_EQ(PersonalOfferButtonController::ToAppModes(c.mode), c.modes) << static_cast<int>(c.mode);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
