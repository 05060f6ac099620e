#pragma once

// How a label is given a localized text: with right-to-left handling (conversion of the text and the label's
// direction and alignment) when the current localization's culture is right-to-left or when forced, and the
// lookup of a localization key. The localization subsystem implements it; `LabelExtensions` reaches the
// installed implementation.

#include <memory>
#include <string>

namespace Corvella::Engine::UI {
class TextLabel;
}

namespace Corvella::Widgets {

class ILabelExtensions {
public:
    virtual ~ILabelExtensions() = default;
    virtual void SetLocalizedText(Engine::UI::TextLabel& label, std::string text, bool forceRtl) = 0;
    // The key's text in the current localization (`defaultValue` when it has none), set as above.
    virtual void SetLocalizedTextId(Engine::UI::TextLabel& label, const std::string& key,
                                    const std::string& defaultValue, bool forceRtl) = 0;
};

// The localized-text setters over the installed ILabelExtensions. Until the localization installs one, a
// plain stand-in sets the text as given (a key gives its default value) and sets the label's right-to-left
// flag only when forced for a non-empty text.
struct LabelExtensions {
    static void SetLocalizedText(Engine::UI::TextLabel& label, std::string text, bool forceRtl);
    static void SetLocalizedTextId(Engine::UI::TextLabel& label, const std::string& key,
                                   const std::string& defaultValue, bool forceRtl);
    // Installs the implementation (null restores the stand-in) and returns the previous one.
    static std::shared_ptr<ILabelExtensions> Install(std::shared_ptr<ILabelExtensions> extensions);
};

} // namespace Corvella::Widgets
