/*
 * Turns a letter id into a picture and a text on a reward item. An id arrives from the layout or
 * as the item's amount, the controller looks it up in its letters source, and the view is either
 * filled or hidden. The source is one shared slot unless a controller has its own. Ids set while
 * the object is inactive are kept and shown when it is enabled.
 */
#include "rewards/WeeklyBonusSkuItemController.h"

#include "platform/ui/LayoutReaders.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// The slot is created on first use, so it doesn't depend on the order in which static objects are
// initialised. It is returned by reference so that the setter can replace its content.
std::shared_ptr<const IWeeklyBonusLetters>& SharedWeeklyLetters() {
    static std::shared_ptr<const IWeeklyBonusLetters> letters;
    return letters;
}

} // namespace

void WeeklyBonusSkuItemView::SetEnabled(bool enabled) {
    GetGameObject()->SetActive(enabled);
}

void WeeklyBonusSkuItemView::SetText(const std::string& letter) {
    Engine::UI::TextLabel* text = _letterText.Get();
    if (text == nullptr) {
        return;
    }
    // The label's object may have been left inactive, in which case the text alone would not
    // appear.
    text->GetGameObject()->SetActive(true);
    text->SetText(letter);
    // Channels run from 0 to 255 here and from 0 to 1 in Color: 255 becomes 1 and 51 becomes 0.2.
    text->SetColor(Engine::Color{_letterColor.r / 255.0f, _letterColor.g / 255.0f, _letterColor.b / 255.0f,
                                 _letterColor.a / 255.0f});
}

void WeeklyBonusSkuItemView::SetDefaultImage(const SkuAssetData_SO& skuAssets) {
    const SkuAsset* asset = skuAssets.GetAsset(SkuId::WeeklyBonusLetter);
    // Without an entry for the letter SKU the image keeps the sprite it has.
    if (Engine::UI::Image* image = _targetImage.Get(); image != nullptr && asset != nullptr) {
        image->SetSprite(asset->sprite);
    }
}

void WeeklyBonusSkuItemView::OnCloned(const Engine::CloneMap& map) {
    _targetImage.Reset(map.Remap(_targetImage.Get()));
    _letterText.Reset(map.Remap(_letterText.Get()));
}

// Controllers already on screen are not refreshed by this; they read the new source at their next
// UpdateState.
void WeeklyBonusSkuItemController::SetSharedLetters(std::shared_ptr<const IWeeklyBonusLetters> letters) {
    SharedWeeklyLetters() = std::move(letters);
}

std::shared_ptr<const IWeeklyBonusLetters> WeeklyBonusSkuItemController::Letters() const {
    // Resolved on each call rather than stored, so a shared source set after the controller was
    // built is still found.
    return letters ? letters : SharedWeeklyLetters();
}

void WeeklyBonusSkuItemController::SetWeeklyBonusItemId(std::int64_t id) {
    // The same id returns early, so a change in the letters themselves needs a direct UpdateState
    // call to show.
    if (id == _weeklyBonusLetterId) {
        return;
    }
    // Stored before the refresh, because UpdateState returns early on an inactive object and
    // OnEnable later reads this value.
    _weeklyBonusLetterId = id;
    UpdateState();
}

void WeeklyBonusSkuItemController::UpdateState() {
    WeeklyBonusSkuItemView* view = _view.Get();
    if (!GetGameObject()->ActiveInHierarchy() || view == nullptr) {
        return;
    }
    view->SetEnabled(true);
    const auto source = Letters();
    std::string letter;
    std::string imageUrl;
    // The checks run in order and stop at the first failure, so a letter is looked up only in a
    // running source. Each failure hides the view switched on above.
    if (!source || !source->IsRunning() || !source->TryGetLetter(_weeklyBonusLetterId, letter, imageUrl)) {
        view->SetEnabled(false);
        return;
    }
    SetLetterItem(letter, imageUrl);
}

void WeeklyBonusSkuItemController::SetLetterItem(const std::string& letter, const std::string& imageUrl) {
    WeeklyBonusSkuItemView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    view->SetEnabled(true);
    if (Presentation::ImageLoader* loader = _imageLoader.Get()) {
        // The letter's own picture wins and the SKU sprite is the fallback. Both need a loader,
        // while the text below is set either way.
        if (!imageUrl.empty()) {
            loader->SetImageUrl(imageUrl);
        } else if (_skusSO) {
            view->SetDefaultImage(*_skusSO);
        }
    }
    view->SetText(letter);
}

std::vector<std::string> WeeklyBonusSkuItemController::PresentText() const {
    const WeeklyBonusSkuItemView* view = _view.Get();
    const Engine::UI::TextLabel* text = view != nullptr ? view->_letterText.Get() : nullptr;
    // An empty text and one of spaces alone both give npos, so the placeholder " " yields an empty
    // list while "A" yields {"A"}.
    if (text == nullptr || !text->GetGameObject()->ActiveInHierarchy() ||
        text->Text().find_first_not_of(' ') == std::string::npos) {
        return {};
    }
    return {text->Text()};
}

void WeeklyBonusSkuItemController::OnCloned(const Engine::CloneMap& map) {
    _imageLoader.Reset(map.Remap(_imageLoader.Get()));
    _view.Reset(map.Remap(_view.Get()));
}

void WeeklyBonusSkuItemController::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                                  std::shared_ptr<const SkuAssetData_SO> assets) {
    using namespace Engine::UI::LayoutReaders;
    using Engine::GameObject;
    using Engine::ObjectPtr;
    loader.RegisterComponent(
        "WeeklyBonusSkuItemController", [assets](GameObject& go, const json& c, const Later& later) {
            auto* controller = go.AddComponent<WeeklyBonusSkuItemController>();
            controller->_skusSO = assets;
            const std::string what = go.Name() + ".WeeklyBonusSkuItemController";
            // Written to the field directly, since the setter would refresh a controller whose
            // view is not yet assigned.
            IfInteger(c, "letterId", what, [&](std::int32_t v) { controller->_weeklyBonusLetterId = v; });
            // The reference callbacks hold this checked pointer, so they do nothing if the
            // controller is gone when they run.
            ObjectPtr<WeeklyBonusSkuItemController> p(controller);
            Ref<WeeklyBonusSkuItemView>(go, c, "view", what, later, [p](WeeklyBonusSkuItemView* view) {
                if (p) {
                    p->_view.Reset(view);
                }
            });
            Ref<Engine::UI::Image>(go, c, "imageLoader", what, later, [p](Engine::UI::Image* image) {
                if (!p) {
                    return;
                }
                // A loader already on the image's object is reused, so controllers naming the same
                // image share one. A new loader must be told which image to fill.
                auto* imageLoader = image->GetGameObject()->GetComponent<Presentation::ImageLoader>();
                if (imageLoader == nullptr) {
                    imageLoader = image->GetGameObject()->AddComponent<Presentation::ImageLoader>();
                    imageLoader->SetImage(image);
                }
                p->_imageLoader.Reset(imageLoader);
            });
        });
    loader.RegisterComponent("WeeklyBonusSkuItemView", [](GameObject& go, const json& c, const Later& later) {
        auto* view = go.AddComponent<WeeklyBonusSkuItemView>();
        const std::string what = go.Name() + ".WeeklyBonusSkuItemView";
        // Stored as Color32, which SetText converts back when it colours the label.
        IfColor(c, "color", what, [&](Engine::Color color) { view->_letterColor = Engine::Color32::From(color); });
        ObjectPtr<WeeklyBonusSkuItemView> p(view);
        Ref<Engine::UI::Image>(go, c, "image", what, later, [p](Engine::UI::Image* image) {
            if (p) {
                p->_targetImage.Reset(image);
            }
        });
        Ref<Engine::UI::TextLabel>(go, c, "text", what, later, [p](Engine::UI::TextLabel* text) {
            if (p) {
                p->_letterText.Reset(text);
            }
        });
    });
}

} // namespace Corvella::Tillora
