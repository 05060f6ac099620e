#pragma once

// The handle through which one controller drives its element of the level screen's feature dropdown: the element's
// id and the dropdown, each operation forwarding to the dropdown with that id (an id no slot has does nothing).
// Without a dropdown every operation does nothing. Its operations are virtual so that a controller's tests can
// watch them. Main thread only.

#include "events/dropdown/DropdownValue.h"
#include "events/dropdown/WordGameFeatureElementView.h"

#include "framework/core/Event.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>

namespace Corvella::Engine::UI {
class RectTransform;
}

namespace Corvella::Tillora::Presentation {

class WordGameFeatureDropdownView;

class WordGameFeatureElement {
public:
    WordGameFeatureElement() = default;
    WordGameFeatureElement(std::string id, WordGameFeatureDropdownView* dropdown);
    virtual ~WordGameFeatureElement() = default;
    WordGameFeatureElement(const WordGameFeatureElement&) = delete;
    WordGameFeatureElement& operator=(const WordGameFeatureElement&) = delete;

    const std::string& ElementID() const noexcept { return id_; }
    WordGameFeatureDropdownView* MainDropdown() const noexcept { return dropdown_.Get(); }

    virtual void SetVisibleElement(bool visible);
    virtual void SetFeatureOffline(bool offline);
    virtual void UpdateIconByURL(const std::string& url);
    virtual void UpdateIcon(const std::string& sprite);
    virtual void UpdateWordGameDropdownInstantly(const DropdownValue& value);
    virtual void UpdateWordGameDropdownAnimated(const DropdownValue& value, float delay = 0);
    virtual void FlyFeatureElementItem(const DropdownValue& data);
    virtual void SetElementState(ElementState state);
    virtual void ShowElementTooltip(std::int32_t tooltip);
    virtual WordGameFeatureElementTooltipView* GetElementTooltipData(std::int32_t tooltip);
    virtual ElementState CurrentState() const;
    Engine::UI::RectTransform* MainFlyTarget() const;

    // Raised by the slot's click. The handle listens to its slot once, however often handlers are added here.
    Event<>& FeatureClick() noexcept { return featureClick_; }

protected:
    Event<> featureClick_;

private:
    std::string id_;
    Engine::ObjectPtr<WordGameFeatureDropdownView> dropdown_;
    EventSubscription slotClick_;
};

} // namespace Corvella::Tillora::Presentation
