// The seasonal quest's installer on the game booted in process: the quest's host holds the built-in box bundles the
// quest levels name by the time the start-up has ended, for the quest's claims and for the popup's boxes alike (the
// bundles are read in the phase before the features are composed, so the host must exist by then).

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/root/AM.h"

#include "events/seasonalquest/ISeasonalQuestHost.h"
#include "events/seasonalquest/views/SeasonalQuestRewardItem.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Corvella::App {
namespace {

namespace fs = std::filesystem;

class SeasonalQuestInstallerTest : public ::testing::Test {
protected:
    SeasonalQuestInstallerTest()
        : folder_(fs::temp_directory_path() / ("tillora_seasonal_quest_installer_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        state_->ShippedPath = TILLORA_SHIPPED_DIR;
        boot_ = std::make_unique<Testing::RecordedGameBoot>(folder_, steps_, state_);
    }
    ~SeasonalQuestInstallerTest() override {
        boot_->Shutdown();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    fs::path folder_;
    std::shared_ptr<PlayState> state_ = std::make_shared<PlayState>();
    std::shared_ptr<Testing::RecordedGameSteps> steps_ = std::make_shared<Testing::RecordedGameSteps>(state_);
    std::unique_ptr<Testing::RecordedGameBoot> boot_;
};

TEST_F(SeasonalQuestInstallerTest, TheHostAndThePopupFindTheShippedBoxBundles) {
    ASSERT_TRUE(state_->InitializationEnded && AM::Instance()) << "the start-up did not end";
    const auto host = AM::Instance()->GetService<Tillora::ISeasonalQuestHost>();
    ASSERT_TRUE(host);
    const auto& popupFind = Tillora::Presentation::SeasonalQuestPopupServices::Current().FindBundle;
    ASSERT_TRUE(popupFind) << "the popup's services are set";

    // The first quest's free, pass and video boxes (bundles 301, 302, 303) and the third quest's free box.
    struct Box {
        std::int32_t id;
        std::int64_t coins;
    };
    for (const Box box : {Box{301, 50}, Box{302, 100}, Box{303, 30}, Box{307, 150}}) {
        SCOPED_TRACE(box.id);
        const auto found = host->FindBundle(box.id);
        ASSERT_TRUE(found.has_value()) << "the host holds the box bundle";
        EXPECT_EQ(found->GetSkuAmount(static_cast<std::uint16_t>(Tillora::SkuId::Coins)), box.coins);
        const auto shown = popupFind(box.id);
        ASSERT_TRUE(shown.has_value()) << "the popup finds the box bundle";
        EXPECT_EQ(shown->GetSkuAmount(static_cast<std::uint16_t>(Tillora::SkuId::Coins)), box.coins);
    }
    EXPECT_FALSE(host->FindBundle(999).has_value()) << "a bundle not shipped";
}

} // namespace
} // namespace Corvella::App
