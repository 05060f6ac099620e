// The pre-level boosters popup's no-ads timer, placed in a popup that is opened, closed and opened again (the popup
// hides the timer as it closes, as the boosters popup does): each opening shows the time left while no-ads runs,
// the player saw an interstitial and is in "no_ads_timer_segments"; without no-ads it stays hidden.

#include "ui/popups/framework/PopupTestSupport.h"

#include "ads/presentation/NoAdsButtons.h"
#include "features/framework/FrameworkTestSupport.h"
#include "features/framework/product/FeatureContext.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/MapKeyValueStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Popups::PopupID;

// A provider without ad units: the timer asks the ads feature only for its counts and configuration.
class NoUnitsAdProvider final : public Ads::IAdProvider {
public:
    // Returns a reference, so the empty list is a field of the provider and not a local that would
    // be gone after the call.
    const std::vector<std::shared_ptr<Ads::IAdUnit>>& AdUnits() const override { return units; }
    // Reports that nothing was found and leaves the caller's group untouched.
    bool TryGetAdUnitsByName(std::string_view, std::shared_ptr<Ads::IAdUnitGroup>&) const override { return false; }
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void Dispose() override {}
    const std::string& ProviderId() const override { return id; }
    const std::string& ProviderVersionStr() const override { return id; }

    std::vector<std::shared_ptr<Ads::IAdUnit>> units;
    std::string id = "NoUnits";
};

// A popup that hides its timer object as it closes.
class PopupWithNoAdsTimer final : public Popups::GenericPopup<Popups::DummyPopupData, Popups::DummyPopupData> {
public:
    using GenericPopup::Hide;
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override {
        // Read before the base Hide runs, since hiding can change the answer. A Hide on a popup
        // that was not showing leaves the timer object alone.
        const bool wasShowing = IsShowing();
        GenericPopup::Hide(cancelled, std::move(outData), std::move(customCloseCompleted));
        if (wasShowing && Timer) {
            Timer->SetActive(false);
        }
    }
    Engine::ObjectPtr<Engine::GameObject> Timer;
};

// Builds both features and one popup whose timer starts inactive and without a controller; the
// controller arrives with the first Open. The popup is then reused, so what one opening leaves
// behind is there for the next.
class NoAdsTimerPopupTest : public Popups::Testing::PopupTest, public Features::Testing::FrameworkFixture {
protected:
    NoAdsTimerPopupTest() {
        FrameworkFixture::services->Add<Data::IDataProvider>(records);
        AdsConfig config;
        config.s = std::vector<std::int32_t>{0};
        records->Set("advertisement", config);
        records->Set("noAds", NoAdsConfig{});
        // One interstitial seen in an earlier session.
        player->Features().SetValue(AdsFeature::FeatureTag, R"({"ic":1})");
        const auto context = std::make_shared<FeatureContext>(FrameworkFixture::services);
        AdsFeatureServices parts;
        // Captures a copy of the shared pointer, not of the values. The storage stays alive with
        // the lambda, and a setting changed by a test is seen by the feature.
        parts.GameConfig = [config = gameConfig] { return config.get(); };
        adsFeature = std::make_shared<AdsFeature>(
            context, std::make_shared<NoUnitsAdProvider>(), std::make_shared<PlacementCollection>(),
            [] { return Task<>::CompletedTask(); }, false, [] { return Task<>::CompletedTask(); },
            [](std::int32_t) { return Task<>::CompletedTask(); }, parts);
        // Pumped after the records and the saved interstitial count are in place, so that the
        // feature starts with them.
        Pump(adsFeature->InitializeAsync({}));
        noAdsFeature = std::make_shared<NoAdsFeature>(context, 0, 1.0);
        Pump(noAdsFeature->InitializeAsync({}));
        auto timerServices = std::make_shared<NoAdsButtonServices>();
        // The timer is given just the two features; the purchase parts that the buying buttons use
        // are left unset.
        timerServices->Ads = [this] { return adsFeature; };
        timerServices->NoAds = [this] { return noAdsFeature; };
        buttonServices = timerServices;

        popup = ScenePopup<PopupWithNoAdsTimer>(PopupID::play_game_pboosters);
        Engine::GameObject* timer = Engine::GameObject::Create("NoAdsTimer", popup->GetGameObject());
        timer->AddComponent<Engine::UI::RectTransform>();
        timer->SetActive(false);
        Engine::GameObject* text = Engine::GameObject::Create("Text", timer);
        text->AddComponent<Engine::UI::RectTransform>();
        label = text->AddComponent<Engine::UI::TextLabel>();
        popup->Timer.Reset(timer);
    }
    // A destructor's body runs before the fields are destroyed, so the scene is released while the
    // features and settings its controllers reach are still there.
    ~NoAdsTimerPopupTest() override { ReleaseScene(); }

    // Opens the popup and places the timer, as the game does each time the popup shows; whether the timer shows.
    bool Open() {
        // EXPECT is used because gtest's ASSERT macros return without a value, which a function
        // returning bool does not allow.
        EXPECT_TRUE(manager->Show(PopupID::play_game_pboosters));
        // Called at every opening, also when the controller is already there, and must give a
        // controller each time.
        EXPECT_NE(NoAdsTimerController::PlaceInPopup(*popup->GetGameObject(), *popup->Timer, buttonServices), nullptr);
        // Lets the opening and the timer's own update run before the visibility is read.
        Run(0.5);
        return popup->Timer->ActiveSelf();
    }
    void Close() {
        popup->OnHideButton();
        Run(0.5);
        // A failed ASSERT leaves only Close; the test that called it goes on.
        ASSERT_FALSE(popup->GetGameObject()->ActiveSelf()) << "the closed popup's object sleeps until it opens again";
        ASSERT_FALSE(popup->Timer->ActiveSelf()) << "the popup hides its timer as it closes";
    }
    // The item's amount is a number of minutes. Hours convert to them without loss: 3 days become
    // 4320 and 5 hours become 300.
    void Own(SkuId sku, std::chrono::minutes span) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), span.count()), {});
    }

    std::shared_ptr<Corvella::Testing::MapKeyValueStorage> gameConfig =
        std::make_shared<Corvella::Testing::MapKeyValueStorage>(
            Corvella::Testing::MapKeyValueStorage::Values{{"no_ads_timer_segments", "0"}});
    std::shared_ptr<AdsFeature> adsFeature;
    std::shared_ptr<NoAdsFeature> noAdsFeature;
    std::shared_ptr<const NoAdsButtonServices> buttonServices;
    PopupWithNoAdsTimer* popup = nullptr;
    Engine::UI::TextLabel* label = nullptr;
};

TEST_F(NoAdsTimerPopupTest, EachOpeningOfTheReusedPopupShowsTheTimeLeftWhileNoAdsRuns) {
    ASSERT_TRUE(adsFeature->IsInitializedAndEnabled());
    ASSERT_EQ(adsFeature->NumberOfInterstitialsShown(), 1);
    Own(SkuId::NoAds, std::chrono::hours(24 * 3));
    // The first pass covers a new controller; the second and third cover one that was put to sleep
    // by Close and has to show the timer again.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        // Cleared each time, so the "3d" below must have been written by this opening and cannot
        // be left over from the last one.
        label->SetText("");
        EXPECT_TRUE(Open());
        // Three full days read "3d", with no hours part.
        EXPECT_EQ(label->Text(), "3d");
        Close();
    }
    // The popup is closed by now, so the search has to include inactive objects, which the true
    // asks for. One controller after three openings means that later placements reuse the first.
    EXPECT_EQ(popup->GetGameObject()->GetComponentsInChildren<NoAdsTimerController>(true).size(), 1u) << "placed once";
}

// Each opening changes one condition on the same popup. The item bought before the second opening
// stays in the inventory, so the third differs only in its setting.
TEST_F(NoAdsTimerPopupTest, TheTimerStaysHiddenWithoutNoAdsOrWithoutTheSegmentsAndShowsOnceNoAdsIsBought) {
    EXPECT_FALSE(Open()) << "no no-ads";
    Close();
    // No-interstitials must start the timer just as no-ads does, which the last opening confirms.
    Own(SkuId::NoInterstitials, std::chrono::hours(5));
    gameConfig->values["no_ads_timer_segments"] = "";
    EXPECT_FALSE(Open()) << "nobody in the timer's segments";
    Close();
    // The unreadable entry x is passed over and 0 still matches.
    gameConfig->values["no_ads_timer_segments"] = "x,0";
    EXPECT_TRUE(Open()) << "no-interstitials bought";
    Close();
}

} // namespace
} // namespace Corvella::Tillora::Testing
