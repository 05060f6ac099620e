#pragma once

// The weekly bonus letter of a reward item (a WeeklyBonusLetter item, whose amount is the letter's id): the
// letter's picture through the controller's image loader and the letter over it in the view's colour. The
// placeholder of a level reward (-2) shows " " on the campaign's in-level letter background. A negative or an
// unknown id, or no running feature, hides the view (the controller sits on the item's letter holder, which stays
// active, and the view on a child: the controller re-reads its state only while its own object is active). Main
// thread only.

#include "rewards/IWeeklyBonusLetters.h"

#include "backend/images/presentation/ImageLoader.h"
#include "ui/items/SkuAssetData_SO.h"
#include "ui/items/sku/GenericUISkuItem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color32.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class WeeklyBonusSkuItemView : public Engine::Behaviour {
public:
    WeeklyBonusSkuItemView() = default;
    WeeklyBonusSkuItemView(const WeeklyBonusSkuItemView&) = default;

    Engine::ObjectPtr<Engine::UI::Image> _targetImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> _letterText;
    Engine::Color32 _letterColor{255, 255, 255, 255};

    void SetEnabled(bool enabled);
    // The letter shown on the text element (switched on) in the view's colour.
    void SetText(const std::string& letter);
    // The target image shows the WeeklyBonusLetter picture of the SKU assets.
    void SetDefaultImage(const SkuAssetData_SO& skuAssets);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

class WeeklyBonusSkuItemController : public Engine::Behaviour,
                                     public ISkuAmountView,
                                     public Engine::UI::ITextPresentable {
public:
    WeeklyBonusSkuItemController() = default;
    WeeklyBonusSkuItemController(const WeeklyBonusSkuItemController&) = default;

    // The letters the game's controllers read (none: every letter view hides). Set by the game's composition.
    static void SetSharedLetters(std::shared_ptr<const IWeeklyBonusLetters> letters);
    // "WeeklyBonusSkuItemController" {view, imageLoader (an Image's path; a loader is put on it), letterId} and
    // "WeeklyBonusSkuItemView" {image, text, color}; the controllers read the shared letters.
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader, std::shared_ptr<const SkuAssetData_SO> assets);

    Engine::ObjectPtr<Presentation::ImageLoader> _imageLoader;
    std::shared_ptr<const SkuAssetData_SO> _skusSO;
    Engine::ObjectPtr<WeeklyBonusSkuItemView> _view;
    // None: the shared letters.
    std::shared_ptr<const IWeeklyBonusLetters> letters;

    std::int64_t WeeklyBonusItemId() const noexcept { return _weeklyBonusLetterId; }
    // A different id is stored and shown.
    void SetWeeklyBonusItemId(std::int64_t id);
    void SetSkuAmount(std::int32_t amount) override { SetWeeklyBonusItemId(amount); }
    void UpdateState();
    void SetLetterItem(const std::string& letter, const std::string& imageUrl);
    // The letter shown (the reward item reads it after the SKU's name); nothing while the view is hidden or blank.
    std::vector<std::string> PresentText() const override;

    std::int64_t _weeklyBonusLetterId = -1;

protected:
    void OnEnable() override { UpdateState(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::shared_ptr<const IWeeklyBonusLetters> Letters() const;
};

} // namespace Corvella::Tillora
