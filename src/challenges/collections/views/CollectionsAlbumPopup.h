#pragma once

// The album ("collections_album_popup"): one tile per active collection by ordinal, two a row, popping in one after
// another; above them the wild-card bar, animated from the points the player saw last to the current points, split
// into full bars; a wild card the points have earned is collected when the album shows (before any animation, by
// the wild-cards feature, in one change of the player record), so closing the album early loses nothing, and the
// receiver presents it once the bar is full. With a card in the inventory the "use wild card" mode sets apart
// the collections that can still take one; pressing a tile closes the album and opens that collection, passing the
// mode on.
//
// A kept instance behaves as a new one: the buttons are wired once, the grid is scaled from the layout's own
// values, the locker is released and the delayed calls end when it hides.
//
// Parts by name, below Window: Close, Info (the rules popup), Bar (Fill, Value, Max, Icon, WildCardInfo),
// UseWildCard (with Badge/Count), Tiles (the grid), TileTemplate, ModeBackground, ModeTitle, Cancel, UseView (Use,
// Back: a UseWildCardView), Receiver (Card, Claim, Info: a CollectionsWildCardReceiverView), CurrencyTutorial
// (Value, Button), WildCardTutorial (Back, Fill, Value, Max: a WildCardTutorialView); Locker below the popup's own
// object. The mode's look fades its background in (0.44 s) and out (0.4 s) and scales its title and cancel button;
// parts turned off are hidden once they are gone.

#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/CollectionsWildCardsFeature.h"
#include "challenges/collections/views/CollectionsAlbumDoubleCurrencyTutorialView.h"
#include "challenges/collections/views/CollectionsAlbumLayout.h"
#include "challenges/collections/views/CollectionsViewParts.h"
#include "challenges/collections/views/CollectionsWildCardViews.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/logging/ILogger.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class CollectionsAlbumPopupInData final : public Popups::IPopupData {
public:
    // Play the duplicate-currency tutorial before the bar animates.
    bool RunDoubleCurrencyTutorial = false;
};

// Queues the album; it needs no connection.
class CollectionsAlbumPopupAction final : public Popups::PopupAction {
public:
    CollectionsAlbumPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel, bool runDoubleCurrencyTutorial);
};

struct CollectionsAlbumPopupServices {
    std::function<std::shared_ptr<CollectionsFeature>()> Album;
    std::function<std::shared_ptr<CollectionsWildCardsFeature>()> WildCards;
    // The wild cards (SKU CollectionWildCard) in the inventory.
    std::function<std::int64_t()> WildCardCount;
    // The collection popup at once, in the mode or not.
    std::function<void(std::shared_ptr<CollectionsCampaign>, bool useWildCard, FunnelPtr)> OpenCollection;
    // The rules popup.
    std::function<void()> ShowInfo;
    // The tutorial "collections_double_currency" marked watched.
    std::function<void()> MarkCurrencyTutorialWatched;
    // After the wild-card reward reached the record.
    std::function<void()> Save;
    // The loader of the collections' and the duplicate currency's pictures (none: the layout's pictures stay).
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
    // The scaler's coefficient for the tiles and the grid (1 when absent).
    std::function<float()> ScaleCoefficient;
    std::shared_ptr<Logging::ILogger> Logger;
};

class CollectionsAlbumPopup final : public Popups::GenericPopup<CollectionsAlbumPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float TileScale = 1.45f;
    static constexpr float TilePopSeconds = 0.22f;
    static constexpr float BarStepSeconds = 1.0f;
    static constexpr float TileHideStepSeconds = 0.075f;
    // From the tutorial's showing to its currency landing on the bar (the bar then fills).
    static constexpr float CurrencyTutorialFlySeconds = CollectionsAlbumDoubleCurrencyTutorialView::LandedSeconds;
    static constexpr float ModeBackgroundAlpha = 0.9f;

    CollectionsAlbumPopup() = default;
    CollectionsAlbumPopup(const CollectionsAlbumPopup& other) : GenericPopup(other), services_(other.services_) {}

    static constexpr const char* Layout = "collections_album_popup";
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::shared_ptr<const CollectionsAlbumPopupServices> services);
    void SetServices(std::shared_ptr<const CollectionsAlbumPopupServices> services) { services_ = std::move(services); }

    bool InUseWildCardState() const noexcept { return useWildCard_; }
    // The tiles of this showing, in display order.
    const std::vector<Engine::GameObject*>& Tiles() const noexcept { return tiles_; }
    // The wild-card reward collected at this showing (empty when none).
    const SkuBundle& Reward() const noexcept { return reward_; }

    void OnUseWildCardButtonClicked();
    // The mode's entry (the use view's button): false, with nothing changed, when no collection can take a card.
    bool EnterUseWildCardState();
    void LeaveUseWildCardState();
    void CollectionItemPressed(const std::shared_ptr<CollectionsCampaign>& campaign);

protected:
    void OnShowing(std::shared_ptr<CollectionsAlbumPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    struct GridBase {
        std::int32_t top = 0;
        float spacingY = 0;
        float cellY = 0;
    };
    Engine::GameObject* Root() const { return GetGameObject(); }
    std::shared_ptr<Assets::IImageLoader> Images() const;
    void WireOnce();
    void BuildTiles(float coefficient);
    void ScaleGrid(float coefficient);
    void ShowWildCards(bool runTutorial);
    void StartBar();
    void SetProgressInstantly(IntProgress progress);
    void SetWildCardProgressText(std::int32_t value, std::int32_t max);
    void WildCardsProgressUpdateComplete();
    void ReceiveWildCard();
    template <typename T> T* View(const std::string& path) const { return CollectionsViewParts::Get<T>(Root(), path); }
    // The receiver's card is back on the bar (or its info button was pressed): the count shows it.
    void OnWildCardReceived();
    void UpdateWildCardCounter();
    bool TryHighlightValidCampaigns(bool highlight);
    void SetUseWildCardStateVisible(bool visible);
    FunnelPtr WildCardsFunnel(const char* source, const char* trigger) const;

    std::shared_ptr<const CollectionsAlbumPopupServices> services_;
    CollectionsDelayedCalls<CollectionsAlbumPopup> later_;
    std::vector<Engine::GameObject*> tiles_;
    std::vector<std::shared_ptr<CollectionsCampaign>> tileCampaigns_;
    std::vector<EventSubscription> tilePresses_;
    std::vector<EventSubscription> wired_;
    std::optional<GridBase> gridBase_;
    float reverseBase_ = -1;
    bool wiredOnce_ = false;
    bool useWildCard_ = false;
    bool leaving_ = false;
    std::uint32_t modeTurn_ = 0;
    SkuBundle reward_;
    IntProgress lastSeen_{0, 0};
    IntProgress current_{0, 0};
};

} // namespace Corvella::Tillora
