/*
 * Adds three reward popups to the game's popup list and turns parts of the lobby's HUD into
 * landing places for flying rewards. ListPopups only wraps the listing function it is given:
 * layouts are registered when the wrapped function runs, and the collect popup's services are
 * gathered through a callback later still. Present needs the lobby and a player record, and makes
 * one balance object that the fly targets share.
 */
#include "app/compose/RewardPopupsInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/InventoryRewardBalance.h"

#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/modes/GameManager.h"

#include "app/compose/ISkuPictures.h"
#include "platform/engine/GameObject.h"
#include "player/state/Player2.h"
#include "rewards/popups/NonBlockingRewardPopup.h"
#include "rewards/popups/VipRewardPopup.h"
#include "rewards/popups/WelcomeBackGiftPopup.h"
#include "ui/items/grid/GridItemLayouts.h"
#include "ui/items/rewards/FakeBalanceOverride.h"
#include "ui/items/rewards/SKUFlyTargetUI.h"

#include "app/compose/ILobby.h"

namespace Corvella::App {

namespace {

using Tillora::Presentation::NonBlockingRewardPopup;
using Tillora::Presentation::NonBlockingRewardPopupServices;
using Tillora::Presentation::WelcomeBackGiftPopup;
using Tillora::Presentation::WelcomeBackGiftPopupServices;

// The collect popup's services, read when its template is built (the player and the overlay exist by then).
WelcomeBackGiftPopupServices CollectPopupServices(const std::weak_ptr<PlayGame>& weak,
                                                  std::shared_ptr<const Tillora::SkuAssetData_SO> assets,
                                                  std::shared_ptr<Logging::ILogger> logger) {
    // Fills in what can be reached at the moment of the call. With the game gone only the pictures
    // and the logger are set; a missing player or overlay leaves just its own field at the
    // default.
    WelcomeBackGiftPopupServices services;
    services.Assets = std::move(assets);
    services.Logger = std::move(logger);
    const auto game = weak.lock();
    if (!game) {
        return services;
    }
    if (const auto& player = game->Data()->Record()) {
        // The aliasing constructor makes a pointer that addresses the inventory but shares
        // ownership of the player record, so the whole record lives as long as these services hold
        // the inventory.
        services.Inventory = std::shared_ptr<const Tillora::IPlayerInventory>(player, &player->Inventory());
    }
    // The registry hands back an untyped pointer, so the cast is right only while the type asked
    // for and the type cast to stay the same. A null result passes through the cast as null and is
    // caught by the test below.
    const auto overlay = std::static_pointer_cast<Engine::ObjectPtr<Tillora::FakeBalanceOverride>>(
        game->Shell()->PluginServices().GetService(typeid(Engine::ObjectPtr<Tillora::FakeBalanceOverride>)));
    if (overlay) {
        // The overlay is asked for on each call instead of keeping the raw address found now.
        services.Overlay = [overlay] { return overlay->Get(); };
    }
    const std::shared_ptr<const Localization::ILocalizationProvider> texts = game->Data()->Texts();
    services.Localize = [texts](const std::string& key, const std::string& fallback) {
        std::string text;
        // The fallback is used in three cases: no text provider, no entry for the key, or an entry
        // that is empty.
        return texts && texts->TryGetString(key, text) && !text.empty() ? text : fallback;
    };
    return services;
}

class RewardPopupsInstaller final : public GameInstaller {
public:
    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        NonBlockingRewardPopupServices services;
        // The shipped icon table; a table that cannot be read gives none (its items are left out).
        services.Assets = ShippedSkuPictures(install);
        services.Messenger = install.Facts().Messenger;
        services.Logger = install.Logger("NonBlockingRewardPopup");
        const std::weak_ptr<PlayGame> weak = install.Game();
        // Holds the game weakly and answers false once the game is gone or while there is no game
        // manager.
        services.InLevel = [weak] {
            const auto game = weak.lock();
            return game && game->ManagerSide()->Manager() &&
                   game->ManagerSide()->Manager()->CurrentGameMode() == Tillora::GameMode::Word;
        };
        std::shared_ptr<Logging::ILogger> collectLogger = install.Logger("WelcomeBackGiftPopup");
        // The previous listing function moves into the new one and runs first, so popups listed by
        // earlier installers keep their place ahead of these. The inner test allows for an empty
        // function at the start of the chain.
        popups = [inner = std::move(popups), services, weak, collectLogger](Engine::UI::UILayoutLoader& loader,
                                                                            std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::GridItemLayouts::Register(loader);
            NonBlockingRewardPopup::RegisterLayout(loader, [services] { return services; });
            WelcomeBackGiftPopup::RegisterLayout(loader, [weak, assets = services.Assets, collectLogger] {
                return CollectPopupServices(weak, assets, collectLogger);
            });
            listed.push_back({Popups::PopupID::non_blocking_reward_popup, NonBlockingRewardPopup::LayoutKey});
            Tillora::Presentation::VipRewardPopup::RegisterLayout(loader, services.Assets);
            listed.push_back({Popups::PopupID::welcome_back_gift, WelcomeBackGiftPopup::LayoutKey});
            listed.push_back(
                {Popups::PopupID::vip_double_reward_popup, Tillora::Presentation::VipRewardPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        LobbyScreen* lobby = game ? FoundLobbyScreen() : nullptr;
        if (lobby == nullptr || !game->Data()->Record()) {
            return;
        }
        // Both fields must be set before the first AddTarget call, which copies them into the
        // target it creates.
        balances_ = std::make_shared<InventoryRewardBalance>(game->Data()->Record());
        player_ = game->Data()->Record();
        // The HUD's counters receive the flying rewards: the coins count up on their trigger message, the shovels
        // on their own counter; the lives fly to the heart.
        AddTarget(lobby->FindPart("Top/CoinsPanel/CoinsValue"), {Tillora::SkuId::Coins});
        if (Tillora::SKUFlyTargetUI* shovels =
                AddTarget(lobby->FindPart("Top/StarsPanel/ShovelsValue"), {Tillora::SkuId::Shovel})) {
            shovels->_targetCounter.Reset(shovels->GetGameObject()->GetComponent<Effects::UITextCounterEffect>());
        }
        AddTarget(lobby->FindPart("Top/LivesView/Heart"), {Tillora::SkuId::Lives, Tillora::SkuId::LivesUnlimited});
    }

private:
    // Gives the part a fly target for the listed rewards and returns it, or null when the lobby
    // has no such part, which is why the shovels' caller tests the result before it sets a
    // counter.
    Tillora::SKUFlyTargetUI* AddTarget(Engine::GameObject* part, std::vector<Tillora::SkuId> skus) const {
        if (part == nullptr) {
            return nullptr;
        }
        // The part is switched off while the component is added and its fields are filled, then
        // returned to its earlier state: an active part ends active, a hidden one stays hidden.
        const bool wasActive = part->ActiveSelf();
        part->SetActive(false);
        auto* added = part->AddComponent<Tillora::SKUFlyTargetUI>();
        added->_skuTypes = std::move(skus);
        added->balances = balances_;
        // The player is captured weakly, so a target does not keep the record alive; once it is
        // gone the level reads as 0.
        added->lastWonLevel = [player = player_]() -> std::int32_t {
            const auto held = player.lock();
            return held ? held->Level() : 0;
        };
        part->SetActive(wasActive);
        return added;
    }

    std::shared_ptr<InventoryRewardBalance> balances_;
    std::weak_ptr<Tillora::Player2> player_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeRewardPopupsInstaller() {
    return std::make_unique<RewardPopupsInstaller>();
}

} // namespace Corvella::App
