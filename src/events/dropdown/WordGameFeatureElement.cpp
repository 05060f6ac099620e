/*
 * Passes a controller's calls down to the dropdown and its slot's clicks back up. Calls look the
 * dropdown up again through the object pointer instead of keeping a raw one, and queries fall back
 * to null or the default state when it is gone. Clicks travel the other way, through a
 * subscription made at construction that re-raises the slot's event as the handle's own.
 */
#include "events/dropdown/WordGameFeatureElement.h"

#include "events/dropdown/WordGameFeatureDropdownView.h"

namespace Corvella::Tillora::Presentation {

// The slot is looked up only here, so the dropdown must already hold a slot with this id for
// clicks to arrive; the other operations pass the id at call time.
WordGameFeatureElement::WordGameFeatureElement(std::string id, WordGameFeatureDropdownView* dropdown)
    : id_(std::move(id)), dropdown_(dropdown) {
    // Uses `id_`, since the parameter `id` has been moved from by now.
    WordGameFeatureElementView* slot = dropdown ? dropdown->FindSlotElementByID(id_) : nullptr;
    if (slot != nullptr) {
        // The handler captures `this`, which stays the right address because the handle can't be
        // copied.
        slotClick_ = slot->FeatureClick().Subscribe([this] { featureClick_.Raise(); });
    }
}

void WordGameFeatureElement::SetVisibleElement(bool visible) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->SetVisible(id_, visible);
    }
}

void WordGameFeatureElement::SetFeatureOffline(bool offline) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->SetElementOffline(id_, offline);
    }
}

void WordGameFeatureElement::UpdateIconByURL(const std::string& url) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->LoadImageURL(id_, url);
    }
}

void WordGameFeatureElement::UpdateIcon(const std::string& sprite) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->LoadImageSprite(id_, sprite);
    }
}

void WordGameFeatureElement::UpdateWordGameDropdownInstantly(const DropdownValue& value) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->UpdateFeatureElement(id_, value);
    }
}

void WordGameFeatureElement::UpdateWordGameDropdownAnimated(const DropdownValue& value, float delay) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->UpdateFeatureElementAnimated(id_, value, delay);
    }
}

void WordGameFeatureElement::FlyFeatureElementItem(const DropdownValue& data) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->FlyItem(id_, data);
    }
}

void WordGameFeatureElement::SetElementState(ElementState state) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->AssignElementState(id_, state);
    }
}

void WordGameFeatureElement::ShowElementTooltip(std::int32_t tooltip) {
    if (WordGameFeatureDropdownView* dropdown = dropdown_.Get()) {
        dropdown->ElementTooltipShow(id_, tooltip);
    }
}

WordGameFeatureElementTooltipView* WordGameFeatureElement::GetElementTooltipData(std::int32_t tooltip) {
    WordGameFeatureDropdownView* dropdown = dropdown_.Get();
    return dropdown ? dropdown->FindElementTooltip(id_, tooltip) : nullptr;
}

// `Default` is also the answer when the dropdown or the slot is absent, so it doesn't prove that a
// slot exists.
ElementState WordGameFeatureElement::CurrentState() const {
    WordGameFeatureDropdownView* dropdown = dropdown_.Get();
    const WordGameFeatureElementView* slot = dropdown ? dropdown->FindSlotElementByID(id_) : nullptr;
    return slot ? slot->elementState : ElementState::Default;
}

// Takes no id: the target is the dropdown's, whichever element asks.
Engine::UI::RectTransform* WordGameFeatureElement::MainFlyTarget() const {
    WordGameFeatureDropdownView* dropdown = dropdown_.Get();
    return dropdown ? dropdown->MainFlyTarget() : nullptr;
}

} // namespace Corvella::Tillora::Presentation
