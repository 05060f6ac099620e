/*
 * Guards calls on scene objects: each setter tests for null first and then IsAlive, and returns
 * silently when either fails. Overloads pass the work on to one another, so the right-to-left test
 * is made in one place.
 */
#include "ui/widgets/UISafeTool.h"

#include "backend/localization/LabelExtensions.h"
#include "framework/globalization/Unicode.h"

namespace Corvella::Widgets {

void UISafeTool::SetSceneItemActive(Engine::GameObject* go, bool state) {
    if (go != nullptr && go->IsAlive() && go->ActiveSelf() != state) {
        go->SetActive(state);
    }
}

// The component is tested before its object is asked for; the other overload then tests the object
// and skips an unchanged state.
void UISafeTool::SetSceneItemActive(Engine::Component* component, bool state) {
    if (component != nullptr && component->IsAlive()) {
        SetSceneItemActive(component->GetGameObject(), state);
    }
}

void UISafeTool::SetText(Engine::UI::TextLabel* label, std::string value) {
    if (label != nullptr && label->IsAlive()) {
        label->SetText(std::move(value));
    }
}

void UISafeTool::SetLocalizedText(Engine::UI::TextLabel* label, std::string value) {
    SetLocalizedText(label, std::move(value), false);
}

void UISafeTool::SetLocalizedText(Engine::UI::TextLabel* label, std::string value, bool checkForRtl) {
    if (label == nullptr || !label->IsAlive()) {
        return;
    }
    // The test must come before the next line, which moves `value` away.
    const bool rtl = checkForRtl && IsRightToLeftText(value);
    Localization::LabelExtensions::SetLocalizedText(*label, std::move(value), rtl);
}

// Here the text is a key. The header's const char* form forwards to this one; without it a literal
// default would convert to bool and select the overload above.
void UISafeTool::SetLocalizedText(Engine::UI::TextLabel* label, const std::string& key,
                                  const std::string& defaultValue) {
    if (label != nullptr && label->IsAlive()) {
        Localization::LabelExtensions::SetLocalizedTextId(*label, key, defaultValue, false);
    }
}

void UISafeTool::SetImageSprite(Engine::UI::Image* image, std::string sprite) {
    if (image != nullptr && image->IsAlive()) {
        image->SetSprite(std::move(sprite));
    }
}

void UISafeTool::AddListenerToButton(Engine::UI::Button* button, std::function<void()> listener) {
    if (button != nullptr && button->IsAlive()) {
        button->OnClick().AddListener(std::move(listener));
    }
}

void UISafeTool::RemoveAllListenersFromButton(Engine::UI::Button* button) {
    if (button != nullptr && button->IsAlive()) {
        button->OnClick().RemoveAllListeners();
    }
}

void UISafeTool::PlayAnimatorClip(Engine::AnimatorComponent* animator, const std::string& clip) {
    if (animator != nullptr && animator->IsAlive()) {
        animator->GetAnimator().Play(clip);
    }
}

// Empty and ill-formed UTF-8 text give false instead of an error, so such text can still be shown.
bool UISafeTool::IsRightToLeftText(std::string_view text) {
    std::u32string codePoints;
    if (text.empty() || !Globalization::Unicode::TryToCodePoints(text, codePoints)) {
        return false;
    }
    auto all = [&](char32_t first, char32_t last) {
        for (char32_t c : codePoints) {
            if (!Globalization::Unicode::IsWhiteSpace(c) && (c < first || c > last)) {
                return false;
            }
        }
        return true;
    };
    // The blocks are tested one after the other, so a text mixing Hebrew and Arabic letters gives
    // false, as does one with a Latin letter or an ASCII digit.
    return all(0x0600, 0x06FF) || all(0x0590, 0x05FF);
}

} // namespace Corvella::Widgets
