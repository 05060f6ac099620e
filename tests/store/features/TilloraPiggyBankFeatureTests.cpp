/*
 * Checks the piggy bank feature through its record data, the player's variables, its sale helpers
 * and the analytics events it sends. A test writes the record with Configure, starts a feature
 * with Start and reads the result, often once per row of a table. The world behind the fixture
 * lives for the whole test, so variables and saved feature state pass from one row to the next
 * unless the loop sets them again. Configure has to come before Start, because the started feature
 * is expected to reflect the record just written.
 */
#include "store/features/PiggyBankExtensions.h"
#include "store/features/PiggyBankWorld.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "store/pages/PaymentPageOption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::PiggyBankWorldPiggy;

class TilloraPiggyBankTest : public ::testing::Test, public Testing::PiggyBankWorld {};

// The intro counts as shown only when the player's variable says so and the record turns the intro on; setting it
// writes the variable whatever the record says.
TEST_F(TilloraPiggyBankTest, PiggyIntroShownNeedsTheVariableAndTheRecordsSwitch) {
    struct Case {
        std::optional<std::string> variable, enabled;
        bool shown;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, false},
        {"True", std::nullopt, false},
        {"True", "true", true},
        {"True", "false", false},
        {"False", "true", false},
        {std::nullopt, "true", false},
        {"True", "yes", false},
    };
    for (const Case& c : cases) {
        // The data is a flat list in which a key is followed by its value; an empty list means the
        // entry is absent.
        std::vector<std::string> data;
        if (c.enabled) {
            data = {TilloraPiggyBankFeature::IntroEnabledKey, *c.enabled};
        }
        Configure({{500, 0, 11201, {}}}, data);
        // Written for rows without a variable too, so that the value of the row before does not
        // stay in place.
        player->Vars().SetValue(TilloraPiggyBankFeature::IntroVarKey, c.variable);
        auto piggy = Start();
        EXPECT_EQ(piggy->PiggyIntroShown(), c.shown) << c.variable.value_or("-") << " / " << c.enabled.value_or("-");
    }
    // Here the record switches the intro off, so the variable and the getter disagree: the stored
    // text is "True" and PiggyIntroShown still answers false.
    Configure({{500, 0, 11201, {}}}, {TilloraPiggyBankFeature::IntroEnabledKey, "false"});
    auto piggy = Start();
    piggy->SetPiggyIntroShown(true);
    std::string written;
    ASSERT_TRUE(player->Vars().TryGetValue(TilloraPiggyBankFeature::IntroVarKey, written));
    EXPECT_EQ(written, "True");
    EXPECT_FALSE(piggy->PiggyIntroShown()) << "the record keeps the intro off";
}

// Each switch reads its own data entry, false when absent or unreadable.
TEST_F(TilloraPiggyBankTest, TheSwitchesReadTheirOwnDataEntries) {
    struct Case {
        std::vector<std::string> data;
        bool filled, word, eol;
    };
    // The accepted spellings ignore case and surrounding spaces, as "True" and " true " show,
    // while "1" counts as unreadable and gives false.
    const std::vector<Case> cases{
        {{}, false, false, false},
        {{"show_popup_when_filled", "true"}, true, false, false},
        {{"word_game_button_enabled", "True"}, false, true, false},
        {{"eol_button_enabled", " true "}, false, false, true},
        {{"show_popup_when_filled", "1", "eol_button_enabled", "false"}, false, false, false},
    };
    for (const Case& c : cases) {
        Configure({{500, 0, 11201, {}}}, c.data);
        auto piggy = Start();
        // All three switches are compared in every row, so an entry that also turned on a
        // neighbouring switch would be noticed.
        EXPECT_EQ(piggy->OpenPopupAfterFilledEnabled(), c.filled) << testing::PrintToString(c.data);
        EXPECT_EQ(piggy->WordGameButtonEnabled(), c.word) << testing::PrintToString(c.data);
        EXPECT_EQ(piggy->LevelCompletedButtonEnabled(), c.eol) << testing::PrintToString(c.data);
    }
}

TEST_F(TilloraPiggyBankTest, TheBannersSeeAnOfferOnlyWithACurrentPiggy) {
    Configure({{500, 0, 11201, {}}});
    EXPECT_TRUE(Start()->IsOfferAvailable(0));
    Configure({});
    EXPECT_FALSE(Start()->IsOfferAvailable(0)) << "a campaign without piggies";
    // The record is erased last, since another Configure would write it again.
    records->records.erase("piggy_bank");
    EXPECT_FALSE(Start()->IsOfferAvailable(0)) << "no record: not initialized";
}

// "sale_flags" names a forced sale per ordinal; the sale look is that or the option's own sale.
TEST_F(TilloraPiggyBankTest, SaleFlagsForceASaleByOrdinalAndTheSaleLookAddsTheOptionsSale) {
    struct Case {
        std::vector<std::string> campaignData;
        std::vector<bool> forced;
    };
    // The text is split at commas and the position is the ordinal. With "0,1,0" ordinal 1 is
    // forced, and ordinal 3 lies past the end and is false. In ",,1," the empty entries keep their
    // places, so ordinal 2 is forced. An entry must be exactly "1": neither "1 " with a space nor
    // "true" nor "01" counts.
    const std::vector<Case> cases{
        {{"sale_flags", "0,1,0"}, {false, true, false, false}},
        {{}, {false, false, false, false}},
        {{"sale_flags", "1"}, {true, false, false, false}},
        {{"sale_flags", ",,1,"}, {false, false, true, false}},
        {{"sale_flags", "1 ,true,01"}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Four piggies against at most three flags give an ordinal beyond the list. All of them
        // use option 11201, which is not on sale, so the sale look can come from the flag alone.
        Configure({{500, 0, 11201, {}}, {600, 0, 11201, {}}, {700, 0, 11201, {}}, {800, 0, 11201, {}}}, {},
                  c.campaignData);
        auto piggy = Start();
        for (std::int32_t ordinal = 0; ordinal < 4; ++ordinal) {
            std::shared_ptr<PiggyBank> bank;
            ASSERT_TRUE(piggy->ActiveCampaign()->TryGetPiggy(ordinal, bank));
            EXPECT_EQ(PiggyBankExtensions::IsForceSalePiggy(*piggy->ActiveCampaign(), ordinal), c.forced[ordinal])
                << testing::PrintToString(c.campaignData) << " ordinal " << ordinal;
            EXPECT_EQ(PiggyBankExtensions::IsSalePiggy(store.get(), *bank), c.forced[ordinal]) << "11201 is no sale";
        }
        // A negative ordinal is answered with false and not used as a position.
        EXPECT_FALSE(PiggyBankExtensions::IsForceSalePiggy(*piggy->ActiveCampaign(), -1));
    }
    // No campaign data is passed this time, so no sale is forced and the result depends on the
    // options: 11202 is on sale, 999 does not exist.
    Configure({{500, 0, 11202, {}}, {500, 0, 999, {}}});
    auto piggy = Start();
    std::shared_ptr<PiggyBank> onSale, unknown;
    ASSERT_TRUE(piggy->ActiveCampaign()->TryGetPiggy(0, onSale));
    ASSERT_TRUE(piggy->ActiveCampaign()->TryGetPiggy(1, unknown));
    EXPECT_TRUE(PiggyBankExtensions::IsSalePiggy(store.get(), *onSale)) << "the option is on sale";
    EXPECT_FALSE(PiggyBankExtensions::IsSalePiggy(nullptr, *onSale)) << "no store feature";
    EXPECT_FALSE(PiggyBankExtensions::IsSalePiggy(store.get(), *unknown)) << "no option";
    EXPECT_FALSE(PiggyBankExtensions::IsApplePayButtonsEnabled(piggy.get(), segments.get()));
}

// The events of the piggy's screens and its collection, each with its parameters; the times only when set.
TEST_F(TilloraPiggyBankTest, TheAnalyticsSendTheClicksAndTheCollectionWithTheirParameters) {
    auto events = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // Looks up an option by id for the analytics, which take the price from it; the last part of
    // this test shows the event without one.
    const auto optionOf = [this](std::int32_t id) { return pages.pages->GetPaymentOption(id); };
    for (const bool capped : {false, true}) {
        // Clears the saved state, so the coins collected in the first round do not count towards
        // the cap in the second.
        player->Features().SetValue("PiggyBank", std::nullopt);
        Configure({{500, 0, 11201, {}}, {2000, 0, 11202, {}}});
        auto piggy = Start(std::make_shared<PiggyBankAnalytics>(events, nullptr, optionOf));
        const auto bank = Current();
        const auto funnel = Funnel::Create("piggy", "buy", "t");
        // The cap is 500. In the first round 300 coins stay below it; in the second 500 reach it,
        // so the amount sent changes and the time of reaching the cap is added.
        bank->AddCoins(capped ? 500 : 300, funnel);
        auto analytics = piggy->AnalyticsAdapter();
        analytics->SendIconClicked(piggy->ActiveCampaign().get(), bank.get(), funnel);
        analytics->SendPurchaseClicked(piggy->ActiveCampaign().get(), bank.get(), false, funnel);
        Give(SkuId::Piggy, 1);
        Pump(bank->PurchaseAsync(funnel));
        const std::vector<std::string> texts = events->EventTexts();
        ASSERT_EQ(texts.size(), 3U) << testing::PrintToString(texts);
        // The expected parts are matched by position, so the order of the calls above matters:
        // icon, purchase click, collection. Funnel ids and start times differ between runs, so the
        // parts name those keys without their values.
        const std::vector<std::vector<std::string>> present{
            {"icon_clicked(", "source=piggy, trigger=buy", "type=piggy"},
            {"buy_clicked(purchase_funnel_id=", "payment_option_ID=11201", "price_usd=4.99", "mobile_product=piggy_1",
             "payment_page_SOURCE=piggy"},
            {"piggy_bank_purchased(purchase_funnel_id=", "sku_id=11201", capped ? "sku_amount=500" : "sku_amount=300",
             "piggy_id=0", "piggy_cap=500", "price_usd=4.99", "piggy_start_ts="},
        };
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (const std::string& part : present[i]) {
                EXPECT_NE(texts[i].find(part), std::string::npos) << part << " in " << texts[i];
            }
        }
        // Compared with capped in both directions: the parameter must be there when the bank is
        // full and must be missing when it is not.
        EXPECT_EQ(texts[2].find("piggy_cap_reached_ts") != std::string::npos, capped) << texts[2];
        events->Clear();
    }
    // An unknown option: no price.
    player->Features().SetValue("PiggyBank", std::nullopt);
    Configure({{500, 0, 999, {}}});
    auto piggy = Start(std::make_shared<PiggyBankAnalytics>(events, nullptr, optionOf));
    Give(SkuId::Piggy, 1);
    // The purchase runs without a funnel and with an option that cannot be found, and still sends
    // its one event. The count is 1 because the loop cleared the earlier events.
    Pump(Current()->PurchaseAsync(nullptr));
    ASSERT_EQ(events->EventTexts().size(), 1U);
    EXPECT_EQ(events->EventTexts().front().find("price_usd"), std::string::npos) << events->EventTexts().front();
}

} // namespace
} // namespace Corvella::Tillora
