/*
 * Shows word definitions one page at a time and keeps the labels, paging buttons, dots and marker
 * in step with the entry shown. Awake wires the buttons and swipes to Next and Prev, and OnShowing
 * copies the entries, sets up the dots and shows entry 0. A page turn runs in two stages: Page
 * moves the marker, plays the animation and advances targetIndex_ at once, then a delayed call
 * changes the text and currentIndex_ through SetDefinitionByIndex. The range checks use
 * targetIndex_, because currentIndex_ lags behind while a page is turning.
 */
#include "wordgame/definitions/WordDefinitionPopup.h"

#include "framework/app/Messenger.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "player/tools/ProductMessages.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/UISafeTool.h"

namespace Corvella::Tillora {

namespace {

using Engine::ObjectPtr;
using Widgets::UISafeTool;

// Switches the whole game object of the component, not just the component. Null is ignored, so a
// layout without one of the optional parts still works.
void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(active);
    }
}

// A RectTransform is moved by its anchored position, any other transform by its local position; y
// (and z) stay as they are. The cast of a null pointer gives null, so null falls through both
// branches.
void SetX(Engine::Transform* transform, float x) {
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(transform)) {
        Engine::Vector2 position = rect->AnchoredPosition();
        position.x = x;
        rect->SetAnchoredPosition(position);
    } else if (transform != nullptr) {
        Engine::Vector3 position = transform->LocalPosition();
        position.x = x;
        transform->SetLocalPosition(position);
    }
}

// The page and hide states a template's animator lacks, so that each state name always plays.
void AddMissingStates(Engine::Animator& animator) {
    for (const char* state :
         {WordDefinitionPopup::NextState, WordDefinitionPopup::PrevState, WordDefinitionPopup::OutState}) {
        // A state the template already has keeps its own clip. An added one is built with
        // PageDelaySeconds, the same 0.2 s after which Page shows the new entry.
        if (!animator.HasState(state)) {
            animator.AddState(Engine::AnimationClip{state, 30, WordDefinitionPopup::PageDelaySeconds, false});
        }
    }
}

} // namespace

// Copies the layout references and the messenger. Subscriptions, entries, page indices and the
// pointers found in Awake start fresh, since they belong to one running popup. The copied
// references still point at the source's objects until OnCloned remaps them.
WordDefinitionPopup::WordDefinitionPopup(const WordDefinitionPopup& other)
    : GenericPopup(other), _headerText(other._headerText), _definitionText(other._definitionText),
      _nextButton(other._nextButton), _prevButton(other._prevButton), _swipeDetector(other._swipeDetector),
      _scrollDot(other._scrollDot), _dot_0(other._dot_0), _dot_1(other._dot_1), _dot_2(other._dot_2),
      messenger_(other.messenger_) {}

// Each layout reference has to be remapped here, otherwise the copy would change the labels and
// buttons of the popup it was cloned from. A reference added to the class needs a line here and
// one in the copy constructor.
void WordDefinitionPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _headerText.Reset(map.Remap(_headerText.Get()));
    _definitionText.Reset(map.Remap(_definitionText.Get()));
    _nextButton.Reset(map.Remap(_nextButton.Get()));
    _prevButton.Reset(map.Remap(_prevButton.Get()));
    _swipeDetector.Reset(map.Remap(_swipeDetector.Get()));
    _scrollDot.Reset(map.Remap(_scrollDot.Get()));
    _dot_0.Reset(map.Remap(_dot_0.Get()));
    _dot_1.Reset(map.Remap(_dot_1.Get()));
    _dot_2.Reset(map.Remap(_dot_2.Get()));
}

void WordDefinitionPopup::Awake() {
    GenericPopup::Awake();
    mainAnimator_.Reset(GetComponent<Engine::AnimatorComponent>());
    if (Engine::AnimatorComponent* animator = mainAnimator_.Get()) {
        AddMissingStates(animator->GetAnimator());
    }
    // The container is taken to be the parent of _dot_0, so moving or hiding it acts on the dots
    // as a group.
    dotsContainer_.Reset(_dot_0 ? _dot_0->Parent() : nullptr);
    scrollDotImage_.Reset(_scrollDot ? _scrollDot->GetGameObject()->GetComponent<Engine::UI::Image>() : nullptr);
    // The callbacks hold an ObjectPtr instead of a raw this and test it on each call, so a click
    // or swipe that arrives after the popup is gone does nothing.
    ObjectPtr<WordDefinitionPopup> self(this);
    UISafeTool::AddListenerToButton(_nextButton.Get(), [self] {
        if (WordDefinitionPopup* popup = self.Get()) {
            popup->Next();
        }
    });
    UISafeTool::AddListenerToButton(_prevButton.Get(), [self] {
        if (WordDefinitionPopup* popup = self.Get()) {
            popup->Prev();
        }
    });
    if (Presentation::HorizontalSwipeDetector* swipes = _swipeDetector.Get()) {
        // The subscriptions are kept in members so that OnDestroy can end them.
        swipedLeft_ =
            swipes->SwipedLeft().Subscribe([self](Presentation::HorizontalSwipeDetector*,
                                                  const Presentation::HorizontalSwipeDetector::SwipeEventArgs&) {
                if (WordDefinitionPopup* popup = self.Get()) {
                    popup->Next();
                }
            });
        swipedRight_ =
            swipes->SwipedRight().Subscribe([self](Presentation::HorizontalSwipeDetector*,
                                                   const Presentation::HorizontalSwipeDetector::SwipeEventArgs&) {
                if (WordDefinitionPopup* popup = self.Get()) {
                    popup->Prev();
                }
            });
    }
}

// Undoes the wiring of Awake and stops a marker fade still running on the image. The tween manager
// is asked for only when the tweens are installed, as in FadeMarker and Page.
void WordDefinitionPopup::OnDestroy() {
    swipedLeft_.Dispose();
    swipedRight_.Dispose();
    UISafeTool::RemoveAllListenersFromButton(_nextButton.Get());
    UISafeTool::RemoveAllListenersFromButton(_prevButton.Get());
    if (Engine::UI::Image* image = scrollDotImage_.Get(); image != nullptr && Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().KillByTarget(image);
    }
    GenericPopup::OnDestroy();
}

void WordDefinitionPopup::OnShowing(std::shared_ptr<WordDefinitionPopupInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    // The entries are copied before anything else, because SetupDots and the paging check read
    // their count and inData is moved away at the end. Null data counts as an empty list.
    definitions_ = inData ? inData->Definitions() : WordDefinitionPopupInData::DefinitionList{};
    SetupDots();
    const bool paging = definitions_.size() > 1;
    // With an empty list SetDefinitionByIndex returns early, so these two calls are what hides the
    // buttons then. With entries, it sets both buttons again for page 0.
    SetActive(_prevButton.Get(), paging);
    SetActive(_nextButton.Get(), paging);
    if (!definitions_.empty()) {
        std::shared_ptr<IMessenger> messenger = messenger_ ? messenger_ : Messenger::Default();
        MessengerExtensions::Send(*messenger, WordDefinitionShowedMessage(definitions_));
    }
    SetDefinitionByIndex(0);
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
}

void WordDefinitionPopup::OnHiding() {
    // The hide state is started before the base class goes on with the hiding.
    PlayState(OutState);
    GenericPopup::OnHiding();
}

void WordDefinitionPopup::SetupDots() {
    // Everything is put back to the three-dot layout first, because an earlier showing with one or
    // two entries may have hidden or shifted parts.
    dotsSwap_ = DotsSwap{};
    scrollCompensation_ = 0;
    SetX(dotsContainer_.Get(), 0);
    SetActive(dotsContainer_.Get(), true);
    SetActive(_scrollDot.Get(), true);
    SetActive(_dot_0.Get(), true);
    SetActive(_dot_1.Get(), true);
    SetActive(_dot_2.Get(), true);
    if (definitions_.size() == 1) {
        SetActive(dotsContainer_.Get(), false);
        SetActive(_scrollDot.Get(), false);
    } else if (definitions_.size() == 2) {
        SetX(dotsContainer_.Get(), TwoEntriesShift);
        // The dots move with their container, but their own anchored x does not change. The marker
        // is placed from that x, so it has to add the same 50 itself.
        scrollCompensation_ = static_cast<std::int32_t>(TwoEntriesShift);
        SetActive(_dot_2.Get(), false);
    }
    DotsScroll();
}

// Puts the marker on the dot whose flag is set and fades it in. With two entries, a dot at x 20
// puts the marker at 20 + 50 = 70; with three, the compensation is 0 and the marker goes to 20.
void WordDefinitionPopup::DotsScroll() {
    Engine::UI::RectTransform* target = dotsSwap_.x == 1   ? _dot_0.Get()
                                        : dotsSwap_.z == 1 ? _dot_2.Get()
                                                           : _dot_1.Get();
    if (target != nullptr && _scrollDot) {
        SetX(_scrollDot.Get(), target->AnchoredPosition().x + static_cast<float>(scrollCompensation_));
    }
    FadeMarker(1);
}

void WordDefinitionPopup::FadeMarker(float alpha) {
    Engine::UI::Image* image = scrollDotImage_.Get();
    if (image == nullptr) {
        return;
    }
    // The colour part is always white, so a fade changes just the alpha of the image's tint.
    const Engine::Color end{1, 1, 1, alpha};
    if (!Engine::EngineTweens::IsInstalled()) {
        // Without the tween engine the end colour is set at once, so the marker still becomes
        // visible.
        image->SetColor(end);
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    // An earlier fade of the same image is stopped first, otherwise two tweens would write its
    // colour in turn.
    tweens.KillByTarget(image);
    ObjectPtr<Engine::UI::Image> weak(image);
    tweens
        .To<Engine::Color>([weak] { return weak ? weak->GetColor() : Engine::Color{}; },
                           [weak](const Engine::Color& value) {
                               if (weak) {
                                   weak->SetColor(value);
                               }
                           },
                           end, DotFadeSeconds)
        .SetTarget(image);
}

// Fills the labels and makes index both the current and the target page. An index out of range,
// which includes 0 on an empty list, changes nothing. Setting the target as well makes a page turn
// still waiting for another entry drop its update.
void WordDefinitionPopup::SetDefinitionByIndex(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= definitions_.size()) {
        return;
    }
    const std::vector<std::string>& entry = definitions_[static_cast<std::size_t>(index)];
    if (entry.size() >= 2) {
        if (_headerText) {
            _headerText->SetText(entry[0]);
        }
        if (_definitionText) {
            _definitionText->SetText(entry[1]);
        }
    }
    ShowPagingButtons(index);
    currentIndex_ = index;
    targetIndex_ = index;
}

// Hides the button that would lead past an end. With three entries, page 0 shows next, page 1 both
// and page 2 previous.
void WordDefinitionPopup::ShowPagingButtons(std::int32_t index) {
    const auto count = static_cast<std::int32_t>(definitions_.size());
    SetActive(_prevButton.Get(), index > 0 && count > 1);
    SetActive(_nextButton.Get(), index < count - 1 && count > 1);
}

void WordDefinitionPopup::Next() {
    // A page still turning counts as reached, so quick presses never run past the last entry.
    if (targetIndex_ + 1 < static_cast<std::int32_t>(definitions_.size())) {
        Page(true);
    }
}

// Checks the target like Next does, so quick presses stop at entry 0 even while the text still
// shows a later one.
void WordDefinitionPopup::Prev() {
    if (targetIndex_ > 0) {
        Page(false);
    }
}

void WordDefinitionPopup::Page(bool next) {
    // The marker fades out where it is and back in at its new dot.
    if (Engine::UI::Image* image = scrollDotImage_.Get()) {
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::EngineTweens::Manager().KillByTarget(image);
        }
        // Alpha is set to 0 before DotsScroll, so the marker jumps to its new dot unseen and the
        // fade to 1 starts from there.
        image->SetColor(Engine::Color{1, 1, 1, 0});
    }
    if (next) {
        dotsSwap_ = dotsSwap_.x == 1 ? DotsSwap{0, 1, 0} : DotsSwap{0, 0, 1};
    } else {
        dotsSwap_ = dotsSwap_.z == 1 ? DotsSwap{0, 1, 0} : DotsSwap{1, 0, 0};
    }
    // Has to follow the change of the flags, since it reads them to find the dot.
    DotsScroll();
    PlayState(next ? NextState : PrevState);
    ObjectPtr<WordDefinitionPopup> self(this);
    targetIndex_ += next ? 1 : -1;
    const std::int32_t target = targetIndex_;
    Popups::PopupEnvironment::CallAfter(PageDelaySeconds, [self, target] {
        // Two quick presses from entry 0 set the target to 1, then 2. The first delayed call
        // carries 1, finds 2 and does nothing; the second shows entry 2, so entry 1 never flashes
        // up in between.
        if (WordDefinitionPopup* popup = self.Get(); popup != nullptr && popup->targetIndex_ == target) {
            popup->SetDefinitionByIndex(target);
        }
    });
}

// Does nothing for a popup without an animator; the text and the marker change all the same.
void WordDefinitionPopup::PlayState(const char* state) {
    if (Engine::AnimatorComponent* animator = mainAnimator_.Get()) {
        animator->GetAnimator().Play(state);
    }
}

void WordDefinitionPopup::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IMessenger> messenger) {
    using Popups::PopupLayouts;
    // The builder keeps a share of the messenger and hands it to each popup it fills. The strings
    // are the keys looked up in the layout JSON, so they must match the names used in the
    // template.
    PopupLayouts::Register<WordDefinitionPopup>(
        loader, "WordDefinitionPopup",
        [messenger](WordDefinitionPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                    const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_headerText", later, popup._headerText);
            PopupLayouts::Reference(go, c, "_definitionText", later, popup._definitionText);
            PopupLayouts::Reference(go, c, "_nextButton", later, popup._nextButton);
            PopupLayouts::Reference(go, c, "_prevButton", later, popup._prevButton);
            PopupLayouts::Reference(go, c, "_swipeDetector", later, popup._swipeDetector);
            PopupLayouts::Reference(go, c, "_scrollDot", later, popup._scrollDot);
            PopupLayouts::Reference(go, c, "_dot_0", later, popup._dot_0);
            PopupLayouts::Reference(go, c, "_dot_1", later, popup._dot_1);
            PopupLayouts::Reference(go, c, "_dot_2", later, popup._dot_2);
            popup.SetMessenger(messenger);
        });
    // The detector takes no settings from the layout; its JSON is ignored.
    loader.RegisterComponent("HorizontalSwipeDetector",
                             [](Engine::GameObject& go, const nlohmann::json&, const PopupLayouts::Later&) {
                                 go.AddComponent<Presentation::HorizontalSwipeDetector>();
                             });
}

} // namespace Corvella::Tillora
