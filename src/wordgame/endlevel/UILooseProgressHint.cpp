/*
 * Shows or hides a badge with the number of collectables held by the current seasonal quest.
 * SetupUI does the work and reads the feature anew through a stored function on each call, so the
 * badge follows the quest's state at that time. Hints come into being in two ways: RegisterLayout
 * lets a layout loader build them, while SetupBadgeOf finds one in a popup or attaches one to
 * plain objects found by name. Both hand over the feature function, without which the badge stays
 * hidden.
 */
#include "wordgame/endlevel/UILooseProgressHint.h"

#include "ui/effects/EffectLayoutMembers.h"

#include <string>

namespace Corvella::Tillora::Presentation {

namespace {

// Depth-first search below the root, which is not tested itself. A child is compared before its
// own descendants, but a match deep under the first child wins over a direct second child. Null
// when nothing matches.
Engine::GameObject* FindNamed(Engine::GameObject& root, const std::string& name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::GameObject* child = root.GetChild(i);
        if (child == nullptr) {
            continue;
        }
        if (child->Name() == name) {
            return child;
        }
        if (Engine::GameObject* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Null both when the path leads nowhere and when the object there lacks the component, so callers
// can store the result without a check.
template <typename T> T* PartAt(Engine::GameObject& root, const char* path) {
    Engine::GameObject* part = root.FindChild(path);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

} // namespace

// The feature function is copied along and needs no remapping in OnCloned, since it is not a scene
// reference: a clone asks the same source.
UILooseProgressHint::UILooseProgressHint(const UILooseProgressHint& other)
    : Behaviour(other), _progressLooseRoot(other._progressLooseRoot),
      _progressLooseCountText(other._progressLooseCountText), _seasonalImage(other._seasonalImage),
      feature_(other.feature_) {}

void UILooseProgressHint::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _progressLooseRoot.Reset(map.Remap(_progressLooseRoot.Get()));
    _progressLooseCountText.Reset(map.Remap(_progressLooseCountText.Get()));
    _seasonalImage.Reset(map.Remap(_seasonalImage.Get()));
}

void UILooseProgressHint::SetupUI() {
    if (!_progressLooseRoot) {
        return;
    }
    // Both parts are needed for a badge that makes sense; if either is missing, control falls
    // through to the hiding at the end.
    if (_progressLooseCountText && _seasonalImage) {
        const std::shared_ptr<SeasonalQuestFeature> feature = feature_ ? feature_() : nullptr;
        const std::shared_ptr<ICurrentSeasonalQuest> quest =
            feature != nullptr && feature->IsInitializedAndEnabled() ? feature->CurrentSeasonalQuest() : nullptr;
        if (quest != nullptr && !quest->CachedCollectableIds().empty()) {
            const std::string icon = feature->CollectableIcon();
            // An empty icon name leaves the image's present sprite in place; the count is still
            // shown.
            if (!icon.empty()) {
                _seasonalImage->SetSprite(icon);
            }
            // Three cached ids give "-3". The check above excludes an empty list, so "-0" cannot
            // appear.
            _progressLooseCountText->SetText("-" + std::to_string(quest->CachedCollectableIds().size()));
            _progressLooseRoot->SetActive(true);
            return;
        }
    }
    _progressLooseRoot->SetActive(false);
}

UILooseProgressHint* UILooseProgressHint::SetupBadgeOf(Engine::GameObject& popup,
                                                       std::function<std::shared_ptr<SeasonalQuestFeature>()> feature) {
    // An existing hint is reused, including one attached by an earlier call, so repeated showings
    // do not add a second component.
    auto* hint = popup.GetComponentInChildren<UILooseProgressHint>(true);
    if (hint == nullptr) {
        Engine::GameObject* holder = FindNamed(popup, BadgeObjectName);
        if (holder == nullptr) {
            return nullptr;
        }
        // The hint sits on the holder and not on "Badge", because SetupUI switches "Badge" off and
        // a hint there would be disabled with it. Should SetupUI run as soon as the component is
        // added, it finds no root yet and returns.
        hint = holder->AddComponent<UILooseProgressHint>();
        hint->_progressLooseRoot.Reset(holder->FindChild("Badge"));
        hint->_progressLooseCountText.Reset(PartAt<Engine::UI::TextLabel>(*holder, "Badge/Count"));
        hint->_seasonalImage.Reset(PartAt<Engine::UI::Image>(*holder, "Badge/Icon"));
    }
    // The feature function is replaced on every call, for found hints as well, and must be in
    // place before SetupUI reads it.
    hint->SetSeasonalQuest(std::move(feature));
    hint->SetupUI();
    return hint;
}

void UILooseProgressHint::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                         std::function<std::shared_ptr<SeasonalQuestFeature>()> feature) {
    // The factory keeps its own copy of the feature function because it runs after this call has
    // returned, once for each component built; each hint then receives a copy.
    loader.RegisterComponent("UILooseProgressHint", [feature](Engine::GameObject& go, const nlohmann::json& c,
                                                              const Engine::UI::LayoutReaders::Later& later) {
        auto* hint = go.AddComponent<UILooseProgressHint>();
        hint->SetSeasonalQuest(feature);
        const Effects::LayoutMembers::Members m{go, c, go.Name() + ".UILooseProgressHint", later};
        m.Reference("_progressLooseRoot", hint->_progressLooseRoot);
        m.Reference("_progressLooseCountText", hint->_progressLooseCountText);
        m.Reference("_seasonalImage", hint->_seasonalImage);
    });
}

} // namespace Corvella::Tillora::Presentation
