/*
 * Builds the service bundle that the shared popups work from, and puts their layouts and templates
 * where a popup manager can find them. Services fills the bundle from the player, lives counter,
 * logger and tile feature it is given; Register then takes that bundle and adds to a loader and a
 * template list. The two action factories go into the bundle but can also be used alone. Popup
 * manager and store are looked up in their environments at the moment of use, so neither has to
 * exist when these objects are made.
 */
#include "app/PlayGameSharedPopups.h"

#include "platform/engine/Application.h"
#include "store/actions/PurchasingUnavailableAction.h"
#include "store/actions/StoreAction.h"
#include "store/popups/StoreServices.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/shared/SharedPopupLayouts.h"
#include "wordgame/screen/NewTilePopup.h"

namespace Corvella::App {

namespace {

// Holds a plain pointer and does not own it, so the lives logic has to outlive every service
// bundle built over it. A null pointer is accepted and reads as 0 lives.
class LivesOf final : public Tillora::ILivesCount {
public:
    explicit LivesOf(::Assets::Heartwell::Scripts::LivesManagerLogic* lives) : lives_(lives) {}
    std::int32_t Lives() const override { return lives_ != nullptr ? lives_->CurrentLives() : 0; }

private:
    ::Assets::Heartwell::Scripts::LivesManagerLogic* lives_;
};

class EnvironmentBoardPopups final : public Tillora::IBoardPopups {
public:
    bool Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
              std::shared_ptr<Popups::PopupEventData> eventData) override {
        // The manager is fetched on each call, not kept, so a replaced manager is picked up. With
        // none installed the && stops early: the result is false and neither argument is moved
        // from.
        Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
        return manager != nullptr && manager->Show(id, std::move(inData), nullptr, nullptr, nullptr, nullptr,
                                                   allowClosure, std::move(eventData));
    }
};

} // namespace

std::shared_ptr<Tillora::IBoardPopups> PlayGameSharedPopups::BoardPopups() {
    return std::make_shared<EnvironmentBoardPopups>();
}

Tillora::BaseSkuBundleRewardAction::NewTileActionFactory
PlayGameSharedPopups::NewTileActions(std::shared_ptr<Tillora::Presentation::TileFeature> tiles) {
    // The lambda keeps its own reference to the tile feature, so the factory stays usable after
    // the bundle is gone.
    return [tiles](std::int32_t tileId, std::shared_ptr<Tillora::Placement> placement,
                   Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        return std::make_shared<Tillora::Presentation::NewTileAction>(tileId, tiles, std::move(placement),
                                                                      std::move(funnel));
    };
}

std::function<Tillora::UiActionPtr(Tillora::FunnelPtr)> PlayGameSharedPopups::NoAdsStore() {
    return [](Tillora::FunnelPtr funnel) -> Tillora::UiActionPtr {
        // Read inside the lambda, so each call sees the store as it is then: the same factory can
        // give the unavailable message first and the store action later.
        std::shared_ptr<Tillora::StoreFeature> store = Tillora::StoreEnvironment::Current().store;
        if (!store || !store->IsInitializedAndEnabled()) {
            return std::make_shared<Tillora::PurchasingUnavailableAction>(nullptr, std::move(funnel));
        }
        return std::make_shared<Tillora::StoreAction>(
            std::move(store), std::make_shared<Tillora::StorePopupInData>(std::move(funnel), false, false,
                                                                          Tillora::ScrollToEnum::NoAdsBundle));
    };
}

std::shared_ptr<const Tillora::SharedPopupServices>
PlayGameSharedPopups::Services(const std::filesystem::path& resources, std::shared_ptr<Tillora::Player2> player,
                               ::Assets::Heartwell::Scripts::LivesManagerLogic* lives,
                               std::shared_ptr<Logging::ILogger> logger,
                               std::shared_ptr<Tillora::Presentation::TileFeature> tiles) {
    auto services = std::make_shared<Tillora::SharedPopupServices>();
    if (player) {
        // The aliasing constructor points at the player's inventory but shares ownership of the
        // whole player, so the member cannot dangle while a popup holds it. Without a player, this
        // and playerVars are left unset.
        services->inventory = std::shared_ptr<Tillora::IPlayerInventory>(player, &player->Inventory());
        services->playerVars = std::shared_ptr<IKeyValueStorage>(player, &player->Vars());
    }
    services->tiles = std::move(tiles);
    services->rewardSettings = std::make_shared<Tillora::FolderRewardPopupSettings>(resources);
    services->inAppMessages = std::make_shared<Tillora::StandInInAppMessageAction>();
    services->review = std::make_shared<ScriptedReviewManager>();
    services->email = std::make_shared<Tillora::StandInEmailSender>(logger);
    services->lives = std::make_shared<LivesOf>(lives);
    // Only logs the address; no browser is opened here. The logger is captured by copy, and a null
    // one makes the call do nothing.
    services->openUrl = [logger](const std::string& address) {
        if (logger) {
            logger->LogInformation("Open {0}", address);
        }
    };
    services->makeNewTileInData = [](std::int32_t tileId, const std::string& changeSource, bool isPurchased,
                                     std::int64_t cost) -> Popups::PopupDataPtr {
        return std::make_shared<Tillora::Presentation::NewTilePopupInData>(tileId, changeSource, isPurchased, cost);
    };
    // Has to read the bundle's field: the tiles parameter was moved from above and is empty by
    // now.
    services->newTileAction = NewTileActions(services->tiles);
    services->noAdsStoreAction = NoAdsStore();
    // Moved last, because the e-mail sender and the openUrl lambda take their copies first.
    services->logger = std::move(logger);
    return services;
}

void PlayGameSharedPopups::Register(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed,
                                    std::shared_ptr<const Tillora::SharedPopupServices> services) {
    Tillora::SharedPopupLayouts::RegisterAll(loader, services);
    // A null bundle is tolerated here and registers the new-tile popup without a tile feature.
    Tillora::Presentation::NewTilePopup::Register(loader, services ? services->tiles : nullptr);
    Tillora::GridItemLayouts::Register(loader);
    const PopupTemplate shared[] = {
        {Popups::PopupID::tiles_style_popup, "tiles_style_popup"},
        {Popups::PopupID::game_tooltip_popup, "game_tooltip_popup"},
        {Popups::PopupID::rate_us, "rate_us_popup"},
        {Popups::PopupID::credits_popup, "credits_popup"},
        {Popups::PopupID::product_purchase_failed, "product_purchase_failed_popup"},
        {Popups::PopupID::invite_friend_gifts_popup, "invite_friend_gifts_popup"},
        {Popups::PopupID::loading, "loading_popup"},
        {Popups::PopupID::new_tile, "new_tile_popup"},
    };
    // An entry already listed under the same id wins, whatever its template name. If the list
    // already holds rate_us, the other seven are appended and that one stays as it was; a second
    // Register call on the same list appends nothing.
    for (const PopupTemplate& entry : shared) {
        const bool taken = std::any_of(listed.begin(), listed.end(),
                                       [&entry](const PopupTemplate& other) { return other.id == entry.id; });
        if (!taken) {
            listed.push_back(entry);
        }
    }
}

} // namespace Corvella::App
