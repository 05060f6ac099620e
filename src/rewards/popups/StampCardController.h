#pragma once

// The controller of the store's stamp card panel (StampCardView): while the feature is enabled and gives a card it
// shows the card and ticks its timer once a second ("6d 23:59"), and it hides the panel when no card runs or the
// card's time is up. The store popup hands it its funnel when it shows. A slot's video button runs a rewarded
// video for the placement "StampCard" (sender "ads_stampCard_item") paying one paid stamp, and hides the store
// popup; the watched video's stamp lands on the card and its presentation opens the stamp card popup.
//
// The controller sits on an object that stays active; its view is the panel's object. Layout component
// "StampCardController": `_view` (path of the StampCardView). Main thread only.

#include "rewards/popups/StampCardView.h"

#include "rewards/features/StampCardFeature.h"

#include "ui/popups/framework/APopup.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/common/Funnel.h"
#include "framework/common/InstalledServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

// What the panel uses of the game; a missing part is skipped where it would be used.
struct StampCardPanelServices {
    std::function<std::shared_ptr<StampCardFeature>()> Feature;
    // A rewarded video can be shown now for the placement.
    std::function<bool(const std::string& placement)> CanShowRewardedVideo;
    // Runs at once the rewarded video paying `reward` for the placement and sender, with the funnel: a watched
    // video adds the reward (bonus "RewardedVideo") and presents it.
    std::function<void(const std::string& placement, const std::string& sender, const SkuBundle& reward,
                       std::shared_ptr<const Funnel> funnel)>
        RunRewardedVideo;
    // Runs the in-app message at once (a default funnel, closable).
    std::function<void(std::int32_t id)> RunInAppMessage;
};

using StampCardPanelEnvironment = InstalledServices<StampCardPanelServices>;

class StampCardController final : public Engine::Behaviour {
public:
    static constexpr const char* VideoPlacement = "StampCard";
    static constexpr const char* VideoSender = "ads_stampCard_item";

    Engine::ObjectPtr<StampCardView> _view;
    // The popup that holds the panel: hidden when a video starts.
    Engine::ObjectPtr<Popups::APopup> ParentPopup;

    void SetFunnel(std::shared_ptr<const Funnel> funnel);
    // Shows the feature's card, or hides the panel without one.
    void UpdateState();
    void UpdateTimer();
    // A video can be shown now for the panel's placement.
    bool CanShowVideo() const;
    // The slot whose video button runs OnAdsClick.
    void AddStampItemAdsListener(StampItem& slot);
    void OnAdsClick();

    const std::shared_ptr<StampCardCampaign>& Card() const noexcept { return campaign_; }
    const std::shared_ptr<const Funnel>& PanelFunnel() const noexcept { return funnel_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<StampCardCampaign> campaign_;
    float updateTimer_ = 0.0f;
    std::shared_ptr<const Funnel> funnel_;
    Engine::ObjectPtr<StampItem> stampItem_;
};

} // namespace Corvella::Tillora::Presentation
