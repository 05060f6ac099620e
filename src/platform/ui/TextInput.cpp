/*
 * Holds an edited text and keeps its label and placeholder in step with it. Text is cut to the
 * character limit before it is stored, then shown, and only then announced to listeners. Focus is
 * not stored here: the field is focused while the event system's selected object is its own.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/UISystem.h"

namespace Corvella::Engine::UI {

std::string TextInput::Limit(std::string text) const {
    if (characterLimit_ == 0) {
        return text;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes are not counted, so the cut falls between code points: with a
        // limit of 2, "aéb" keeps its first three bytes, "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == characterLimit_) {
                text.resize(i);
                break;
            }
            ++count;
        }
    }
    return text;
}

void TextInput::SetText(std::string text) {
    text = Limit(std::move(text));
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Show();
    onValueChanged_.Invoke(text_);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    text_ = Limit(std::move(text));
    Show();
}

void TextInput::Submit(std::string text) {
    SetText(std::move(text));
    // Focus is given up before the end-edit event, and only if this field holds it, so another
    // object's selection stays.
    if (UISystem* ui = UISystem::Current(); ui && ui->Events().Selected() == GetGameObject()) {
        ui->Events().SetSelected(nullptr);
    }
    onEndEdit_.Invoke(text_);
}

void TextInput::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    // Cuts the present text to the new limit; listeners are told only if that shortened it.
    SetText(text_);
}

bool TextInput::IsFocused() const {
    UISystem* ui = UISystem::Current();
    return ui && ui->Events().Selected() == GetGameObject();
}

void TextInput::SetTextComponent(TextLabel* label) {
    textComponent_.Reset(label);
    Show();
}

void TextInput::SetPlaceholder(TextLabel* label) {
    placeholder_.Reset(label);
    Show();
}

void TextInput::Show() {
    if (TextLabel* label = textComponent_.Get()) {
        label->SetText(text_);
    }
    if (TextLabel* placeholder = placeholder_.Get()) {
        // The placeholder is enabled only while the text is empty.
        placeholder->SetEnabled(text_.empty());
    }
}

void TextInput::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    if (UISystem* ui = UISystem::Current()) {
        ui->Events().SetSelected(GetGameObject());
    }
}

void TextInput::OnCloned(const CloneMap& map) {
    textComponent_.Reset(map.Remap(textComponent_.Get()));
    placeholder_.Reset(map.Remap(placeholder_.Get()));
}

} // namespace Corvella::Engine::UI
