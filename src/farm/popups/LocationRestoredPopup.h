#pragma once

// The popup of a restored location (`location_restored_popup`): the farm's "area restored" picture, the text
// "<location> restored" and a collect button that hides it with its in-data as out-data (the action then grants
// the reward). Hiding plays the animator state "AreaReestored_Out". Main thread only.
//
// Layout component "LocationRestoredPopup" (besides the shared popup members): paths _collectButton,
// _locationBackground (image loader), _locationRestoredText (label), _mainAnimator (optional).

#include "farm/popups/FarmPopupsServices.h"

#include "backend/images/presentation/ImageLoader.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "player/skus/SkuBundle.h"
#include "ui/popups/framework/GenericPopup.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class LocationRestoredPopupInOutData : public Popups::PopupData {
public:
    LocationRestoredPopupInOutData(std::shared_ptr<const SkuBundle> reward, std::string locationId)
        : reward_(reward ? std::move(reward) : SkuBundle::Empty()), locationId_(std::move(locationId)) {}
    // Never null.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    const std::string& LocationId() const noexcept { return locationId_; }

private:
    std::shared_ptr<const SkuBundle> reward_;
    std::string locationId_;
};

class LocationRestoredPopup
    : public Popups::GenericPopup<LocationRestoredPopupInOutData, LocationRestoredPopupInOutData> {
public:
    static constexpr const char* _locationRestoredLocalizationKey = "location_restored.area_restored";
    static constexpr const char* RestoredDefault = "{0} restored";
    static constexpr const char* OutState = "AreaReestored_Out";

    LocationRestoredPopup() = default;
    LocationRestoredPopup(const LocationRestoredPopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _collectButton;
    Engine::ObjectPtr<Presentation::ImageLoader> _locationBackground;
    Engine::ObjectPtr<Engine::UI::TextLabel> _locationRestoredText;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    void SetServicesSource(std::function<FarmPopupsServices()> source) { servicesSource_ = std::move(source); }

protected:
    void OnShowing(std::shared_ptr<LocationRestoredPopupInOutData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::function<FarmPopupsServices()> servicesSource_;
};

} // namespace Corvella::Tillora
