#pragma once

// A one-line text field. A click focuses it (EventSystem::Selected); typed text arrives through
// SetText / Submit (the front end, a test or a platform keyboard). The text label shows the text, the
// placeholder label shows while the text is empty. CharacterLimit 0 means no limit; the limit counts code
// points and never cuts one in half.

#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIEvent.h"

#include <cstddef>
#include <string>

namespace Corvella::Engine::UI {

class TextInput : public Selectable, public IPointerClickHandler {
public:
    TextInput() = default;
    TextInput(const TextInput&) = default;

    const std::string& Text() const noexcept { return text_; }
    // Sets the text (cut to the limit); raises OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Sets the text and ends editing: OnEndEdit with the final text, focus released.
    void Submit(std::string text);
    std::size_t CharacterLimit() const noexcept { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);
    bool IsFocused() const;

    TextLabel* TextComponent() const noexcept { return textComponent_.Get(); }
    void SetTextComponent(TextLabel* label);
    TextLabel* Placeholder() const noexcept { return placeholder_.Get(); }
    void SetPlaceholder(TextLabel* label);

    UIEvent<const std::string&>& OnValueChanged() noexcept { return onValueChanged_; }
    UIEvent<const std::string&>& OnEndEdit() noexcept { return onEndEdit_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnCloned(const CloneMap& map) override;

private:
    std::string Limit(std::string text) const;
    void Show();

    std::string text_;
    std::size_t characterLimit_ = 0;
    ObjectPtr<TextLabel> textComponent_;
    ObjectPtr<TextLabel> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

} // namespace Corvella::Engine::UI
