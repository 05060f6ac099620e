#pragma once

// One level row of the seasonal quest popup: SeasonalQuestLevelView is its look (the level number, the reached
// pictures, the row's height: 308 for the level after the last completed one, 224 for the others) and
// SeasonalQuestLevelController sets up its boxes (free, pass and, in a row with a video column, video) from the
// quest's level and hands their claims and tooltips to the popup. Main thread only.

#include "events/seasonalquest/views/SeasonalQuestRewardItem.h"

#include "platform/ui/RectTransform.h"

namespace Corvella::Tillora::Presentation {

class SeasonalQuestLevelView : public Engine::Behaviour {
public:
    static constexpr float CurrentRowHeight = 308;
    static constexpr float RowHeight = 224;

    SeasonalQuestLevelView() = default;
    SeasonalQuestLevelView(const SeasonalQuestLevelView& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _levelText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _levelTextReached;
    Engine::ObjectPtr<SeasonalQuestRewardItemView> _bramwellsView;
    Engine::ObjectPtr<SeasonalQuestRewardItemView> _freeView;
    Engine::ObjectPtr<SeasonalQuestRewardItemView> _rvView;
    Engine::ObjectPtr<Engine::UI::Image> _reachedImage;
    Engine::ObjectPtr<Engine::UI::Image> _reachedImageSecond;
    std::string _reachedSprite = "quest/reached.png";
    std::string _notReachedSprite = "quest/not_reached.png";
    // The row's rect (its own when none is set).
    Engine::ObjectPtr<Engine::UI::RectTransform> _rect;

    // `levelCount`: the number shown; `reached`: the reached look.
    void Setup(std::int32_t levelCount, bool reached, bool currentActive, bool lockerEnabled);
    // 308 when `locked` (the row the lock bar sits on), 224 otherwise; the width stays.
    void SetHeight(bool locked);

    bool IsReached() const noexcept { return reached_; }
    float Height() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::UI::RectTransform* Rect() const;

    bool reached_ = false;
};

class SeasonalQuestLevelController : public Engine::Behaviour {
public:
    SeasonalQuestLevelController() = default;
    SeasonalQuestLevelController(const SeasonalQuestLevelController& other);

    Engine::ObjectPtr<SeasonalQuestLevelView> view;
    Engine::ObjectPtr<SeasonalQuestRewardItemController> bramwellsItem;
    Engine::ObjectPtr<SeasonalQuestRewardItemController> freeItem;
    // Only in the template with a video column.
    Engine::ObjectPtr<SeasonalQuestRewardItemController> rvItem;
    // Its height is one scroll step of the popup's list.
    Engine::ObjectPtr<Engine::UI::RectTransform> _panel;

    // The row of `level`, while the quest is Active or Done; `rewardClaimed` hears every box's answer (once per box
    // however often the row is set up).
    void Setup(const ClientSeasonalQuestLevel& level, std::function<void(bool)> rewardClaimed);
    void TooltipOpened(std::function<void(SeasonalQuestItemTooltipView*)> handler);
    // The row panel's height (0 without a panel).
    float GetPanelOffset() const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    std::vector<SeasonalQuestRewardItemController*> Boxes() const;

    std::function<void(bool)> rewardClaimed_;
    std::vector<EventSubscription> claims_;
    std::vector<EventSubscription> tooltips_;
};

} // namespace Corvella::Tillora::Presentation
