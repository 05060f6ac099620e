// The no-ads tutorial popup from its shipped template: while it shows the HUD's coin panel is lifted and its coin
// store area leads on too; a click (on the popup's button or that area) closes it with the icon click's funnel,
// the store source and "icon_clicked"; hiding puts the panel and the area back.

#include "store/actions/StoreActionTestSupport.h"

#include "store/popups/StoreNoAdsTutorialPopup.h"
#include "store/popups/StorePopupRedesignServices.h"
#include "ui/items/bundles/BundleItemServices.h"

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Builds the scene the popup changes while it shows: its template, a coin store area made as an
// inactive button, and services that hand the popup that button and write each lift or drop of the
// coin panel to lifted. Tests open the popup through Open, click, and then read lifted, the area's
// active flag, the purchasing source and the recorded events.
class StoreNoAdsTutorialPopupTest : public Popups::Testing::PopupTest {
protected:
    StoreNoAdsTutorialPopupTest() {
        AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        StoreNoAdsTutorialPopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::no_ads_bundle_tutorial_popup, "store_no_ads_tutorial_popup.json");
        Engine::GameObject* area = Engine::GameObject::Create("CoinStoreArea", container);
        area->AddComponent<Engine::UI::RectTransform>();
        coinArea = area->AddComponent<Engine::UI::Button>();
        // Inactive from the start, so an active area after Open can be put down to the popup.
        area->SetActive(false);
        auto services = std::make_shared<StorePopupRedesignServices>();
        services->setCoinsPanelOverAll = [this](bool over) { lifted.push_back(over); };
        services->coinStoreButton = [this] { return coinArea; };
        scope_ = std::make_unique<StorePopupRedesignEnvironment::Scope>(services);
        auto cards = std::make_shared<BundleItemServices>();
        cards->purchasing = purchasing;
        cards->eventManager = analytics;
        cardsScope_ = std::make_unique<BundleItemEnvironmentScope>(cards);
        purchasing->source = "lobby";
    }
    // The scene goes in this destructor's body, while lifted, coinArea and the two scopes still
    // exist; the services' lambdas reach them through this.
    ~StoreNoAdsTutorialPopupTest() override { ReleaseScene(); }

    // A failed EXPECT does not stop the test and the cast may give null, so callers assert the
    // pointer before they use it.
    StoreNoAdsTutorialPopup* Open() {
        manager->Show(Popups::PopupID::no_ads_bundle_tutorial_popup);
        Frames(3, 0.1f);
        auto* popup = dynamic_cast<StoreNoAdsTutorialPopup*>(
            manager->GetPopupByIdIfLoaded(Popups::PopupID::no_ads_bundle_tutorial_popup));
        EXPECT_TRUE(popup != nullptr && popup->IsShowing());
        return popup;
    }
    // Gives one entry for each "source" parameter of an "icon_clicked" event, in the order
    // recorded; such an event without a source adds nothing.
    std::vector<std::string> IconClicks() const {
        std::vector<std::string> sources;
        for (const auto& event : analytics->recorded.Events()) {
            if (event.Name == "icon_clicked") {
                for (const auto& parameter : event.Parameters) {
                    if (parameter.Name() == "source") {
                        sources.push_back(parameter.ToString());
                    }
                }
            }
        }
        return sources;
    }

    Engine::UI::Button* coinArea = nullptr;
    std::vector<bool> lifted;

private:
    std::unique_ptr<StorePopupRedesignEnvironment::Scope> scope_;
    std::unique_ptr<BundleItemEnvironmentScope> cardsScope_;
};

TEST_F(StoreNoAdsTutorialPopupTest, EitherClickClosesItOnceWithTheIconFunnelAndPutsTheCoinPanelBack) {
    struct Case {
        const char* name;
        bool onTheArea;
    };
    for (const Case& c : {Case{"the popup's button", false}, Case{"the coin store area", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the records of the first are cleared before the second
        // counts its own.
        lifted.clear();
        analytics->recorded.Clear();
        // The first case leaves "main_menu" here. Starting from "lobby" again makes the later
        // check depend on this case's click.
        purchasing->source = "lobby";
        StoreNoAdsTutorialPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(lifted, std::vector<bool>{true});
        EXPECT_TRUE(coinArea->GetGameObject()->ActiveSelf());
        (c.onTheArea ? coinArea : popup->_button.Get())->OnClick().Invoke();
        // A second click while it hides does nothing more.
        popup->_button->OnClick().Invoke();
        // Six frames of 0.1 s give the hide time to end, so that the panel and the area are read
        // after they are put back.
        Frames(6, 0.1f);
        EXPECT_FALSE(manager->HasActivePopups());
        EXPECT_EQ(lifted, (std::vector<bool>{true, false}));
        EXPECT_FALSE(coinArea->GetGameObject()->ActiveSelf());
        EXPECT_EQ(purchasing->source, "main_menu");
        // A single entry also shows that the second click, made during the hide, sent no event.
        EXPECT_EQ(IconClicks(), std::vector<std::string>{"no_ads_bundle_tutorial"});
        // The area leads nowhere once the popup has gone.
        coinArea->OnClick().Invoke();
        EXPECT_EQ(IconClicks().size(), 1u);
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
