#pragma once

// The completed collection's reward ("collection_reward_popup"): the collection's tile fills from 0% to 100% and
// takes its completed look, then the reward's SKUs fly out of the tile onto their slots one after another, and
// "Collect" takes the player to the farm. It presents only: the reward was collected into the inventory before it
// opened, so closing it, or a kill while it shows, never pays it again nor loses it. In-data without a campaign or
// with an empty reward is logged and the popup closes.
//
// Parts by name: Window/Title (label), Window/Tile (the collection's tile, completed by CollectionsAlbumItemView::
// PlayCompleted) with Fill (slider), Percent (label), Completed and Check,
// Window/Slots/Slot<i> (a label each, hidden until its SKU lands), Window/FlyPool (where the SKUs leave from) and
// Window/FlyTemplate (a `CollectionSkuFlyItem`: Sku label, Trail; one copy per SKU is pooled at the showing),
// Window/Coins and Window/Shovels (labels), Window/Collect (button, hidden until the label is in) with its Label.

#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/views/CollectionsViewParts.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One SKU of the reward flying from the pool onto its slot, its trail shown while it flies. Parts: Sku (label),
// Trail.
struct CollectionSkuFlyItem {
    static void SetSku(Engine::GameObject& item, const std::string& text);
    static void SetTrailVisible(Engine::GameObject& item, bool visible);
    // From `from` to `to` (world positions) in `seconds` after `delay`; at the landing the trail hides and `landed`.
    static void Fly(Engine::GameObject& item, Engine::Vector3 from, Engine::Vector3 to, float seconds, float delay,
                    std::function<void()> landed);
};

// When each step of the presentation starts, in seconds after the popup shows.
struct CollectionRewardTimeline {
    // The tile's completion begins 35 frames of the "in" clip after the showing.
    float TileFillStart = 0;
    float TileCompleted = 0;
    // One per SKU, in the bundle's order: 0.2 s apart from the completion.
    std::vector<float> FlyStarts;
    // (n × 0.2 + n − 0.2) × 0.3 s after the completion for n SKUs.
    float CollectLabelStart = 0;

    static constexpr float InClipFrames = 35;
    // The tile's completion (CollectionsAlbumItemView::PlayCompleted).
    static constexpr float TileCompletionSeconds = CollectionsAlbumItemView::CompletionSeconds;
    static constexpr float FlySeconds = 0.5f;
    static constexpr float LabelPopSeconds = 0.24f;

    static CollectionRewardTimeline For(std::int32_t skuCount, float inClipFrameRate);
};

class CollectionRewardPopupInData final : public Popups::IPopupData {
public:
    std::shared_ptr<CollectionsCampaign> Campaign;
    // Already in the inventory.
    SkuBundle Reward;
};

// Queues the popup over a reward already collected; it needs no connection.
class CollectionRewardPopupAction final : public Popups::PopupAction {
public:
    CollectionRewardPopupAction(std::shared_ptr<CollectionsCampaign> campaign, const SkuBundle& reward,
                                std::shared_ptr<Placement> placement, FunnelPtr funnel);
};

struct CollectionRewardPopupServices {
    // "300 Coins" for one SKU of the reward.
    std::function<std::string(const SkuItem&)> SkuText;
    std::function<std::int64_t()> Coins;
    std::function<std::int64_t()> Shovels;
    // The switch to the farm (not forced, in-app messages allowed).
    std::function<void()> GoToFarm;
    std::shared_ptr<Logging::ILogger> Logger;
    float InClipFrameRate = 60;
};

class CollectionRewardPopup final : public Popups::GenericPopup<CollectionRewardPopupInData, Popups::DummyPopupData> {
public:
    CollectionRewardPopup() = default;
    CollectionRewardPopup(const CollectionRewardPopup& other) : GenericPopup(other), services_(other.services_) {}

    static constexpr const char* Layout = "collection_reward_popup";
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::shared_ptr<const CollectionRewardPopupServices> services);

    void SetServices(std::shared_ptr<const CollectionRewardPopupServices> services) { services_ = std::move(services); }
    Event<>& Collected() noexcept { return collected_; }

protected:
    void OnShowing(std::shared_ptr<CollectionRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    Engine::GameObject* Part(const char* path) const;
    void SetText(const char* path, const std::string& text) const;
    void SetFill(float normalized) const;
    void FlyOut(const SkuItem& sku, std::int32_t slot, float delay);
    void InitSkusPool(std::int32_t count);
    // The last pooled fly item, or a new copy of the template when the pool is empty; none without a template.
    Engine::GameObject* GetPoolObject();
    void ShowCollect(float delay);
    void Collect();
    void Later(float seconds, std::function<void(CollectionRewardPopup&)> action);
    void StopTimers();
    Engine::Sequence completion_;
    std::vector<Engine::GameObject*> pool_;
    std::vector<Engine::GameObject*> made_;

    std::shared_ptr<const CollectionRewardPopupServices> services_;
    std::vector<Engine::Tween> timers_;
    EventSubscription collect_;
    Event<> collected_;
    bool collecting_ = false;
};

} // namespace Corvella::Tillora
