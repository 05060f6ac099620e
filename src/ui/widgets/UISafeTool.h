#pragma once

// Setters that skip a missing scene reference instead of failing, for views whose editor references may be
// empty; and the one place where a plain text (a player's name, as a rule) is tested for being
// right-to-left before it is shown.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <string>
#include <string_view>

namespace Corvella::Widgets {

struct UISafeTool {
    // Sets the object's own active flag, only when it differs (so no activation callbacks run again).
    static void SetSceneItemActive(Engine::GameObject* go, bool state);
    static void SetSceneItemActive(Engine::Component* component, bool state);
    static void SetText(Engine::UI::TextLabel* label, std::string value);
    static void SetLocalizedText(Engine::UI::TextLabel* label, std::string value);
    // With `checkForRtl`, right-to-left handling is forced when IsRightToLeftText(value).
    static void SetLocalizedText(Engine::UI::TextLabel* label, std::string value, bool checkForRtl);
    // The localized text of `key` (or `defaultValue`), without forcing right-to-left.
    static void SetLocalizedText(Engine::UI::TextLabel* label, const std::string& key, const std::string& defaultValue);
    static void SetLocalizedText(Engine::UI::TextLabel* label, const std::string& key, const char* defaultValue) {
        SetLocalizedText(label, key, std::string(defaultValue));
    }
    static void SetImageSprite(Engine::UI::Image* image, std::string sprite);
    static void AddListenerToButton(Engine::UI::Button* button, std::function<void()> listener);
    static void RemoveAllListenersFromButton(Engine::UI::Button* button);
    static void PlayAnimatorClip(Engine::AnimatorComponent* animator, const std::string& clip);

    // True when the whole text is one or more characters that are all white space or Arabic-block letters
    // (U+0600..U+06FF), or all white space or Hebrew-block letters (U+0590..U+05FF).
    static bool IsRightToLeftText(std::string_view text);
};

} // namespace Corvella::Widgets
