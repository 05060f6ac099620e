#pragma once

// The bases of two families of popups: those a story script opens (BaseNovelPopup, whose in-data carries
// the script's completion object) and the word-game template's top-down popups (BaseTopDownPopup, whose
// label shows how many shovels the player lacked for the task chosen last on the active farm).

#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/ui/TextLabel.h"

#include <string>
#include <type_traits>

namespace Corvella::Popups {

// The in-data of story-script popups: the object of the script to tell when the popup is done.
class NovelPopupInDada : public PopupData {
public:
    NovelPopupInDada() = default;
    explicit NovelPopupInDada(std::shared_ptr<ICompletionAware> completionAware)
        : CompletionAware(std::move(completionAware)) {}

    std::shared_ptr<ICompletionAware> CompletionAware;
};

template <typename T, typename K> class BaseNovelPopup : public GenericPopup<T, K> {
    static_assert(std::is_base_of_v<NovelPopupInDada, T>, "story-script popups take NovelPopupInDada in-data");

public:
    const std::shared_ptr<ICompletionAware>& CompletionAwareObject() const noexcept { return completionAwareObject_; }

protected:
    BaseNovelPopup() = default;
    BaseNovelPopup(const BaseNovelPopup& other) : GenericPopup<T, K>(other) {}

    // The script's completion object is kept here, not as the popup's own completion object.
    void OnShowing(std::shared_ptr<T> inData, std::shared_ptr<ICompletionAware> completionAware) override {
        (void)completionAware;
        GenericPopup<T, K>::OnShowing(inData, nullptr);
        if (inData) {
            completionAwareObject_ = inData->CompletionAware;
        }
    }

private:
    std::shared_ptr<ICompletionAware> completionAwareObject_;
};

template <typename TInData, typename TOutData> class BaseTopDownPopup : public GenericPopup<TInData, TOutData> {
public:
    Engine::ObjectPtr<Engine::UI::TextLabel> textToChange;

protected:
    BaseTopDownPopup() = default;
    BaseTopDownPopup(const BaseTopDownPopup& other)
        : GenericPopup<TInData, TOutData>(other), textToChange(other.textToChange) {}

    void OnCloned(const Engine::CloneMap& map) override {
        GenericPopup<TInData, TOutData>::OnCloned(map);
        textToChange.Reset(map.Remap(textToChange.Get()));
    }

    void OnEnable() override {
        GenericPopup<TInData, TOutData>::OnEnable();
        Engine::UI::TextLabel* label = textToChange.Get();
        const auto& controller = PopupEnvironment::Current().switchController;
        if (label == nullptr || !controller) {
            return;
        }
        if (const auto shovels = controller->ActiveFarmShovelsNeed(); shovels && *shovels >= 1) {
            label->SetText(std::to_string(*shovels));
        }
    }
};

} // namespace Corvella::Popups
