#pragma once

// One collection ("collection_popup"): its tile and background, its items popping in one after another with their
// progress and, for pictures already in the image cache, their pictures (never downloaded here: the action
// preloads them, 5 s at most, with the loading circle only when that takes over 0.33 s, and the no-internet popup
// when it fails); while a collection event feeds this very collection, its milestone bar, timer and the play
// button. A completed item opens the item viewer. In the "use wild card" mode one incomplete item is selected and
// "Apply" turns a card into its copy (`CollectionsWildCardApply`: checked first, then the card and the copy in one
// change of the player record), presented by the apply view. A collection whose reward can be collected has it
// collected by the album feature (one change) and the reward popup shown.
//
// A kept instance behaves as a new one: buttons wired once, the grid scaled from the layout's own values, the
// sprites released and the delayed calls ended when it hides. A record without a collection is logged and closes.
//
// Parts by name, below Window: Close, Icon (a collection tile), Background, Goal, Items (the grid), ItemTemplate
// (Image, Stroke, Progress, Check, Selection, New, its own Button), Milestone (Icon, Fill, Value, Max, Timer),
// Paused, Play, Cancel, Albums, Apply, ModeBackground, ModeTitle, ApplyView (Card, Item, Sparks), Viewer.

#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/CollectionsWildCardsFeature.h"
#include "challenges/collections/TilloraCollectionEventsFeature.h"
#include "challenges/collections/views/CollectableItemView.h"
#include "challenges/collections/views/CollectionsViewParts.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "backend/images/IImageLoader.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuBundle.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class CollectionPopupInData final : public Popups::IPopupData {
public:
    std::shared_ptr<CollectionsCampaign> Campaign;
    bool UseWildCard = false;
    // Item id → collected count before a reward; none outside the event's reward chain.
    std::optional<std::map<std::int32_t, std::int32_t>> ItemsPreviousState;
};

struct CollectionPopupActionServices {
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
    // Waits, for the loading circle's delay; Task<>::Delay when empty.
    std::function<Task<>(std::chrono::nanoseconds, CancellationToken)> Delay;
    std::function<void()> StartLoadingCircle;
    std::function<void()> StopLoadingCircle;
    std::function<void()> ShowNoInternet;
    std::shared_ptr<Logging::ILogger> Logger;
};

// Preloads the collection's pictures, then shows it; it needs no connection of its own.
class CollectionPopupAction final : public Popups::PopupAction {
public:
    static constexpr std::chrono::milliseconds LoadingCircleDelay{330};
    static constexpr std::chrono::seconds PreloadTimeout{5};

    CollectionPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                          std::shared_ptr<CollectionsCampaign> campaign,
                          std::optional<std::map<std::int32_t, std::int32_t>> itemsPreviousState, bool useWildCard,
                          std::shared_ptr<const CollectionPopupActionServices> services);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

private:
    // Not awaited: holds only the services and the token, never the action.
    static Task<> ShowLoadingCircleWithDelayAsync(std::shared_ptr<const CollectionPopupActionServices> services,
                                                  CancellationToken token);

    std::shared_ptr<CollectionsCampaign> campaign_;
    std::shared_ptr<const CollectionPopupActionServices> services_;
};

struct CollectionPopupServices {
    std::function<std::shared_ptr<CollectionsFeature>()> Album;
    std::function<std::shared_ptr<CollectionsWildCardsFeature>()> WildCards;
    std::function<std::shared_ptr<TilloraCollectionEventsFeature>()> Events;
    std::function<std::shared_ptr<IPlayer>()> Player;
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
    std::function<bool()> IsInLevel;
    // The next level (the popup has hidden itself first).
    std::function<void()> Play;
    // The album at once (back to albums).
    std::function<void(FunnelPtr)> OpenAlbum;
    // The completed collection's reward popup, at once, over a reward already collected.
    std::function<void(std::shared_ptr<CollectionsCampaign>, const SkuBundle&, FunnelPtr)> ShowReward;
    std::function<std::string(std::chrono::seconds)> TimerText;
    // After a change of the player record (a card applied, a reward collected).
    std::function<void()> Save;
    std::function<float()> ScaleCoefficient;
    std::shared_ptr<Logging::ILogger> Logger;
};

// The large view of a completed item: fades in over the in-time, its picture pops in after half of it, then the
// back button shows; back shrinks the picture and fades out, then hides the viewer.
class CollectionItemViewer final : public Engine::Behaviour {
public:
    static constexpr float InTime = 0.44f;
    CollectionItemViewer() = default;
    // A copy shows nothing yet.
    CollectionItemViewer(const CollectionItemViewer& other) : Behaviour(other) {}
    void SetItemSprite(const std::string& sprite);
    void Open();
    void Close();

private:
    CollectionsDelayedCalls<CollectionItemViewer> later_;
    EventSubscription back_;
    bool backWired_ = false;
};

class CollectionPopup final : public Popups::GenericPopup<CollectionPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float ItemScale = 1.5f;
    static constexpr float FirstItemDelay = 0.4f;
    static constexpr float ItemDelayStep = 0.1f;
    // The apply view's flight (ApplyWildCardToCollectionView): 1 s, the card's turn (0.16 s), the fly's own delay
    // (1 s) and flight (0.5 s), the item's shrink (0.24 s).
    static constexpr float ApplyViewSeconds = 2.9f;
    // A chosen item's check mark grows to 2.4 in 0.33 s and shrinks away as fast; an applied card lights the item's
    // selection effect for 2 s.
    static constexpr float CheckScale = CollectableItemView::CheckScale;
    static constexpr float CheckSeconds = CollectableItemView::CheckSeconds;
    static constexpr float AppliedGlowSeconds = CollectableItemView::AppliedGlowSeconds;

    CollectionPopup() = default;
    CollectionPopup(const CollectionPopup& other) : GenericPopup(other), services_(other.services_) {}

    static constexpr const char* Layout = "collection_popup";
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::shared_ptr<const CollectionPopupServices> services);
    void SetServices(std::shared_ptr<const CollectionPopupServices> services) { services_ = std::move(services); }

    bool InUseWildCardState() const noexcept { return useWildCard_; }
    const std::vector<Engine::GameObject*>& Items() const noexcept { return itemViews_; }
    std::int32_t SelectedItem() const noexcept { return selected_; }
    // The pictures held while shown.
    std::size_t HeldSprites() const noexcept { return sprites_.size(); }

    void SwitchUseWildCardState(bool on);
    void OnItemClicked(std::size_t index);
    void ApplyWildCardToSelectedItem();
    void UpdateEverySecond() override;

protected:
    void OnShowing(std::shared_ptr<CollectionPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    struct GridBase {
        std::int32_t top = 0;
        float spacingY = 0;
        float cellY = 0;
    };
    Engine::GameObject* Root() const { return GetGameObject(); }
    void WireOnce();
    void BuildItems(float coefficient);
    void ShowEvent(float delayReached);
    std::shared_ptr<Assets::IImageLoader> Images() const;
    void UpdateTimerText();
    void UpdateCampaignProgress();
    void UpdateItemView(std::size_t index);
    void SetSelected(std::size_t index, bool selected);
    void PopupShowAnimationEnded(bool useWildCard);
    void TryShowCollectRewardPopup();
    void OnItemWildCardApplied(std::size_t index);
    void Deselect();
    void HideApplyButton();
    void ReleaseSpritesCache();
    void Leave(bool toAlbum);
    static Task<> LoadCachedSpritesAsync(Engine::ObjectPtr<CollectionPopup> self,
                                         std::shared_ptr<Assets::IImageLoader> images,
                                         std::vector<std::pair<std::size_t, Assets::ImageId>> wanted,
                                         std::shared_ptr<Logging::ILogger> logger, CancellationToken token);

    std::shared_ptr<const CollectionPopupServices> services_;
    CollectionsDelayedCalls<CollectionPopup> later_;
    std::shared_ptr<CollectionsCampaign> campaign_;
    std::shared_ptr<CollectionEventsCampaign> event_;
    std::vector<Engine::GameObject*> itemViews_;
    std::vector<std::int32_t> itemIds_;
    std::vector<std::string> itemSprites_;
    std::vector<EventSubscription> itemClicks_;
    std::vector<EventSubscription> wired_;
    std::vector<std::shared_ptr<Assets::ISpriteReference>> sprites_;
    std::shared_ptr<CancellationTokenSource> loading_;
    std::optional<GridBase> gridBase_;
    float reverseBase_ = -1;
    bool wiredOnce_ = false;
    bool useWildCard_ = false;
    bool leaving_ = false;
    std::int32_t selected_ = -1;
    std::int32_t applying_ = -1;
    std::uint32_t modeTurn_ = 0;
    // The applied cards' lights, ended when the popup hides.
    std::vector<Engine::Tween> glows_;
};

} // namespace Corvella::Tillora
