#include "app/compose/StampCardInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "placements/PlacementCollection.h"
#include "rewards/IStampCardFeature.h"
#include "rewards/popups/StampCardAction.h"
#include "rewards/popups/StampCardController.h"
#include "rewards/popups/StampCardPopup.h"

#include "account/InAppMessageAction.h"
#include "ads/actions/AdsRewardedVideoAction.h"
#include "app/GameRewardedVideoAds.h"

#include "platform/assets/engine/EngineAssets.h"

#include <string>
#include <utility>

namespace Corvella::App {

namespace {

using Tillora::Presentation::StampCardAction;
using Tillora::Presentation::StampCardActionServices;

StampCardActionServices StampCardServicesOf(const std::weak_ptr<PlayGame>& weak) {
    StampCardActionServices services;
    services.Feature = [weak]() -> std::shared_ptr<Tillora::StampCardFeature> {
        const auto game = weak.lock();
        return game && game->Features()->ComposedFeatures() ? game->Features()->ComposedFeatures()->StampCardFeature()
                                                            : nullptr;
    };
    // The reward and the cleared card are in the player's stores: written to the file at once.
    services.SaveNow = [weak] {
        if (const auto game = weak.lock()) {
            game->Data()->SaveNow();
        }
    };
    return services;
}

// The stamp cards a presented reward brings: the popup with their count while the feature has a card.
class GameStampCards final : public Tillora::IStampCardFeature {
public:
    explicit GameStampCards(StampCardActionServices services) : services_(std::move(services)) {}

    Tillora::UiActionPtr TryCreateStampCardAction(std::shared_ptr<Tillora::Placement> placement,
                                                  Tillora::FunnelPtr funnel, std::int32_t count) override {
        const auto feature = services_.Feature ? services_.Feature() : nullptr;
        std::shared_ptr<Tillora::StampCardCampaign> card;
        if (!feature || !feature->TryGetCampaign(card)) {
            return nullptr;
        }
        return std::make_shared<StampCardAction>(std::move(card), std::move(placement), std::move(funnel), count,
                                                 services_);
    }

private:
    StampCardActionServices services_;
};

// The store's card panel: the feature's card, and the rewarded video of a slot, whose watched video adds its stamp
// to the inventory within the video's flow and presents it (the stamp card popup follows the presentation).
std::shared_ptr<Tillora::Presentation::StampCardPanelServices> PanelServicesOf(const std::weak_ptr<PlayGame>& weak,
                                                                               const StampCardActionServices& card) {
    auto services = std::make_shared<Tillora::Presentation::StampCardPanelServices>();
    services->Feature = card.Feature;
    services->CanShowRewardedVideo = [](const std::string& placement) {
        return GameRewardedVideoAds().CanShowRewardedVideo(placement);
    };
    services->RunRewardedVideo = [weak](const std::string& placement, const std::string& sender,
                                        const Tillora::SkuBundle& reward, Tillora::FunnelPtr funnel) {
        const auto game = weak.lock();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        if (!features || !features->AdsController() || !game->Data()->Placements()) {
            return;
        }
        game->Data()->Placements()->InvokeImmediate(std::make_shared<Tillora::AdsRewardedVideoAction>(
            nullptr, features->AdsController(), placement, sender, nullptr, std::move(funnel), reward, false));
    };
    // The game has no in-app messages of its own yet: the stand-in runs none.
    services->RunInAppMessage = [messages = std::make_shared<Tillora::StandInInAppMessageAction>()](std::int32_t id) {
        messages->CreateAndRun(id, Funnel::CreateDefault(), true);
    };
    return services;
}

class StampCardInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        const StampCardActionServices services = StampCardServicesOf(install.Game());
        registrations.Add("StampCardAction", [services](Tillora::PlacementCollection& placements) {
            StampCardAction::RegisterPlacements(services, placements);
        });
        install.Register<Tillora::IStampCardFeature>(std::make_shared<GameStampCards>(services));
        Tillora::Presentation::StampCardPanelEnvironment::Install(PanelServicesOf(install.Game(), services));
        panelInstalled_ = true;
    }

    // The content the feature's key names ("StampCards") is built in: the popup's layout.
    void AddFeatures(GameInstall&, FeatureCompositionSetup&) override {
        if (!Engine::EngineAssets::IsInstalled() || contentListed_) {
            return;
        }
        contentListed_ = true;
        Engine::EngineAssets::Addressables().AddCatalog(
            R"({"entries": [{"key": "StampCards", "path": "layouts/stamp_card_popup.json", "type": "json"}]})");
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::Presentation::StampCardPopup::RegisterLayout(loader);
            listed.push_back({Popups::PopupID::stamp_card_popup, Tillora::Presentation::StampCardPopup::LayoutKey});
        };
    }

    void Release(GameInstall& install) override {
        install.Unregister<Tillora::IStampCardFeature>();
        if (std::exchange(panelInstalled_, false)) {
            Tillora::Presentation::StampCardPanelEnvironment::Install(nullptr);
        }
    }

private:
    bool contentListed_ = false;
    bool panelInstalled_ = false;
};

} // namespace

std::unique_ptr<GameInstaller> MakeStampCardInstaller() {
    return std::make_unique<StampCardInstaller>();
}

} // namespace Corvella::App
