#include "ui/widgets/ILabelExtensions.h"

#include "platform/ui/TextLabel.h"

#include <utility>

namespace Corvella::Widgets {
namespace {

class PlainLabelExtensions final : public ILabelExtensions {
public:
    void SetLocalizedText(Engine::UI::TextLabel& label, std::string text, bool forceRtl) override {
        // The emptiness test has to come before the text is moved away on the next line.
        label.SetIsRightToLeftText(forceRtl && !text.empty());
        label.SetText(std::move(text));
    }
    void SetLocalizedTextId(Engine::UI::TextLabel& label, const std::string& key, const std::string& defaultValue,
                            bool forceRtl) override {
        (void)key;
        SetLocalizedText(label, defaultValue, forceRtl);
    }
};

std::shared_ptr<ILabelExtensions>& Installed() {
    static std::shared_ptr<ILabelExtensions> installed = std::make_shared<PlainLabelExtensions>();
    return installed;
}

} // namespace

void LabelExtensions::SetLocalizedText(Engine::UI::TextLabel& label, std::string text, bool forceRtl) {
    // The local shared_ptr keeps the implementation alive for this call even if Install replaces
    // it meanwhile.
    auto extensions = Installed();
    extensions->SetLocalizedText(label, std::move(text), forceRtl);
}

void LabelExtensions::SetLocalizedTextId(Engine::UI::TextLabel& label, const std::string& key,
                                         const std::string& defaultValue, bool forceRtl) {
    auto extensions = Installed();
    extensions->SetLocalizedTextId(label, key, defaultValue, forceRtl);
}

std::shared_ptr<ILabelExtensions> LabelExtensions::Install(std::shared_ptr<ILabelExtensions> extensions) {
    if (!extensions) {
        extensions = std::make_shared<PlainLabelExtensions>();
    }
    return std::exchange(Installed(), std::move(extensions));
}

} // namespace Corvella::Widgets
