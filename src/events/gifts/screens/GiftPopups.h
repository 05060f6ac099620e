#pragma once

// The level gifts' popups. The double gift ("rv_gift_x2_popup", 210): the x2 reward ("+40 Coins", and each of its
// SKUs on a fly item that flies from the pool root to its place in the reward's grid), "Watch" (the
// popup hides, then its source runs the video) and a close button that shows after the video gift's close delay
// (the source hears the skip and the time of the close). The install gift ("install_for_reward_popup", 204): the
// app's name, its logo and the reward's picture, "100 coins" and "Install", which opens the app's store link and
// records the click; when the game gets the focus back and the app is installed, the gift is paid (once:
// InstallGiftFocusCheck), the popup hides and the reward is presented. Main thread only.

#include "events/gifts/InGameInstallGiftFeature.h"
#include "events/gifts/screens/InstallGiftFocusCheck.h"
#include "events/views/RvGiftX2Popup.h"

#include "backend/images/presentation/ImageLoader.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/IMessenger.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/items/sku/GenericUISkuItem.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The reward as the popups write it: "+40 Coins" (items joined by ", ").
std::string GiftRewardText(const SkuBundle& reward);

class RvGiftX2Popup : public Popups::GenericPopup<RvGiftX2PopupInData, Popups::DummyPopupData> {
public:
    // Logged (as an error) when the popup is shown without a source, or with one already gone: it hides at once.
    static constexpr const char* MissingSourceError = "The double gift popup has no gift source to offer: it hides";

    RvGiftX2Popup() = default;
    RvGiftX2Popup(const RvGiftX2Popup& other) = default;

    Engine::ObjectPtr<Engine::UI::Button> _watchButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    // The reward's places: a grid whose position objects are made as the reward needs them.
    Engine::ObjectPtr<Engine::UI::GridLayoutGroup> _rewardPositions;
    // Where the fly items start from.
    Engine::ObjectPtr<Engine::Transform> _poolRoot;
    // The fly item copied for each of the reward's SKUs: a SKU cell with its arc flight (MoveByArcEffect).
    Engine::ObjectPtr<GenericUISkuItem> _flyItemTemplate;

    // The fly items of the reward shown, in the reward's order, and those put away for the next showing.
    const std::vector<Engine::ObjectPtr<GenericUISkuItem>>& ShownFlyItems() const noexcept { return shownFlyItems_; }
    const std::vector<Engine::ObjectPtr<GenericUISkuItem>>& IdleFlyItems() const noexcept { return idleFlyItems_; }

    void OnWatch();
    // The close button: the source hears the skip, then the popup closes.
    void OnHideButton() override;
    // Seconds until the close button shows (none once shown).
    float CloseButtonTimeLeft() const noexcept { return closeIn_; }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<RvGiftX2PopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

private:
    // Each SKU of the reward on a fly item under its place, flying there from the pool root; the items of an
    // earlier showing are put away first.
    void LayOutReward(const SkuBundle& reward);
    void PutAwayFlyItems();
    Engine::Transform* RewardPosition(std::size_t index);

    std::shared_ptr<RvGiftX2PopupInData> shown_;
    float closeIn_ = 0.0f;
    std::vector<Engine::ObjectPtr<GenericUISkuItem>> shownFlyItems_;
    std::vector<Engine::ObjectPtr<GenericUISkuItem>> idleFlyItems_;
};

class InstallForRewardPopupInData final : public Popups::IPopupData {
public:
    explicit InstallForRewardPopupInData(std::shared_ptr<InGameInstallGiftCampaign> campaign)
        : Campaign(std::move(campaign)) {}
    std::shared_ptr<InGameInstallGiftCampaign> Campaign;
};

struct InstallForRewardPopupServices {
    std::function<std::shared_ptr<InGameInstallGiftFeature>()> Feature;
    std::shared_ptr<const IClock> Clock;
    // The focus messages' messenger.
    std::shared_ptr<IMessenger> Messenger;
    // Opens the app's store link through the operating system (with the app's package).
    std::function<void(const std::string& link, const std::string& package)> OpenLink;
    // Presents a paid reward at once.
    std::function<void(const SkuBundle& reward)> PresentReward;
    // The game's picture loader, for the app's logo and the reward's picture; none (or no answer): the images'
    // own loaders.
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
};

class InstallForRewardPopup : public Popups::GenericPopup<InstallForRewardPopupInData, Popups::DummyPopupData>,
                              public IRecipient<OnApplicationFocusMessage> {
public:
    static constexpr const char* CoinsKey = "install_and_win.coins";
    static constexpr const char* CoinsText = "coins";
    static constexpr const char* DefaultName = "Pellimore";
    static constexpr const char* OutClip = "out";

    InstallForRewardPopup() = default;
    InstallForRewardPopup(const InstallForRewardPopup& other)
        : GenericPopup(other), _button(other._button), _nameText(other._nameText), _coinsText(other._coinsText),
          _appLogo(other._appLogo), _rewardPicture(other._rewardPicture), services_(other.services_) {}

    Engine::ObjectPtr<Engine::UI::Button> _button;
    Engine::ObjectPtr<Engine::UI::TextLabel> _nameText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _coinsText;
    // The app's logo (the campaign's AppIconUrl) and the reward's picture (its BundleIconUrl): remote pictures, each
    // loaded only when its address is not empty. Until one has loaded (or when it cannot), the image's children
    // stand in for it (a coloured shape with its caption).
    Engine::ObjectPtr<Presentation::ImageLoader> _appLogo;
    Engine::ObjectPtr<Presentation::ImageLoader> _rewardPicture;

    void SetServices(std::shared_ptr<const InstallForRewardPopupServices> services) { services_ = std::move(services); }
    void OnInstall();
    void Receive(OnApplicationFocusMessage& message) override;

    static void Register(Engine::UI::UILayoutLoader& loader,
                         std::shared_ptr<const InstallForRewardPopupServices> services);

protected:
    void OnShowing(std::shared_ptr<InstallForRewardPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnDisable() override;

private:
    void StopListening();
    void ShowPicture(Presentation::ImageLoader* picture, const std::string& url) const;
    static void ShowStandIn(Presentation::ImageLoader* picture);

    std::shared_ptr<const InstallForRewardPopupServices> services_;
    std::shared_ptr<InGameInstallGiftCampaign> campaign_;
    std::unique_ptr<InstallGiftFocusCheck> check_;
    bool listening_ = false;
};

} // namespace Corvella::Tillora
