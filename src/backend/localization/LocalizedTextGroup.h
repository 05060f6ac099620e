#pragma once

// A scene component that binds several labels on one object to localization keys, like LocalizedText. Its
// pass stops at an entry without key (with a warning naming the label), and before the manager that provides
// the texts is initialized it stops at the first key without text (no warning).

#include "backend/localization/ILocalizationProvider.h"
#include "backend/localization/LocalizationBinding.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Localization {

class LocalizedTextGroup : public Engine::Behaviour {
public:
    class TextData {
    public:
        TextData(std::string textId, Engine::UI::Graphic* textGraphics)
            : textId_(std::move(textId)), textGraphics_(textGraphics) {}

        const std::string& DefaultText() const noexcept { return defaultText_; }
        void SetDefaultText(std::string text) { defaultText_ = std::move(text); }
        const std::string& TextId() const noexcept { return textId_; }
        Engine::UI::Graphic* TextGraphics() const noexcept { return textGraphics_.Get(); }
        // The label's text; none for another graphic (or none at all).
        std::optional<std::string> Text() const;
        // To a label through LabelExtensions (none is the empty text); other graphics are left alone.
        void SetText(std::optional<std::string> value);
        Engine::Transform* Transform() const;

    private:
        std::string defaultText_;
        std::string textId_;
        Engine::ObjectPtr<Engine::UI::Graphic> textGraphics_;
    };

    LocalizedTextGroup() = default;
    LocalizedTextGroup(const LocalizedTextGroup& other) : Engine::Behaviour(other), textData_(other.textData_) {}

    // Entries may be absent (null).
    std::vector<std::shared_ptr<TextData>>& LocalizationData() noexcept { return textData_; }
    const std::shared_ptr<ILocalizationProvider>& LocalizationProvider() const noexcept { return binding_.Provider(); }
    void SetLocalizationProvider(std::shared_ptr<ILocalizationProvider> provider);

    void UpdateText();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A copy's entries name the copies of their labels.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Follow(std::shared_ptr<ILocalizationProvider> provider);

    std::vector<std::shared_ptr<TextData>> textData_;
    LocalizationBinding binding_;
};

} // namespace Corvella::Localization
