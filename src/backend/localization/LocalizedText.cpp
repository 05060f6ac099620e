/*
 * Connects one label to one key. Awake finds the label and remembers its text, Start picks the
 * shared provider if none was set, and the binding then calls UpdateText on later changes. Each
 * update writes either the provider's text or the default text through SetText.
 */
#include "backend/localization/LocalizedText.h"

#include "backend/localization/LabelExtensions.h"
#include "backend/localization/LocalizationManager.h"
#include "backend/localization/LocalizationProvider.h"
#include "backend/localization/LocalizedTextNames.h"
#include "platform/engine/Debug.h"

namespace Corvella::Localization {

// The label pointer and the binding are left out: a copy must find its own label in Awake and
// follow a provider itself.
LocalizedText::LocalizedText(const LocalizedText& other)
    : Engine::Behaviour(other), textId_(other.textId_), defaultText_(other.defaultText_) {}

void LocalizedText::Awake() {
    if (auto* label = GetComponent<Engine::UI::TextLabel>()) {
        label_.Reset(label);
        // Replaces a default text set earlier, but only when a label is found.
        defaultText_ = label->Text();
    }
}

void LocalizedText::Start() {
    // A provider set before Start has already been followed and shown, so it is kept.
    if (!binding_.Provider()) {
        Follow(Localization::LocalizationProvider::Shared());
        UpdateText();
    }
}

void LocalizedText::OnDestroy() {
    binding_.Unbind();
}

void LocalizedText::SetLocalizationProvider(std::shared_ptr<ILocalizationProvider> provider) {
    if (provider == binding_.Provider()) {
        return;
    }
    Follow(std::move(provider));
    UpdateText();
}

void LocalizedText::Follow(std::shared_ptr<ILocalizationProvider> provider) {
    // The callback can outlast the component, so it goes through an object pointer and checks it
    // instead of capturing this.
    const Engine::ObjectPtr<LocalizedText> self(this);
    binding_.Bind(std::move(provider), [self] {
        if (LocalizedText* text = self.Get()) {
            text->UpdateText();
        }
    });
}

std::optional<std::string> LocalizedText::Text() const {
    if (const Engine::UI::TextLabel* label = label_.Get()) {
        return label->Text();
    }
    return std::nullopt;
}

void LocalizedText::SetText(std::optional<std::string> value) {
    if (Engine::UI::TextLabel* label = label_.Get()) {
        LabelExtensions::SetLocalizedText(*label, value.value_or(std::string()), false);
    }
}

void LocalizedText::UpdateText() {
    // Without a provider the label keeps what it shows, and no warning is logged.
    if (!binding_.Provider()) {
        return;
    }
    if (textId_.empty()) {
        Engine::Debug::LogWarning("[Localization] Missing key for " + LocalizedTextNames::PathOf(GetGameObject()),
                                  this);
        return;
    }
    std::string value;
    if (binding_.Provider()->TryGetString(textId_, value)) {
        SetText(std::move(value));
        return;
    }
    SetText(defaultText_);
    // Before initialization a missing text is expected, so only the default is shown. A provider
    // of another type counts as ready.
    const auto* manager = dynamic_cast<const LocalizationManager*>(binding_.Provider().get());
    if (manager == nullptr || manager->IsInitialized()) {
        Engine::Debug::LogWarning(LocalizedTextNames::MissingValue(textId_, GetGameObject()), this);
    }
}

} // namespace Corvella::Localization
