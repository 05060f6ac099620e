/*
 * Does for a list of graphics what LocalizedText does for one label, with a single provider
 * binding for the whole group. Awake stores each label's text as its default, Start chooses the
 * shared provider if none was set, and each change runs UpdateText over the entries in list order.
 * The order matters, because a pass can end early.
 */
#include "backend/localization/LocalizedTextGroup.h"

#include "backend/localization/LabelExtensions.h"
#include "backend/localization/LocalizationManager.h"
#include "backend/localization/LocalizationProvider.h"
#include "backend/localization/LocalizedTextNames.h"
#include "platform/engine/Debug.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Localization {

std::optional<std::string> LocalizedTextGroup::TextData::Text() const {
    // An entry may hold any graphic. The cast gives null for a non-label as well as for an empty
    // pointer, so both read as no text.
    if (const auto* label = dynamic_cast<const Engine::UI::TextLabel*>(textGraphics_.Get())) {
        return label->Text();
    }
    return std::nullopt;
}

void LocalizedTextGroup::TextData::SetText(std::optional<std::string> value) {
    if (auto* label = dynamic_cast<Engine::UI::TextLabel*>(textGraphics_.Get())) {
        LabelExtensions::SetLocalizedText(*label, value.value_or(std::string()), false);
    }
}

Engine::Transform* LocalizedTextGroup::TextData::Transform() const {
    const Engine::UI::Graphic* graphic = textGraphics_.Get();
    return graphic ? graphic->GetTransform() : nullptr;
}

// The copy constructor copies only shared pointers, so until this runs both groups share their
// entries. Fresh entries pointing at the remapped graphics keep the copy from writing to the
// original's labels. Null entries stay null.
void LocalizedTextGroup::OnCloned(const Engine::CloneMap& map) {
    for (auto& entry : textData_) {
        if (entry) {
            auto copy = std::make_shared<TextData>(entry->TextId(), map.Remap(entry->TextGraphics()));
            copy->SetDefaultText(entry->DefaultText());
            entry = std::move(copy);
        }
    }
}

void LocalizedTextGroup::Awake() {
    for (const auto& entry : textData_) {
        if (entry) {
            // An entry without a readable label gets an empty default, replacing one set earlier.
            entry->SetDefaultText(entry->Text().value_or(std::string()));
        }
    }
}

void LocalizedTextGroup::Start() {
    // A provider set before Start is kept and has already been shown.
    if (!binding_.Provider()) {
        Follow(Localization::LocalizationProvider::Shared());
        UpdateText();
    }
}

void LocalizedTextGroup::OnDestroy() {
    binding_.Unbind();
}

void LocalizedTextGroup::SetLocalizationProvider(std::shared_ptr<ILocalizationProvider> provider) {
    if (provider == binding_.Provider()) {
        return;
    }
    Follow(std::move(provider));
    UpdateText();
}

void LocalizedTextGroup::Follow(std::shared_ptr<ILocalizationProvider> provider) {
    // The checked object pointer makes a late callback do nothing once the group is gone.
    const Engine::ObjectPtr<LocalizedTextGroup> self(this);
    binding_.Bind(std::move(provider), [self] {
        if (LocalizedTextGroup* group = self.Get()) {
            group->UpdateText();
        }
    });
}

void LocalizedTextGroup::UpdateText() {
    if (textData_.empty() || !binding_.Provider()) {
        return;
    }
    // Null for a provider that is not a manager, which then counts as ready.
    const auto* manager = dynamic_cast<const LocalizationManager*>(binding_.Provider().get());
    for (const auto& entry : textData_) {
        if (!entry) {
            continue;
        }
        if (entry->TextId().empty()) {
            if (const Engine::UI::Graphic* graphic = entry->TextGraphics()) {
                Engine::Debug::LogWarning(
                    "[Localization] Missing key for " + LocalizedTextNames::PathOf(graphic->GetGameObject()), this);
            }
            // Ends the whole pass: with entries A, one without key, and C, A is updated and C
            // keeps its current text. The warning needs a graphic to name, but the stop does not.
            return;
        }
        std::string value;
        if (binding_.Provider()->TryGetString(entry->TextId(), value)) {
            entry->SetText(std::move(value));
            continue;
        }
        entry->SetText(entry->DefaultText());
        if (manager != nullptr && !manager->IsInitialized()) {
            // The default of this entry is already shown, while later entries wait for the pass
            // that follows the manager's change.
            return;
        }
        Engine::Debug::LogWarning(LocalizedTextNames::MissingValue(entry->TextId(), GetGameObject()), this);
    }
}

} // namespace Corvella::Localization
