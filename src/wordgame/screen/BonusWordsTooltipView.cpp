/*
 * Two delayed calls carry the tooltip through its life: Show schedules Hide, and Hide schedules
 * Close for the end of the out clip. IsShown reads the group's active flag, so the tooltip still
 * counts as shown while the out clip plays, until Close ends that state. Without a group IsShown
 * is false and Hide does nothing.
 */
#include "wordgame/screen/BonusWordsTooltipView.h"

#include "platform/engine/GameObject.h"
#include "ui/widgets/UISafeTool.h"

#include <string>

namespace Corvella::Tillora::Presentation {

void BonusWordsTooltipView::OnCloned(const Engine::CloneMap& map) {
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
    _mainGroup.Reset(map.Remap(_mainGroup.Get()));
    _mainText.Reset(map.Remap(_mainText.Get()));
}

// Starts hidden, whatever state the group was set up in.
void BonusWordsTooltipView::Awake() {
    Close();
}

bool BonusWordsTooltipView::IsShown() const {
    return _mainGroup && _mainGroup->GetGameObject()->ActiveSelf();
}

void BonusWordsTooltipView::Show(std::int32_t letterCount) {
    if (_mainText) {
        _mainText->SetText(std::to_string(letterCount));
    }
    // Both pending calls go first: a Close left from an earlier Hide would otherwise blank the
    // tooltip in the middle of this showing.
    StopCoroutine(closeLater_);
    StopCoroutine(hideLater_);
    if (_mainGroup) {
        _mainGroup->SetAlpha(1);
        _mainGroup->GetGameObject()->SetActive(true);
    }
    Widgets::UISafeTool::PlayAnimatorClip(_mainAnimator.Get(), InClip);
    Engine::ObjectPtr<BonusWordsTooltipView> self(this);
    hideLater_ = ComponentUtility::DelayedCall(*this, ShowSeconds, [self] {
        if (BonusWordsTooltipView* view = self.Get()) {
            view->Hide();
        }
    });
}

void BonusWordsTooltipView::Hide() {
    if (!IsShown()) {
        return;
    }
    StopCoroutine(hideLater_);
    Widgets::UISafeTool::PlayAnimatorClip(_mainAnimator.Get(), OutClip);
    // Stays 0 without an animator or when it is not in the out state; Close then runs at once
    // instead of waiting for a clip.
    float outSeconds = 0;
    if (_mainAnimator && _mainAnimator->GetAnimator().IsInState(OutClip)) {
        outSeconds = _mainAnimator->GetAnimator().CurrentClipLength();
    }
    if (outSeconds <= 0) {
        Close();
        return;
    }
    Engine::ObjectPtr<BonusWordsTooltipView> self(this);
    closeLater_ = ComponentUtility::DelayedCall(*this, outSeconds, [self] {
        if (BonusWordsTooltipView* view = self.Get()) {
            view->Close();
        }
    });
}

void BonusWordsTooltipView::Close() {
    if (_mainGroup) {
        _mainGroup->SetAlpha(0);
        _mainGroup->GetGameObject()->SetActive(false);
    }
}

void BonusWordsTooltipView::DebugTest() {
    Engine::ObjectPtr<BonusWordsTooltipView> self(this);
    ComponentUtility::DelayedCall(*this, 1.0f, [self] {
        if (BonusWordsTooltipView* view = self.Get()) {
            view->Show(3);
        }
    });
}

} // namespace Corvella::Tillora::Presentation
