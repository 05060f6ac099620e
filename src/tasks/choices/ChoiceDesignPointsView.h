#pragma once

// The design points badge of a choice tile: a count, the gift ribbon of an item with a reward and the
// campaign's design point icon. Container and ribbon are hidden when it wakes up. Main thread only.

#include "backend/images/presentation/ImageLoader.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Corvella::Tillora {

class ChoiceDesignPointsView : public Engine::Behaviour {
public:
    ChoiceDesignPointsView() = default;
    ChoiceDesignPointsView(const ChoiceDesignPointsView&) = default;

    Engine::ObjectPtr<Engine::GameObject> _viewContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _countTMP;
    Engine::ObjectPtr<Engine::GameObject> _giftRibbon;
    Engine::ObjectPtr<Presentation::ImageLoader> _skuImageLoader;

    // Container shown, count text set.
    void Show(const std::string& count);
    void SetCount(const std::string& count);
    void SetSkuItemURL(const std::string& url);
    void SetViewActive(bool active);
    void SetGiftRibbonActive(bool active);

    std::string Count() const;
    bool IsShown() const;
    bool IsGiftRibbonShown() const;

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
