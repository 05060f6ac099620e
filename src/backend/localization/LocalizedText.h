#pragma once

// A scene component that binds the rich-text label on its object to a localization key: it shows the key's
// text from its provider (the shared one unless set before it starts) and again after every change of the
// provider's language. A key without text shows the default text (the label's text from the scene) and logs a
// warning beginning "[Localization]", except while the provider is a manager that is not initialized yet.

#include "backend/localization/ILocalizationProvider.h"
#include "backend/localization/LocalizationBinding.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Localization {

class LocalizedText : public Engine::Behaviour {
public:
    LocalizedText() = default;
    // Copies the key and the default text.
    LocalizedText(const LocalizedText& other);

    const std::string& TextId() const noexcept { return textId_; }
    void SetTextId(std::string key) { textId_ = std::move(key); }
    const std::string& DefaultText() const noexcept { return defaultText_; }
    void SetDefaultText(std::string text) { defaultText_ = std::move(text); }

    const std::shared_ptr<ILocalizationProvider>& LocalizationProvider() const noexcept { return binding_.Provider(); }
    // Another provider: follows its changes from now on and shows its text at once.
    void SetLocalizationProvider(std::shared_ptr<ILocalizationProvider> provider);

    // The label's text, or none without a label.
    std::optional<std::string> Text() const;
    // Written to the label through LabelExtensions; none is the empty text.
    void SetText(std::optional<std::string> value);
    Engine::UI::TextLabel* TextGraphics() const noexcept { return label_.Get(); }

    void UpdateText();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Follow(std::shared_ptr<ILocalizationProvider> provider);

    std::string textId_;
    std::string defaultText_;
    Engine::ObjectPtr<Engine::UI::TextLabel> label_;
    LocalizationBinding binding_;
};

} // namespace Corvella::Localization
