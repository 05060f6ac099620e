// The billing stand-in's store sheet as the player sees it in the text front end: above everything, the
// product's title and price with Buy and Cancel, the layers below it out of reach, then "Processing…".

#include "platform/billing/StoreSheet.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Billing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class StoreSheetTest : public Engine::Testing::EngineTest {
protected:
    StoreSheetTest() {
        runtime->MutableOptions().screenWidth = 1000;
        runtime->MutableOptions().screenHeight = 2000;
        ui = std::make_unique<Engine::UI::UISystem>(*runtime);
        ui->SetSortingLayers({"Default", "Tutorial"});
        frontEnd = std::make_unique<Engine::Frontend::TextFrontEnd>(*ui, out);
        sheet = std::make_unique<StoreSheet>(*ui);
        // A popup on the game's top layer, with a button of its own.
        Engine::GameObject* popup = Engine::GameObject::Create("Popup");
        auto* canvas = popup->AddComponent<Engine::UI::Canvas>();
        canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ConstantPixelSize);
        canvas->SetSortingLayerName("Tutorial");
        canvas->SetSortingOrder(500);
        dynamic_cast<Engine::UI::RectTransform*>(popup->GetTransform())->Stretch();
        Engine::GameObject* box = Engine::GameObject::Create("PlayBox", popup);
        box->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.2f, 0.1f}, {0.8f, 0.2f}, {0, 0}, {0, 0});
        box->AddComponent<Engine::UI::Image>();
        box->AddComponent<Engine::UI::Button>();
        Engine::GameObject::Create("Text", box)->AddComponent<Engine::UI::TextLabel>("Play");
    }
    ~StoreSheetTest() override {
        sheet.reset();
        frontEnd.reset();
        ui.reset();
    }

    std::string Screen() {
        for (int i = 0; i < Engine::Frontend::TextFrontEnd::StableFrames + 2; ++i) {
            Frame();
        }
        std::string text = out.str();
        out.str({});
        return text;
    }

    std::ostringstream out;
    std::unique_ptr<Engine::UI::UISystem> ui;
    std::unique_ptr<Engine::Frontend::TextFrontEnd> frontEnd;
    std::unique_ptr<StoreSheet> sheet;
};

TEST_F(StoreSheetTest, TheSheetShowsTheProductAboveEverythingAndAnswersItsBuyOnce) {
    int bought = 0;
    int cancelled = 0;
    sheet->Show(
        "Bag of coins", "$4.99", [&] { ++bought; }, [&] { ++cancelled; });
    const std::string shown = Screen();
    EXPECT_THAT(shown, HasSubstr("Bag of coins $4.99"));
    EXPECT_THAT(shown, HasSubstr("[1] Buy"));
    EXPECT_THAT(shown, HasSubstr("[2] Cancel"));
    EXPECT_THAT(shown, HasSubstr("- Play")) << "the popup below is out of reach";
    EXPECT_LT(shown.find("Play"), shown.find("Bag of coins")) << "the sheet is the topmost layer";

    frontEnd->Execute("Buy");
    Frame();
    EXPECT_EQ(bought, 1);
    sheet->ShowProcessing();
    const std::string processing = Screen();
    EXPECT_THAT(processing, HasSubstr("Processing\xE2\x80\xA6"));
    EXPECT_THAT(processing, Not(HasSubstr("Cancel")));
    EXPECT_FALSE(frontEnd->Execute("Cancel"));
    EXPECT_EQ(cancelled, 0);

    sheet->Close();
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_THAT(Screen(), Not(HasSubstr("Bag of coins")));
}

TEST_F(StoreSheetTest, CancelAnswersOnceAndClosingTwiceIsHarmless) {
    int bought = 0;
    int cancelled = 0;
    sheet->Show(
        "VIP week", "$4.99", [&] { ++bought; }, [&] { ++cancelled; });
    static_cast<void>(Screen());
    frontEnd->Execute("2");
    Frame();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(bought, 0);
    sheet->Close();
    sheet->Close();
    EXPECT_FALSE(sheet->IsShown());
}

} // namespace
} // namespace Corvella::Billing
