#pragma once

// The booster bar of the level screen: the booster buttons (UIHint) in two groups beside the board. It
// recomputes every button on each inventory change, level start, board set-up start, booster end or cancel and
// coin purchase of a booster (UpdateUI); it places the visible buttons of each group in the slots for one, two or
// three buttons (scale 1.0 when neither group shows more than one, else 0.9) and the bubble-gift icon beside
// them; at a level start it orders the buttons as the in-game boosters campaign lists them (first, third and
// fifth on the left, second and fourth on the right) and starts the first booster tutorial that is due. While
// one booster is in use every other button is disabled. It answers the hint controller's IHintLayout.

#include "wordgame/boosters/BoosterBarServices.h"
#include "wordgame/boosters/UIHint.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class WordGame;
}

namespace Corvella::Lexiweave {

// A place of the bar: local position and local scale.
struct BoosterPose {
    Engine::Vector3 localPosition{0, 0, 0};
    Engine::Vector3 localScale{1, 1, 1};
};

// The slots of one group.
struct BoostersTransformLayoutData {
    BoosterPose Root;
    BoosterPose PoseOne;
    std::array<BoosterPose, 2> PoseTwo{};
    std::array<BoosterPose, 3> PoseThree{};
};

class UIHintLayout : public Engine::Behaviour {
public:
    static constexpr float SingleScale = 1.0f;
    static constexpr float SharedScale = 0.9f;
    static constexpr const char* AccentState = "BoostersAccent";

    UIHintLayout() = default;
    UIHintLayout(const UIHintLayout& other);
    ~UIHintLayout() override;

    Engine::ObjectPtr<Engine::Transform> _groupLeft;
    Engine::ObjectPtr<Engine::Transform> _groupRight;
    BoostersTransformLayoutData _groupLeftTransforms;
    BoostersTransformLayoutData _groupRightTransforms;
    std::vector<Engine::ObjectPtr<UIHint>> hints;
    Engine::ObjectPtr<Engine::Transform> _bubbleGiftMainTransform;
    Engine::Vector2 _bubleGiftTwoBoostersPos{131, -236};
    Engine::Vector2 _bubleGiftThreeBoostersPos{131, -67};
    Engine::Vector3 _bubleGiftTwoBoostersSize{1, 1, 1};
    Engine::Vector3 _bubleGiftThreeBoostersSize{1, 1, 1};

    void SetServices(std::shared_ptr<const BoosterBarServices> services) { services_ = std::move(services); }
    const std::shared_ptr<const BoosterBarServices>& Services() const noexcept { return services_; }

    // Wires the bar to the level screen (once per screen; a second call replaces the first).
    void Init(Tillora::WordGame& game);
    void UpdateUI();
    void OnLevelStarted(std::int32_t levelIndex);
    bool IsLockedSku(Tillora::SkuId sku) const;
    void PlayBoosterAccentAnimation(Tillora::SkuId booster);
    bool IsTutorialActive() const;
    void RebuildHintsLayout();
    void SetHintsOrder(const std::vector<std::string>& order);

    // The button of the booster, null when the bar has none.
    UIHint* FindHint(Tillora::SkuId sku) const;
    // The bar as the hint controller asks it (it follows the bar: nothing is locked once the bar is gone).
    std::shared_ptr<IHintLayout> AsHintLayout();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnButtonSetInteractable(UIHint& view, bool value);
    void ShowTutorial(const std::vector<std::string>& order);
    std::size_t LayoutGroup(Engine::Transform* group, const BoostersTransformLayoutData& data, float scale);
    void Unsubscribe();

    std::shared_ptr<const BoosterBarServices> services_;
    Engine::ObjectPtr<Tillora::WordGame> game_;
    std::vector<EventSubscription> subscriptions_;
    std::shared_ptr<IHintLayout> asHintLayout_;
};

} // namespace Corvella::Lexiweave
