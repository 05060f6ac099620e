#pragma once

// The quest item's picture outside the quest's own screens (for example inside a SKU view): an icon and an image,
// each shown while the seasonal quest feature is initialized and enabled (its quest active) with the feature's
// collectable item icon, and hidden otherwise. They follow the feature's changes, its quest's start and its expiry;
// the feature is the popup services' one unless one is bound. Layout components "SeasonalQuestIconView" and
// "SeasonalQuestImageView" (`_icon`), "SeasonalQuestIconController" and "SeasonalQuestImageController" (`view`).
// Main thread only.

#include "events/seasonalquest/SeasonalQuestFeature.h"

#include "framework/core/Event.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayoutLoader.h"

#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

// The look of the quest item's icon or image.
class SeasonalQuestItemPictureView : public Engine::Behaviour {
public:
    SeasonalQuestItemPictureView() = default;
    SeasonalQuestItemPictureView(const SeasonalQuestItemPictureView& other) : Behaviour(other), _icon(other._icon) {}

    Engine::ObjectPtr<Engine::UI::Image> _icon;

    void SetIcon(const std::string& icon);
    void SetEnabled(bool enabled);

protected:
    void OnCloned(const Engine::CloneMap& map) override { _icon.Reset(map.Remap(_icon.Get())); }
};

class SeasonalQuestIconView final : public SeasonalQuestItemPictureView {};
class SeasonalQuestImageView final : public SeasonalQuestItemPictureView {};

// Shows the feature's collectable item icon on its view while the feature is enabled, hides the view otherwise.
class SeasonalQuestItemPictureController : public Engine::Behaviour {
public:
    SeasonalQuestItemPictureController() = default;
    SeasonalQuestItemPictureController(const SeasonalQuestItemPictureController& other)
        : Behaviour(other), view(other.view) {}

    Engine::ObjectPtr<SeasonalQuestItemPictureView> view;

    // The feature followed (null: the popup services' one, looked up at each refresh).
    void Bind(std::shared_ptr<SeasonalQuestFeature> feature);
    void UpdateState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override { view.Reset(map.Remap(view.Get())); }

private:
    std::shared_ptr<SeasonalQuestFeature> Feature() const;
    void Subscribe();

    std::shared_ptr<SeasonalQuestFeature> bound_;
    EventSubscription changed_;
    EventSubscription started_;
    EventSubscription expired_;
};

class SeasonalQuestIconController final : public SeasonalQuestItemPictureController {};

class SeasonalQuestImageController final : public SeasonalQuestItemPictureController {
public:
    // Whether the view is active.
    bool Enabled() const;
    void SetEnabled(bool enabled);
};

void RegisterSeasonalQuestItemPictureLayouts(Engine::UI::UILayoutLoader& loader);

} // namespace Corvella::Tillora::Presentation
