// The install gift's popup over its shipped layout and the shipped campaign: the app's name and the coins, the
// app's logo and the reward's picture read from the content the game ships (each a coloured shape with its caption
// until it has loaded, and where its picture is missing or has no address), the click recorded and saved before
// the store opens, and the gift paid once when the game gets the focus back with the app installed.

#include "ui/popups/framework/PopupTestSupport.h"

#include "events/gifts/screens/GiftPopups.h"

#include "features/framework/FrameworkTestSupport.h"

#include "backend/images/ContentImageLoader.h"
#include "backend/images/presentation/ImageLoader.h"
#include "framework/app/ApplicationMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/json/FieldBasedJson.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Popups::Testing {
namespace {

using Tillora::InGameInstallGiftCampaign;
using Tillora::InGameInstallGiftConfig;
using Tillora::InGameInstallGiftFeature;
using Tillora::InstallForRewardPopup;
using Tillora::InstallForRewardPopupInData;
using Tillora::SkuBundle;
using Tillora::SkuId;
using Tillora::Presentation::ImageLoader;

// The shipped campaigns, each changed by `edit`.
InGameInstallGiftConfig ShippedInstallGift(const std::function<void(Tillora::InGameInstallGiftCampaignDto&)>& edit) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "inGameInstallGift.json",
                     std::ios::binary);
    auto config = Json::FieldBased::FromJson<InGameInstallGiftConfig>(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    if (edit && config.c) {
        for (auto& campaign : *config.c) {
            if (campaign) {
                edit(*campaign);
            }
        }
    }
    return config;
}

class InstallForRewardPopupTest : public PopupTest {
protected:
    // The content's address as the framework fixture's resolver writes it.
    static constexpr const char* ContentBase = "https://content.test/";

    InstallForRewardPopupTest() {
        pictures = std::make_shared<Assets::ContentImageLoader>(
            [] { return std::string(ContentBase); }, std::filesystem::path(TILLORA_RESOURCES_DIR) / "content",
            gifts.loggerFactory->CreateLogger("Pictures"));

        auto services = std::make_shared<Tillora::InstallForRewardPopupServices>();
        services->Feature = [this] { return feature; };
        services->Clock = gifts.clock;
        services->Messenger = gifts.messenger;
        services->Images = [this]() -> std::shared_ptr<Assets::IImageLoader> { return pictures; };
        services->OpenLink = [this](const std::string& link, const std::string& package) {
            opened.push_back(link + " " + package);
            clickedWhenOpened = campaign && campaign->WasClicked();
            savesWhenOpened = savesNow;
        };
        services->PresentReward = [this](const SkuBundle& reward) {
            presented.push_back(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)));
        };
        auto loader = PopupLayouts::CreateLoader();
        InstallForRewardPopup::Register(*loader, services);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(PopupID::install_for_reward_popup, "install_for_reward_popup.json");
    }

    ~InstallForRewardPopupTest() override {
        // The popup's callbacks reach this fixture's members: the scene goes while they live.
        ReleaseScene();
        Engine::UI::SpriteCatalog::Clear();
    }

    // The feature over `config` and its active campaign.
    void Start(InGameInstallGiftConfig config) {
        gifts.records->Set("inGameInstallGift", std::move(config));
        Tillora::InstallGiftServices services;
        services.IsApplicationInstalled = [this](const std::string& package, const std::string&) {
            return installed && package == "com.example.garden";
        };
        services.SaveNow = [this] { ++savesNow; };
        feature = Features::AbstractFeature::Create<InGameInstallGiftFeature>(gifts.Context(), services);
        gifts.Pump(feature->InitializeAsync({}));
        feature->TryGetActiveCampaign(campaign);
    }

    InstallForRewardPopup* Open() {
        EXPECT_TRUE(manager->Show(PopupID::install_for_reward_popup,
                                  std::make_shared<InstallForRewardPopupInData>(campaign), nullptr));
        Step(0.5);
        return dynamic_cast<InstallForRewardPopup*>(manager->GetPopupByIdIfLoaded(PopupID::install_for_reward_popup));
    }

    // Frames of 0.1 s, the gift's clock going with them.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            gifts.clock->Advance(std::chrono::milliseconds(100));
            Run(0.1);
            gifts.queue.Pump();
        }
    }

    void Focus(bool focus) {
        Corvella::OnApplicationFocusMessage message(focus, nullptr);
        MessengerExtensions::Send(*gifts.messenger, message);
    }

    static bool CaptionShown(const Engine::ObjectPtr<ImageLoader>& picture) {
        auto* caption = picture->GetGameObject()->GetComponentInChildren<Engine::UI::TextLabel>(true);
        return caption != nullptr && caption->GetGameObject()->ActiveInHierarchy();
    }

    std::int64_t Coins() const { return gifts.player->Inventory().GetAmount(SkuId::Coins); }

    Features::Testing::FrameworkFixture gifts;
    std::shared_ptr<Assets::ContentImageLoader> pictures;
    std::shared_ptr<InGameInstallGiftFeature> feature;
    std::shared_ptr<InGameInstallGiftCampaign> campaign;
    bool installed = false;
    int savesNow = 0;
    std::vector<std::string> opened;
    bool clickedWhenOpened = false;
    int savesWhenOpened = 0;
    std::vector<std::int64_t> presented;
};

TEST_F(InstallForRewardPopupTest, ItShowsTheAppsNameCoinsAndPicturesAndStandsInForAPictureItCannotShow) {
    struct Case {
        const char* name;
        std::optional<std::string> appName;
        std::optional<std::string> bundlePicture;
        const char* shownName;
        bool bundleLoaded;
    };
    const Case cases[] = {
        {"as shipped", std::nullopt, std::nullopt, "Garden", true},
        {"no name, a missing reward picture", std::string(), std::string("apps/missing.png"), "Pellimore", false},
        {"no reward picture", std::nullopt, std::string(), "Garden", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(ShippedInstallGift([&c](Tillora::InGameInstallGiftCampaignDto& record) {
            if (c.appName) {
                record.an = *c.appName;
            }
            if (c.bundlePicture) {
                record.bi = *c.bundlePicture;
            }
        }));
        ASSERT_NE(campaign, nullptr) << "the shipped campaign runs for every player";
        InstallForRewardPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_nameText->Text(), c.shownName);
        EXPECT_EQ(popup->_coinsText->Text(), "100 coins");
        ASSERT_NE(popup->_appLogo.Get(), nullptr);
        ASSERT_NE(popup->_rewardPicture.Get(), nullptr);

        EXPECT_EQ(popup->_appLogo->LoadedUrl(),
                  std::optional<std::string>(std::string(ContentBase) + "apps/garden.png"));
        EXPECT_NE(popup->_appLogo->ShownSprite(), nullptr) << "the shipped logo is content the game ships";
        EXPECT_FALSE(CaptionShown(popup->_appLogo)) << "the loaded logo covers its caption";

        EXPECT_EQ(popup->_rewardPicture->ShownSprite() != nullptr, c.bundleLoaded);
        EXPECT_EQ(CaptionShown(popup->_rewardPicture), !c.bundleLoaded);
        if (c.bundlePicture && c.bundlePicture->empty()) {
            EXPECT_TRUE(popup->_rewardPicture->ImageUrl().empty()) << "no address, no load";
        }
        popup->Hide(true);
        Step(0.5);
    }
}

TEST_F(InstallForRewardPopupTest, InstallSavesTheClickBeforeTheStoreOpensAndTheFocusBackPaysOnce) {
    Start(ShippedInstallGift(nullptr));
    ASSERT_NE(campaign, nullptr);
    InstallForRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The manager may release the popup once it has hidden: its object is then asked for through a handle.
    const Engine::ObjectPtr<Engine::GameObject> shown(popup->GetGameObject());
    const std::int64_t before = Coins();

    popup->OnInstall();
    ASSERT_EQ(opened, std::vector<std::string>{"store/android/garden com.example.garden"});
    EXPECT_TRUE(clickedWhenOpened) << "the click is recorded before the store opens";
    EXPECT_GE(savesWhenOpened, 1) << "and written at once";

    // Back without the app: the popup stays and nothing is paid.
    Focus(false);
    Focus(true);
    Step(1.5);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());

    // Installed now: two quick gains pay once, the popup hides and the reward is presented.
    installed = true;
    Focus(false);
    Focus(true);
    Step(0.3);
    Focus(true);
    Step(1.5);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(presented, std::vector<std::int64_t>{100});
    EXPECT_FALSE(campaign->WasClicked());
    Step(0.5);
    EXPECT_TRUE(!shown || !shown->ActiveSelf()) << "the popup hid";
    Focus(true);
    Step(1.5);
    EXPECT_EQ(Coins(), before + 100) << "a hidden popup pays nothing more";
}

} // namespace
} // namespace Corvella::Popups::Testing
