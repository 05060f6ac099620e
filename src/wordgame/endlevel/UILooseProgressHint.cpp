#include "wordgame/endlevel/UILooseProgressHint.h"

#include <string>

namespace Corvella::Tillora::Presentation {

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
    if (_progressLooseCountText && _seasonalImage) {
        const std::shared_ptr<SeasonalQuestFeature> feature = feature_ ? feature_() : nullptr;
        const std::shared_ptr<ICurrentSeasonalQuest> quest =
            feature != nullptr && feature->IsInitializedAndEnabled() ? feature->CurrentSeasonalQuest() : nullptr;
        if (quest != nullptr && !quest->CachedCollectableIds().empty()) {
            const std::string icon = feature->CollectableIcon();
            if (!icon.empty()) {
                _seasonalImage->SetSprite(icon);
            }
            _progressLooseCountText->SetText("-" + std::to_string(quest->CachedCollectableIds().size()));
            _progressLooseRoot->SetActive(true);
            return;
        }
    }
    _progressLooseRoot->SetActive(false);
}

} // namespace Corvella::Tillora::Presentation
