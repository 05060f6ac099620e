#include "app/compose/NoAdsInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"

#include "account/InstallOfferMessages.h"
#include "ads/LowEcpmRVFeature.h"
#include "ads/rules/LowEcpmRVFeature.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/IFeatureContext.h"
#include "framework/core/TaskCompletionSource.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupManager.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::App {

namespace {

constexpr const char* InstallOfferPopupKey = "install_offer_popup";

// The offer's message (resources/layouts "install_offer_popup.json"): the title over its first choice ("Get the
// app") and a close button for the second ("Close"). Answers the choice taken, -1 when the popup was refused.
Task<std::int32_t> PresentInstallOffer(std::string title, std::vector<std::string> choices) {
    Popups::PopupManager* manager = AM::PopupManager();
    if (manager == nullptr || choices.empty()) {
        co_return -1;
    }
    TaskCompletionSource<std::int32_t> chosen;
    auto taken = std::make_shared<bool>(false);
    auto inData = std::make_shared<Popups::MessagePopupInData>(
        "Install it and get your reward!", std::move(title), choices.front(), 0, [taken] { *taken = true; },
        std::nullopt);
    const std::int32_t closed = choices.size() > 1 ? 1 : -1;
    if (!manager->Show(
            Popups::PopupID::inappMessage, std::move(inData),
            [chosen, taken, closed](bool, Popups::PopupDataPtr) { chosen.TrySetResult(*taken ? 0 : closed); })) {
        co_return -1;
    }
    co_return co_await chosen.Task();
}

// "Try <game>": the game's short name by its package, else the package's last part capitalised.
std::string InstallOfferTitle(const std::string& packageName) {
    std::string name = Tillora::LowEcpmRV::LowEcpmRVAnalytics::GameName(packageName);
    if (name.empty()) {
        const std::size_t dot = packageName.rfind('.');
        name = dot == std::string::npos ? packageName : packageName.substr(dot + 1);
        if (!name.empty()) {
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        }
    }
    return name.empty() ? std::string("Try our game") : "Try " + name;
}

// The offers' in-app messages, one per item of the running campaign, asked afresh each time (the campaign follows
// the configuration); "Get the app" tells the offers the item's link was followed.
class InstallOfferMessagesOfCampaign final : public States::IInAppMessagesFeature {
public:
    void SetOffers(std::weak_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> offers) { offers_ = std::move(offers); }

    bool HasInAppMessage(std::int32_t inAppId) const override { return Current()->HasInAppMessage(inAppId); }
    std::shared_ptr<States::IInAppMessageAction>
    CreateInAppMessageAction(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) override {
        return Current()->CreateInAppMessageAction(inAppId, std::move(funnel));
    }

private:
    std::shared_ptr<Tillora::InstallOfferMessages> Current() const {
        std::vector<Tillora::InstallOffer> offers;
        if (const auto feature = offers_.lock()) {
            std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVCampaign> campaign;
            if (feature->TryGetCampaign(campaign) && campaign) {
                for (const auto& item : campaign->Items()) {
                    offers.push_back({item->InappIdToPresent(), InstallOfferTitle(item->AndroidPackageName()),
                                      item->AndroidPackageName()});
                }
            }
        }
        return std::make_shared<Tillora::InstallOfferMessages>(std::move(offers), PresentInstallOffer,
                                                               [weak = offers_](std::int32_t inAppId) {
                                                                   if (const auto feature = weak.lock()) {
                                                                       feature->LinkFollowed(inAppId);
                                                                   }
                                                               });
    }

    std::weak_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> offers_;
};

class NoAdsInstaller final : public GameInstaller {
public:
    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const std::weak_ptr<PlayGame> game = install.Game();
        setup.LowEcpmRV = [game](std::shared_ptr<Features::IFeatureContext> context)
            -> std::shared_ptr<Tillora::LowEcpmRV::LowEcpmRVFeature> {
            auto messages = std::make_shared<InstallOfferMessagesOfCampaign>();
            Tillora::LowEcpmRV::LowEcpmRVServices services;
            services.InAppMessages = messages;
            // The advance, the shown flag and both rewards are one change of the record, written here before any
            // reward popup (a kill before it pays nothing and offers the item again).
            services.SaveNow = [game] {
                if (const auto held = game.lock()) {
                    held->SaveNow();
                }
            };
            auto analytics = std::make_shared<Tillora::LowEcpmRV::LowEcpmRVAnalytics>(context->Analytics());
            auto offers = Features::AbstractFeature::Create<Tillora::LowEcpmRV::LowEcpmRVFeature>(
                std::move(context), Features::FeatureOptions{}, std::move(analytics), std::move(services));
            messages->SetOffers(offers);
            return offers;
        };
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            listed.push_back({Popups::PopupID::inappMessage, InstallOfferPopupKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        if (std::shared_ptr<Tillora::LowEcpmRVFeature> offers = features ? features->LowEcpmRVFeature() : nullptr) {
            install.Register<Tillora::LowEcpmRVFeature>(std::move(offers));
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeNoAdsInstaller() {
    return std::make_unique<NoAdsInstaller>();
}

} // namespace Corvella::App
