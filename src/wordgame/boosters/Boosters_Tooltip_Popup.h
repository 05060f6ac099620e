#pragma once

// The booster tooltip ("booster_tooltip", 41): a speech bubble with a booster's title and description beside
// its button. It closes itself as soon as the booster is used or canceled. A tooltip placed with y -1 keeps its
// vertical place; one for a button on the right (not left direction) mirrors its background.
//
// Layout component "Boosters_Tooltip_Popup" (besides the shared popup members): paths _title_Text_Value,
// _description_Text_Value (labels), _transfromPosition, _tail, _backgroundRect (rectangles), _boobleHendler (the
// bubble). Its own rectangle is the popup object's.

#include "wordgame/hints/HintServices.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>
#include <string>

namespace Corvella::Lexiweave {

class Boosters_Tooltip_Popup : public Popups::DummyPopup {
public:
    static constexpr std::int32_t PopupId = 41;

    Boosters_Tooltip_Popup() = default;
    Boosters_Tooltip_Popup(const Boosters_Tooltip_Popup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _title_Text_Value;
    Engine::ObjectPtr<Engine::UI::TextLabel> _description_Text_Value;
    Engine::ObjectPtr<Engine::UI::RectTransform> _transfromPosition;
    Engine::ObjectPtr<Engine::GameObject> _boobleHendler;
    Engine::ObjectPtr<Engine::UI::RectTransform> _tail;
    Engine::ObjectPtr<Engine::UI::RectTransform> _backgroundRect;
    float _toolTipOffset = 55;

    // The hint controller whose boosters close the tooltip.
    void SetGameManager(std::shared_ptr<IHintGameManager> gameManager) { gameManager_ = std::move(gameManager); }

    void SetTooltipData(const std::string& title, const std::string& description, float positionX, float positionY,
                        bool leftDirection, float tailPos, bool boobleEnabled);
    void SetBoobleActivate(bool activate);
    void OnHintUsed(Tillora::SkuId sku, bool flag);
    void OnHintCanceled();

    using DummyPopup::Hide;
    void Hide(bool cancelled, std::shared_ptr<Popups::DummyPopupData> outData,
              Popups::PopupCloseCompleted customCloseCompleted) override;

    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IHintGameManager> gameManager);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    std::shared_ptr<IHintGameManager> gameManager_;
    EventSubscription used_;
    EventSubscription canceled_;
};

} // namespace Corvella::Lexiweave
