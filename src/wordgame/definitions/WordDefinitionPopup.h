#pragma once

// The definitions popup ("word_definition", 42): pages through [word, definition] entries, one at a time,
// with previous and next buttons and horizontal swipes (left: next, right: previous). Three fixed dots and a
// moving marker tell the first, a middle and the last page: the marker sits on the left dot on the first
// page, on the middle dot in between and on the right dot on the last. One entry shows no dots, no marker
// and no paging buttons; two entries show two dots, shifted right by 50. A page turn fades the marker out
// and back in at its new dot over 0.33 s, plays the animator state "next" or "prev" and shows the new entry
// after 0.2 s; a page still turning counts as reached, so quick presses stop at the first and the last entry.
// Hiding plays "out". Showing at least one entry sends WordDefinitionShowedMessage.
//
// Layout component "WordDefinitionPopup" (besides the shared popup members): paths _headerText,
// _definitionText (labels), _nextButton, _prevButton (buttons), _swipeDetector (HorizontalSwipeDetector),
// _scrollDot (the marker, with an image), _dot_0, _dot_1, _dot_2 (rectangles under one container). The
// popup's own AnimatorComponent, when it has one, plays the page and hide states. The shipped template is
// resources/layouts/word_definition_popup.json.

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/framework/GenericPopup.h"
#include "wordgame/screen/HorizontalSwipeDetector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class WordDefinitionPopupInData : public Popups::PopupData {
public:
    // Each entry is [word, definition].
    using DefinitionList = std::vector<std::vector<std::string>>;

    WordDefinitionPopupInData() = default;
    explicit WordDefinitionPopupInData(DefinitionList definitions) : definitions_(std::move(definitions)) {}
    const DefinitionList& Definitions() const noexcept { return definitions_; }

private:
    DefinitionList definitions_;
};

class WordDefinitionPopup : public Popups::GenericPopup<WordDefinitionPopupInData, Popups::DummyPopupData> {
public:
    static constexpr float DotFadeSeconds = 0.33f;
    static constexpr float PageDelaySeconds = 0.2f;
    static constexpr float TwoEntriesShift = 50;
    static constexpr const char* NextState = "next";
    static constexpr const char* PrevState = "prev";
    static constexpr const char* OutState = "out";

    // Which dot the marker sits on: exactly one flag is 1.
    struct DotsSwap {
        std::int32_t x = 1; // _dot_0
        std::int32_t y = 0; // _dot_1
        std::int32_t z = 0; // _dot_2
    };

    WordDefinitionPopup() = default;
    WordDefinitionPopup(const WordDefinitionPopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _headerText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _definitionText;
    Engine::ObjectPtr<Engine::UI::Button> _nextButton;
    Engine::ObjectPtr<Engine::UI::Button> _prevButton;
    Engine::ObjectPtr<Presentation::HorizontalSwipeDetector> _swipeDetector;
    Engine::ObjectPtr<Engine::UI::RectTransform> _scrollDot;
    Engine::ObjectPtr<Engine::UI::RectTransform> _dot_0;
    Engine::ObjectPtr<Engine::UI::RectTransform> _dot_1;
    Engine::ObjectPtr<Engine::UI::RectTransform> _dot_2;

    // Where WordDefinitionShowedMessage goes (the application's default messenger when none is set).
    void SetMessenger(std::shared_ptr<IMessenger> messenger) { messenger_ = std::move(messenger); }

    void Next();
    void Prev();
    void SetDefinitionByIndex(std::int32_t index);

    std::int32_t CurrentIndex() const noexcept { return currentIndex_; }
    const DotsSwap& Dots() const noexcept { return dotsSwap_; }
    std::int32_t ScrollCompensation() const noexcept { return scrollCompensation_; }
    const WordDefinitionPopupInData::DefinitionList& Definitions() const noexcept { return definitions_; }

    // The popup as the layout component "WordDefinitionPopup", and the swipe detector as
    // "HorizontalSwipeDetector"; `messenger` is handed to every popup built (may be none).
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IMessenger> messenger);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<WordDefinitionPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void SetupDots();
    void DotsScroll();
    void FadeMarker(float alpha);
    void Page(bool next);
    void ShowPagingButtons(std::int32_t index);
    void PlayState(const char* state);

    std::shared_ptr<IMessenger> messenger_;
    Engine::ObjectPtr<Engine::UI::Image> scrollDotImage_;
    Engine::ObjectPtr<Engine::Transform> dotsContainer_;
    Engine::ObjectPtr<Engine::AnimatorComponent> mainAnimator_;
    DotsSwap dotsSwap_;
    WordDefinitionPopupInData::DefinitionList definitions_;
    std::int32_t currentIndex_ = 0;
    // The entry the last page turn goes to (the current one once it is shown).
    std::int32_t targetIndex_ = 0;
    std::int32_t scrollCompensation_ = 0;
    EventSubscription swipedLeft_;
    EventSubscription swipedRight_;
};

} // namespace Corvella::Tillora
