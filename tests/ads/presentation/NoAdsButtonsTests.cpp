// The no-ads buying buttons: a press of either button's view asks the popup manager first, then sends
// "buy_clicked" with the game mode's source, the button's own trigger and the type "NoAds".

#include "ads/presentation/NoAdsButtons.h"
#include "features/framework/FrameworkTestSupport.h"
#include "platform/ui/UITestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "features/framework/product/FeatureContext.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Joins two fixtures: the UI one supplies the canvas the buttons are placed on, the framework one
// the services, records and Pump that the feature needs to start.
class NoAdsButtonsTest : public Engine::UI::Testing::UITest, public Features::Testing::FrameworkFixture {
protected:
    NoAdsButtonsTest() {
        // The provider and the "noAds" record are put in place before InitializeAsync is pumped,
        // so the feature has them when it starts.
        services->Add<Analytics::IAnalyticsProvider>(analytics).Add<Data::IDataProvider>(records);
        records->Set("noAds", NoAdsConfig{});
        feature = std::make_shared<NoAdsFeature>(std::make_shared<FeatureContext>(services), 0, 1.0);
        Pump(feature->InitializeAsync({}));
        auto parts = std::make_shared<NoAdsButtonServices>();
        parts->NoAds = [this] { return feature; };
        parts->ModeSource = [] { return std::string("in_level"); };
        parts->CanStartPurchase = [this] {
            // Counted before the answer is given, so a refused press still shows that the question
            // was asked.
            ++asked;
            return allowed;
        };
        buttonServices = parts;
    }

    // The button's object made inactive, so that the view and the controller wake with their fields set.
    template <typename TView, typename TController> Engine::UI::Button* MakeButton() {
        Engine::GameObject* go = Engine::GameObject::Create("NoAdsButton", canvasObject);
        go->SetActive(false);
        go->AddComponent<Engine::UI::RectTransform>();
        auto* button = go->AddComponent<Engine::UI::Button>();
        go->AddComponent<TView>()->_button.Reset(button);
        // The controller sits on the same object as its view and gets the services while that
        // object is still inactive, ahead of the SetActive(true) that wakes both.
        go->AddComponent<TController>()->SetServices(buttonServices);
        go->SetActive(true);
        return button;
    }

    // The "trigger" of each "buy_clicked" sent, read from its text "buy_clicked(..., trigger=T, ...)".
    std::vector<std::string> BuyClickedTriggers() const {
        std::vector<std::string> triggers;
        for (const auto& event : analytics->Events()) {
            const std::string text = event.ToString();
            const std::size_t at = text.find("trigger=");
            // An event without a trigger is skipped here, before the position is used in the sum
            // below.
            if (event.Name == "buy_clicked" && at != std::string::npos) {
                // 8 is the length of "trigger=". In "buy_clicked(a=1, trigger=button_clicked)" the
                // value runs from there to the closing bracket; a value followed by another field
                // ends at its comma instead. With neither found, substr takes the rest of the
                // text.
                const std::size_t from = at + 8;
                triggers.push_back(text.substr(from, text.find_first_of(",)", from) - from));
            }
        }
        return triggers;
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::shared_ptr<NoAdsFeature> feature;
    std::shared_ptr<const NoAdsButtonServices> buttonServices;
    int asked = 0;
    bool allowed = true;
};

// The same two buttons are pressed under both answers, so the permission must be asked for afresh
// at each press and not remembered from the refusal.
TEST_F(NoAdsButtonsTest, EachButtonsPressBuysWithItsOwnTriggerOnceThePopupManagerAllowsIt) {
    Engine::UI::Button* close = MakeButton<NoAdsCloseButtonView, NoAdsCloseButtonController>();
    Engine::UI::Button* direct = MakeButton<NoAdsDirectPurchaseView, NoAdsDirectPurchaseController>();
    allowed = false;
    close->OnClick().Invoke();
    direct->OnClick().Invoke();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(BuyClickedTriggers().empty()) << "refused: nothing sent";

    allowed = true;
    close->OnClick().Invoke();
    direct->OnClick().Invoke();
    // Two refused and two allowed presses make four questions, one for each press.
    EXPECT_EQ(asked, 4);
    // The triggers come back in the order of the presses, which ties each text to its own button.
    EXPECT_EQ(BuyClickedTriggers(), (std::vector<std::string>{"close_banner_button_clicked", "button_clicked"}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
