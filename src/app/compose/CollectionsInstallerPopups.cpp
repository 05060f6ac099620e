/*
 * Supplies the collection popups with bundles of callbacks and adds those popups to the game's
 * popup list. Two local helpers fill the album's and the collection's bundles;
 * ListCollectionPopups builds the others, links the album to OpenCollectionPopup and wraps the
 * incoming list function in a new one. These layouts are registered when that function is run with
 * a layout loader, and from then on the popups reach the game through the bundles. Most callbacks
 * share a weak reference to the game and look up what they need at call time, giving a null, zero
 * or empty answer when it is missing.
 */
#include "app/compose/CollectionsParts.h"

#include "app/GameFeatures.h"
#include "app/GamePlacements.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/compose/ChallengeCtaActions.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/ILevelServices.h"
#include "app/compose/ILobby.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "challenges/collections/CollectionsExtensions.h"
#include "challenges/collections/CollectionsHelper.h"
#include "challenges/collections/views/CollectionEventItemsLossController.h"
#include "challenges/collections/views/CollectionEventLobbyButton.h"
#include "challenges/collections/views/CollectionEventRewardPopup.h"
#include "challenges/collections/views/CollectionEventRewardsStep.h"
#include "challenges/collections/views/CollectionEventsAction.h"
#include "challenges/collections/views/CollectionPopup.h"
#include "challenges/collections/views/CollectionRewardPopup.h"
#include "challenges/collections/views/CollectionsAlbumBottomButton.h"
#include "challenges/collections/views/CollectionsAlbumPopup.h"
#include "challenges/collections/views/CollectionsInfoPopup.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/engine/EngineAssets.h"
#include "player/profile/Player.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuCatalog.h"
#include "player/skus/SkuId.h"
#include "player/tools/AppTools.h"
#include "puzzle/plugins/TilloraPluginFactory.h"
#include "puzzle/plugins/WordPuzzleCollectionsPlugin.h"
#include "tasks/lobby/BaseBottomButton.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"
#include "wordgame/level/WordGamePuzzleLoader.h"
#include <utility>

namespace Corvella::App {

namespace {

// The album's services over the composed features; the wild-card reward collected at its showing is saved at
// once.
std::shared_ptr<Tillora::CollectionsAlbumPopupServices> CollectionAlbumServices(GameInstall& install) {
    // The callbacks below capture this weak pointer and not the install reference, so they neither
    // prolong the game's life nor need install to stay valid after the function returns. A shared
    // pointer would keep the game alive for as long as anything holds the bundle.
    const std::weak_ptr<PlayGame> weak = install.Game();
    auto album = std::make_shared<Tillora::CollectionsAlbumPopupServices>();
    // The feature is looked up on each call instead of being captured, so the bundle can be built
    // before the features are composed. A caller must allow for null, the answer while the game or
    // its features are absent.
    album->Album = [weak] {
        const auto held = weak.lock();
        // With nullptr as the other branch the conditional yields a temporary, and the const
        // reference extends its life to the end of the lambda. Features() is dereferenced
        // unchecked, so a live game must have it, while ComposedFeatures() may still be null.
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->CollectionsFeature() : nullptr;
    };
    album->WildCards = [weak] {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->CollectionsWildCardsFeature() : nullptr;
    };
    // Zero means either an empty balance or no game or inventory to ask; the caller cannot tell
    // these apart.
    album->WildCardCount = [weak] {
        const auto held = weak.lock();
        const auto inventory = held ? held->Data()->PlayerInventory() : nullptr;
        return inventory ? inventory->GetAmount(Tillora::SkuId::CollectionWildCard) : 0;
    };
    // Needs no game pointer, since GamePopupManager() is reached directly. When it returns null
    // the request is dropped.
    album->ShowInfo = [] {
        if (Popups::PopupManager* popups = GamePopupManager()) {
            popups->Show(Popups::PopupID::collections_info_popup);
        }
    };
    album->MarkCurrencyTutorialWatched = [weak] {
        const auto held = weak.lock();
        if (held && held->Data()->Profile()) {
            held->Data()->Profile()->SetTutorialWatched("collections_double_currency", true);
        }
    };
    album->Save = [weak] {
        if (const auto held = weak.lock()) {
            held->Data()->SaveNow();
        }
    };
    // The pictures come from the loader of the collection events feature, not from the album's own
    // feature. Without that feature the loader is null even when Album returns a valid collections
    // feature.
    album->Images = [weak]() -> std::shared_ptr<Assets::IImageLoader> {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        return events ? events->ImageLoader() : nullptr;
    };
    album->Logger = install.Logger("CollectionsAlbumPopup");
    return album;
}

// The collection popup's services over the composed features; a card applied or a reward collected is saved
// at once.
std::shared_ptr<Tillora::CollectionPopupServices> CollectionPopupServicesOf(GameInstall& install) {
    const std::weak_ptr<PlayGame> weak = install.Game();
    auto services = std::make_shared<Tillora::CollectionPopupServices>();
    services->Album = [weak] {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->CollectionsFeature() : nullptr;
    };
    services->WildCards = [weak] {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->CollectionsWildCardsFeature() : nullptr;
    };
    services->Events = [weak] {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        return features ? features->CollectionEventsFeature() : nullptr;
    };
    services->Player = [weak]() -> std::shared_ptr<Tillora::IPlayer> {
        const auto held = weak.lock();
        return held ? held->Data()->Record() : nullptr;
    };
    services->Images = [weak]() -> std::shared_ptr<Assets::IImageLoader> {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        return events ? events->ImageLoader() : nullptr;
    };
    // True only while a manager exists and its mode is Word. In another mode, such as Vistara, or
    // with no manager yet, the answer is false.
    services->IsInLevel = [weak] {
        const auto held = weak.lock();
        return held && held->ManagerSide()->Manager() &&
               held->ManagerSide()->Manager()->CurrentGameMode() == Tillora::GameMode::Word;
    };
    // The challenge center's "play": the next level when it is loaded, else the loading error and a retry.
    services->Play = [cta = MakeChallengeCtaActions(install)] { cta->PlayLevel(nullptr); };
    // The locked pointer keeps the game alive until InvokeImmediate returns, even if the last
    // outside owner lets go meanwhile. Without placements the call does nothing and the funnel is
    // discarded with the parameter.
    services->OpenAlbum = [weak](Tillora::FunnelPtr funnel) {
        const auto held = weak.lock();
        if (held && held->Data()->Placements()) {
            held->Data()->Placements()->InvokeImmediate(
                std::make_shared<Tillora::CollectionsAlbumPopupAction>(nullptr, std::move(funnel), false));
        }
    };
    // The campaign and the funnel are taken by value and moved on into the action, so neither may
    // be read after this call. The reward arrives by reference and is handed on unmoved, leaving
    // the caller's bundle intact.
    services->ShowReward = [weak](std::shared_ptr<Tillora::CollectionsCampaign> campaign,
                                  const Tillora::SkuBundle& reward, Tillora::FunnelPtr funnel) {
        const auto held = weak.lock();
        if (held && held->Data()->Placements()) {
            held->Data()->Placements()->InvokeImmediate(std::make_shared<Tillora::CollectionRewardPopupAction>(
                std::move(campaign), reward, nullptr, std::move(funnel)));
        }
    };
    services->TimerText = [](std::chrono::seconds left) {
        return Tillora::AppTools::GetLocalizedTimerString(left, nullptr);
    };
    services->Save = [weak] {
        if (const auto held = weak.lock()) {
            held->Data()->SaveNow();
        }
    };
    services->Logger = install.Logger("CollectionPopup");
    return services;
}

} // namespace

// A collection's popup at once, after its pictures are preloaded (the loading circle while that is slow).
std::function<void(std::shared_ptr<Tillora::CollectionsCampaign>, bool, Tillora::FunnelPtr)>
OpenCollectionPopup(GameInstall& install) {
    const std::weak_ptr<PlayGame> weak = install.Game();
    // One bundle is made per OpenCollectionPopup call and shared by every action the returned
    // function creates, so it must hold nothing that belongs to a single showing.
    auto action = std::make_shared<Tillora::CollectionPopupActionServices>();
    action->Images = [weak]() -> std::shared_ptr<Assets::IImageLoader> {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        return events ? events->ImageLoader() : nullptr;
    };
    // Start and stop each find the manager anew. If the game goes away while pictures load, the
    // later stop simply does nothing.
    action->StartLoadingCircle = [weak] {
        const auto held = weak.lock();
        if (held && held->ManagerSide()->Manager()) {
            held->ManagerSide()->Manager()->StartLoadingCircle();
        }
    };
    action->StopLoadingCircle = [weak] {
        const auto held = weak.lock();
        if (held && held->ManagerSide()->Manager()) {
            held->ManagerSide()->Manager()->StopLoadingCircle();
        }
    };
    action->ShowNoInternet = [] {
        if (Popups::PopupManager* popups = GamePopupManager()) {
            popups->ShowNoInternetPopup(nullptr);
        }
    };
    action->Logger = install.Logger("CollectionPopupAction");
    // Each call makes a fresh action around the shared bundle. The result reports nothing back:
    // with the game or its placements gone, no popup opens and the caller is not told.
    return [weak, action](std::shared_ptr<Tillora::CollectionsCampaign> campaign, bool useWildCard,
                          Tillora::FunnelPtr funnel) {
        const auto held = weak.lock();
        if (held && held->Data()->Placements()) {
            held->Data()->Placements()->InvokeImmediate(std::make_shared<Tillora::CollectionPopupAction>(
                nullptr, std::move(funnel), std::move(campaign), std::nullopt, useWildCard, action));
        }
    };
}

// The completed collection's reward popup and the collections' rules popup.
void ListCollectionPopups(GameInstall& install, ListedPopups& popups) {
    const std::weak_ptr<PlayGame> weak = install.Game();
    auto reward = std::make_shared<Tillora::CollectionRewardPopupServices>();
    // Joins amount and name with a space: an item with Amount 3 and the Shovel id gives "3 "
    // followed by the text ToString returns for that id. The cast relies on Sku holding a SkuId
    // value.
    reward->SkuText = [](const Tillora::SkuItem& sku) {
        return std::to_string(sku.Amount) + " " + Tillora::ToString(static_cast<Tillora::SkuId>(sku.Sku));
    };
    reward->Coins = [weak] {
        const auto held = weak.lock();
        const auto inventory = held ? held->Data()->PlayerInventory() : nullptr;
        return inventory ? inventory->GetAmount(Tillora::SkuId::Coins) : 0;
    };
    reward->Shovels = [weak] {
        const auto held = weak.lock();
        const auto inventory = held ? held->Data()->PlayerInventory() : nullptr;
        return inventory ? inventory->GetAmount(Tillora::SkuId::Shovel) : 0;
    };
    reward->GoToFarm = [weak] {
        const auto held = weak.lock();
        if (held && held->ManagerSide()->Manager()) {
            held->ManagerSide()->Manager()->GameModeTransition(Tillora::GameMode::Vistara, false, {}, true, false,
                                                               false);
        }
    };
    reward->Logger = install.Logger("CollectionRewardPopup");
    auto info = std::make_shared<Tillora::CollectionsInfoPopupServices>();
    // An empty string covers each missing step: no game, no events feature, no active campaign or
    // a campaign without an icon address. The call's result and the pointer it fills are both
    // tested before the campaign is used.
    info->EventIconUrl = [weak] {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        std::shared_ptr<Tillora::CollectionEventsCampaign> campaign;
        return events && events->TryGetActiveCampaign(campaign) && campaign
                   ? campaign->IconUrl().value_or(std::string())
                   : std::string();
    };
    info->Images = [weak]() -> std::shared_ptr<Assets::IImageLoader> {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto events = features ? features->CollectionEventsFeature() : nullptr;
        return events ? events->ImageLoader() : nullptr;
    };
    auto album = CollectionAlbumServices(install);
    auto collection = CollectionPopupServicesOf(install);
    // CollectionAlbumServices leaves this callback unset, so it has to be filled here, before the
    // album's layout is registered. The collection popup leads back through OpenAlbum, yet the two
    // bundles do not own each other, as both routes go through the weakly held game.
    album->OpenCollection = OpenCollectionPopup(install);
    auto milestones = std::make_shared<Tillora::CollectionEventRewardPopupServices>();
    // The lambda's return type is deduced, and the early return of 0 makes it int. The campaign's
    // two amounts must therefore also combine to int, or this stops compiling.
    milestones->DuplicateCurrency = [weak](bool golden) {
        const auto held = weak.lock();
        const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
        const auto cards = features ? features->CollectionsWildCardsFeature() : nullptr;
        std::shared_ptr<Tillora::CollectionsWildCardsCampaign> campaign;
        if (!cards || !cards->TryGetCampaign(campaign) || !campaign) {
            return 0;
        }
        return golden ? campaign->GoldenDuplicateCurrency() : campaign->RegularDuplicateCurrency();
    };
    milestones->Logger = install.Logger("CollectionEventRewardPopup");
    // The capture moves the previous function into inner before the assignment replaces popups, so
    // earlier entries are kept and the new function does not call itself. The captured shared
    // pointers keep the bundles alive as long as the function exists.
    popups = [inner = std::move(popups), reward, info, album, collection,
              milestones](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        // The incoming function may be empty, and calling an empty one would throw if it is a
        // std::function. When present it runs first, so its popups precede these in the list.
        if (inner) {
            inner(loader, listed);
        }
        // Each popup needs two steps: its layout registered with its bundle, and an entry tying
        // its PopupID to that layout. These first two get their entries at the end of the lambda.
        Tillora::CollectionRewardPopup::RegisterLayout(loader, reward);
        Tillora::CollectionsInfoPopup::RegisterLayout(loader, info);
        Tillora::CollectionsAlbumPopup::RegisterLayout(loader, album);
        listed.push_back({Popups::PopupID::collections_album_popup, Tillora::CollectionsAlbumPopup::Layout});
        Tillora::CollectionPopup::RegisterLayout(loader, collection);
        listed.push_back({Popups::PopupID::collection_popup, Tillora::CollectionPopup::Layout});
        Tillora::CollectionEventRewardPopup::RegisterLayout(loader, milestones);
        listed.push_back({Popups::PopupID::collection_event_reward_popup, Tillora::CollectionEventRewardPopup::Layout});
        listed.push_back({Popups::PopupID::collection_reward_popup, Tillora::CollectionRewardPopup::Layout});
        listed.push_back({Popups::PopupID::collections_info_popup, Tillora::CollectionsInfoPopup::Layout});
    };
}

} // namespace Corvella::App
