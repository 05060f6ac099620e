/*
 * Fills one flying reward item with its picture and number and switches its trail. Copying takes
 * two steps: the copy constructor takes over the source's part references, then OnCloned redirects
 * them through the clone map.
 */
#include "wordgame/levelrush/LevelRushRewardFlyItem.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora::Presentation {

LevelRushRewardFlyItem::LevelRushRewardFlyItem(const LevelRushRewardFlyItem& other)
    : Behaviour(other), FX(other.FX), _customItem(other._customItem), _customItemValue(other._customItemValue),
      _trail(other._trail) {}

// Until this has run, a copy's references still lead to the source's parts, so setting up the copy
// would change the source.
void LevelRushRewardFlyItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    FX.Reset(map.Remap(FX.Get()));
    _customItem.Reset(map.Remap(_customItem.Get()));
    _customItemValue.Reset(map.Remap(_customItemValue.Get()));
    _trail.Reset(map.Remap(_trail.Get()));
}

void LevelRushRewardFlyItem::SetupCustomItem(const std::string& sprite, std::int64_t value) {
    if (Engine::UI::Image* image = _customItem.Get(); image != nullptr && !sprite.empty()) {
        image->SetSprite(sprite);
    }
    if (Engine::UI::TextLabel* label = _customItemValue.Get()) {
        // 50 gives "+50"; 0 or less clears the label, so a reused item doesn't keep its previous
        // number.
        label->SetText(value > 0 ? "+" + std::to_string(value) : std::string());
    }
}

void LevelRushRewardFlyItem::SetTrailVisible(bool visible) {
    if (Engine::GameObject* trail = _trail.Get()) {
        trail->SetActive(visible);
    }
}

bool LevelRushRewardFlyItem::IsTrailVisible() const {
    const Engine::GameObject* trail = _trail.Get();
    return trail != nullptr && trail->ActiveSelf();
}

} // namespace Corvella::Tillora::Presentation
