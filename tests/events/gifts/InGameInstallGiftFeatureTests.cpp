/*
 * Runs the install gift against a clock, a player record and an installed-apps check that the
 * tests control. A test puts campaigns into the records with Configure, then Start builds a
 * feature that restores its state from the player record, and Active hands out the campaign to
 * show, click or pay. The session count lives in the started feature, while the day count, the
 * times and the click reach the next start through the saved state. SaveState therefore runs
 * between two starts, except after SetCampaignClicked and a payment, which bring the record up to
 * date themselves.
 */
#include "events/gifts/InGameInstallGiftFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"

#include "framework/json/FieldBasedJson.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

constexpr const char* GardenPackage = "com.example.garden";

// Both caps are 5, so a test that shows the gift once or twice meets a cap only where it lowers
// sc, the session cap, or dc, the day cap.
InGameInstallGiftCampaignDto InstallCampaign(std::int32_t id, std::string package = GardenPackage) {
    InGameInstallGiftCampaignDto record;
    record.id = id;
    record.sg = Segments::LogicGate::And;
    record.aLink = "store/android/garden";
    record.pn = std::move(package);
    record.sch = "garden://";
    record.an = "Garden";
    record.sc = 5;
    record.dc = 5;
    // The list is a SKU id followed by its amount, here 100 coins, which is the before + 100 that
    // the payment tests expect.
    record.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 100};
    return record;
}

class InstallGiftTest : public ::testing::Test, public Features::Testing::FrameworkFixture {
protected:
    // Builds a new config on each call, so a looping test can set other campaigns before each
    // Start.
    void Configure(std::vector<InGameInstallGiftCampaignDto> campaigns) {
        InGameInstallGiftConfig config;
        config.sg = Segments::LogicGate::And;
        // The list is optional and has to exist before the loop reaches through it.
        config.c.emplace();
        for (auto& campaign : campaigns) {
            config.c->push_back(std::move(campaign));
        }
        records->Set("inGameInstallGift", config);
    }
    // A start of the game: a new session over the player's record.
    std::shared_ptr<InGameInstallGiftFeature> Start() {
        context.reset();
        InstallGiftServices services;
        // The lambda reads installed and failingCheck when it is called, so a test can install the
        // app after Start and the same feature sees it.
        services.IsApplicationInstalled = [this](const std::string& package, const std::string& scheme) {
            // Noted before the throw, so a failing check leaves its question here too. The set
            // folds repeated questions into one.
            asked.insert(package + " " + scheme);
            if (failingCheck) {
                throw std::runtime_error("package manager gone");
            }
            return installed.count(package) > 0;
        };
        // Counts the requests and writes nothing; what reached the player record is read through
        // Saved.
        services.SaveNow = [this] { ++savesNow; };
        auto feature = Features::AbstractFeature::Create<InGameInstallGiftFeature>(Context(), services);
        // Initialization is asynchronous, so it is pumped before the feature is returned and
        // callers may ask for the campaign at once.
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The result of the call is dropped: the pointer starts as null, and the tests take null for
    // no active campaign.
    static std::shared_ptr<InGameInstallGiftCampaign> Active(InGameInstallGiftFeature& feature) {
        std::shared_ptr<InGameInstallGiftCampaign> campaign;
        feature.TryGetActiveCampaign(campaign);
        return campaign;
    }
    // The framework's save of the feature state, as the game's update runs it.
    void SaveState(InGameInstallGiftFeature& feature) { feature.Update(); }
    // Gives an empty text when the tag holds no state, which is how a test sees that a paid
    // campaign has left the record.
    std::string Saved() const {
        std::string text;
        player->Features().TryGetValue(InGameInstallGiftFeature::FeatureTag, text);
        return text;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    // Needs the exact message. It searches the entries kept so far, so a line from an earlier
    // start or loop case also counts.
    bool LoggedText(const std::string& text) const {
        for (const auto& entry : logs->Entries()) {
            if (entry.Message == text) {
                return true;
            }
        }
        return false;
    }

    std::set<std::string> installed;
    std::set<std::string> asked;
    bool failingCheck = false;
    // Runs on across the starts of one test, so the tests compare it with a value taken just
    // before the step.
    int savesNow = 0;
};

TEST_F(InstallGiftTest, TheDelayBeforeStartHoldsTheGiftForItsMinutes) {
    auto record = InstallCampaign(1);
    // Given in minutes, while IsAble takes the seconds since the session began: 5 becomes the 300
    // in the log line.
    record.dbs = 5;
    Configure({record});
    auto feature = Start();
    const auto campaign = Active(*feature);
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(campaign->IsAble(0.0));
    // Half a second short is refused and logged as 299, with the fraction dropped; exactly 300
    // passes.
    EXPECT_FALSE(campaign->IsAble(299.5));
    EXPECT_TRUE(LoggedText("Not able to show. Delay before start is not passed 299 / 300."));
    EXPECT_TRUE(campaign->IsAble(300.0));
    EXPECT_EQ(asked, (std::set<std::string>{"com.example.garden garden://"}));
}

TEST_F(InstallGiftTest, SessionAndDayCapsHoldAcrossRestartsOfTheSameDayAndTheDayCountRestartsTheNextDay) {
    auto record = InstallCampaign(1);
    record.sc = 1;
    record.dc = 3;
    Configure({record});
    // Each start: whether the gift may fly, then one impression when it may; the day count after it.
    struct Step {
        std::chrono::seconds later;
        bool able;
        std::int32_t dayCount;
    };
    int index = 0;
    // The first four starts lie within 3 hours and share a day, so the third impression fills the
    // cap of 3 and the fourth start is refused. The fifth comes 12 hours later, on the next day,
    // and its impression is number 1 again.
    for (const Step& step :
         {Step{0s, true, 1}, Step{1h, true, 2}, Step{1h, true, 3}, Step{1h, false, 3}, Step{12h, true, 1}}) {
        SCOPED_TRACE(index++);
        clock->Advance(step.later);
        auto feature = Start();
        const auto campaign = Active(*feature);
        ASSERT_NE(campaign, nullptr);
        EXPECT_EQ(campaign->IsAble(3600.0), step.able);
        if (step.able) {
            campaign->Show();
            // The clock has not moved since Show, so the delay before next would refuse as well;
            // the line expected below is the session cap's.
            EXPECT_FALSE(campaign->IsAble(3600.0)) << "one per session";
            EXPECT_TRUE(LoggedText("Not able to show. Session cap is reached 1 / 1"));
        } else {
            // This session has shown nothing yet, so the refusal comes from the restored day
            // count.
            EXPECT_TRUE(LoggedText("Not able to show. Day cap is reached 3 / 3"));
        }
        EXPECT_EQ(campaign->DayImpressions(), step.dayCount);
        // Puts the day count into the record, from which the next Start takes it up.
        SaveState(*feature);
    }
}

// The time since the last impression has to exceed the delay, not just equal it: 0 s against 0 is
// refused, 1 s passes.
TEST_F(InstallGiftTest, ADelayBeforeNextOfZeroPassesOnceTheClockMovedOn) {
    Configure({InstallCampaign(1)});
    auto feature = Start();
    const auto campaign = Active(*feature);
    ASSERT_NE(campaign, nullptr);
    campaign->Show();
    EXPECT_FALSE(campaign->IsAble(3600.0));
    EXPECT_TRUE(LoggedText("Not able to show. Delay before next is not passed 0 / 0."));
    clock->Advance(1s);
    EXPECT_TRUE(campaign->IsAble(3600.0));
}

TEST_F(InstallGiftTest, AnInstalledAppOrAnEmptyPackageNeverActivatesAndAFailingCheckCountsAsNotInstalled) {
    struct Case {
        const char* name;
        std::string package;
        bool installedBefore;
        bool failing;
        bool active;
    };
    // In the third case the app is in installed, but the check throws before it looks there, so
    // the campaign still becomes active.
    for (const Case& c :
         {Case{"installed before any click", GardenPackage, true, false, false},
          Case{"no package name", "", false, false, false}, Case{"a failing check", GardenPackage, true, true, true}}) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the app of an earlier case is taken out first.
        installed.clear();
        if (c.installedBefore) {
            installed.insert(GardenPackage);
        }
        failingCheck = c.failing;
        Configure({InstallCampaign(1, c.package)});
        auto feature = Start();
        EXPECT_EQ(Active(*feature) != nullptr, c.active);
    }
    EXPECT_TRUE(LoggedText("[InGameInstallGift] campaign 1 names no package; it is never offered"));
}

TEST_F(InstallGiftTest, AClickIsPaidOnceTheAppIsInstalledOnTheFocusOrAtTheNextStartAndNeverTwice) {
    struct Case {
        const char* name;
        // Restart between the click and the installed check.
        bool restart;
    };
    for (const Case& c : {Case{"paid on the focus", false}, Case{"paid at the next start", true}}) {
        SCOPED_TRACE(c.name);
        installed.clear();
        // Each case begins without feature state, so no click or count carries over from the case
        // before.
        player->Features().SetState(InGameInstallGiftFeature::FeatureTag, std::nullopt);
        Configure({InstallCampaign(1)});
        auto feature = Start();
        const std::int64_t before = Coins();
        auto campaign = Active(*feature);
        ASSERT_NE(campaign, nullptr);
        EXPECT_FALSE(feature->TryPayInstalled(nullptr)) << "nothing clicked";
        campaign->Show();
        campaign->SetClicked();
        // The click has to be in the record before the restart case builds a new feature from it.
        SaveState(*feature);
        EXPECT_FALSE(feature->TryPayInstalled(nullptr)) << "clicked, not installed yet";
        EXPECT_NE(Saved().find("\"wc\":true"), std::string::npos) << Saved();
        installed.insert(GardenPackage);
        if (c.restart) {
            // An installed app otherwise keeps a campaign from activating; the saved click lets
            // this one return so that it can still be paid.
            feature = Start();
            ASSERT_NE(Active(*feature), nullptr) << "a clicked campaign is restored though its app is installed";
        }
        // After a restart the old pointer belongs to the previous feature, so the campaign is
        // fetched from the one that will pay.
        campaign = Active(*feature);
        // Of the three calls that follow, the first pays and asks for a save; the other two return
        // false and leave the counter alone.
        const int savesBefore = savesNow;
        // Two focus gains in a row.
        EXPECT_TRUE(feature->TryPayInstalled(nullptr));
        EXPECT_FALSE(feature->TryPayInstalled(nullptr));
        EXPECT_FALSE(feature->SetCampaignDone(campaign, nullptr)) << "the click is gone";
        EXPECT_EQ(Coins(), before + 100);
        EXPECT_EQ(savesNow, savesBefore + 1) << "the payment is saved at once";
        EXPECT_EQ(Saved(), "") << "the campaign ended with its payment";
        feature = Start();
        EXPECT_EQ(Active(*feature), nullptr) << "installed and paid: never again";
        EXPECT_FALSE(feature->TryPayInstalled(nullptr));
        EXPECT_EQ(Coins(), before + 100);
    }
}

TEST_F(InstallGiftTest, TheSavedStateKeepsTheDayCountTheTimesAndTheClick) {
    Configure({InstallCampaign(1)});
    auto feature = Start();
    auto campaign = Active(*feature);
    ASSERT_NE(campaign, nullptr);
    campaign->Show();
    clock->Advance(10min);
    campaign->Show();
    campaign->SetClicked();
    SaveState(*feature);
    const auto saved = Json::FieldBased::FromJson<InGameInstallGiftCampaignState>(Saved());
    EXPECT_EQ(saved.cid, 1);
    // In the state sc carries the day count, while in the campaign record sc is the session cap.
    EXPECT_EQ(saved.sc, 2);
    EXPECT_TRUE(saved.wc);
    // The times are kept in seconds: the second Show came 10 minutes after the first, hence 600.
    EXPECT_EQ(saved.lts - saved.fiid, 600);
    auto restarted = Start();
    const auto again = Active(*restarted);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->DayImpressions(), 2);
    EXPECT_EQ(again->SessionImpressions(), 0) << "the session count is not saved";
    EXPECT_TRUE(again->WasClicked());
    EXPECT_EQ(again->LastSeenTime() - again->FirstImpressionTime(), 10min);
}

} // namespace
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
namespace {

// The popup's click is in the player record and saved at once before the store opens: a start after a kill that
// came before any later save still owes the reward, and pays it once the app is installed.
TEST_F(InstallGiftTest, AClickIsSavedAtOnceSoThatAStartAfterAKillStillPaysIt) {
    Configure({InstallCampaign(1)});
    auto feature = Start();
    const std::int64_t before = Coins();
    const auto campaign = Active(*feature);
    ASSERT_NE(campaign, nullptr);
    campaign->Show();
    const int savesBefore = savesNow;
    // Does in one call what SetClicked and SaveState do in the tests above, and asks for the save
    // as well.
    feature->SetCampaignClicked(campaign);
    EXPECT_EQ(savesNow, savesBefore + 1) << "saved at once";
    EXPECT_NE(Saved().find("\"wc\":true"), std::string::npos)
        << "in the record without the framework's save: " << Saved();

    // Killed: no framework save ran; the next start has the app installed.
    installed.insert(GardenPackage);
    // SaveState was not called, so the new feature can know of the click only from what
    // SetCampaignClicked wrote.
    feature = Start();
    EXPECT_TRUE(feature->TryPayInstalled(nullptr));
    EXPECT_FALSE(feature->TryPayInstalled(nullptr));
    EXPECT_EQ(Coins(), before + 100);
}

// As the game ships it: a fresh player's gift may fly at once into a session, once a session, and again only half
// an hour after it last flew.
TEST_F(InstallGiftTest, TheShippedCampaignFliesAtOnceIntoASessionAndWaitsHalfAnHourAfterItFlew) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "inGameInstallGift.json",
                     std::ios::binary);
    records->Set("inGameInstallGift", Json::FieldBased::FromJson<InGameInstallGiftConfig>(std::string(
                                          (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())));
    // Moves on by 1028 whole days, which leaves the time of day unchanged.
    clock->Advance(std::chrono::hours(24 * 1028));
    auto feature = Start();
    auto campaign = Active(*feature);
    ASSERT_NE(campaign, nullptr) << "the shipped campaign runs for every player";
    EXPECT_TRUE(campaign->IsAble(0.0));
    campaign->Show();
    EXPECT_FALSE(campaign->IsAble(1.0)) << "once a session";
    SaveState(*feature);

    feature = Start();
    campaign = Active(*feature);
    ASSERT_NE(campaign, nullptr);
    // 29 minutes are 1740 s of the 1800.
    clock->Advance(29min);
    EXPECT_FALSE(campaign->IsAble(0.0));
    EXPECT_TRUE(LoggedText("Not able to show. Delay before next is not passed 1740 / 1800."));
    // One minute alone would make the wait exactly 1800 s, which does not pass yet, as with the
    // delay of zero; the extra second makes it 1801.
    clock->Advance(1min + 1s);
    EXPECT_TRUE(campaign->IsAble(0.0));
}

} // namespace
} // namespace Corvella::Tillora
