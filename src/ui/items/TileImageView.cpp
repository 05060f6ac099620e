/*
 * Applies a tile style's values to the label and to a material the view owns. SetupMaterial has to
 * run first: called without a material it creates clonedMaterial_, and until that exists the
 * outline and shadow setters have nothing to write to. Once made, the clone lasts until OnDestroy
 * and keeps receiving those settings even while a shared material is in use. Spacing and font
 * style are held in fields that the accessors report.
 */
#include "ui/items/TileImageView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvella::Tillora::Presentation {

TileTextMaterial TileTextMaterial::Standard(std::string name) {
    TileTextMaterial material;
    material.name = std::move(name);
    material.properties = {"_FaceColor",       "_OutlineWidth",   "_OutlineColor", "_UnderlayOffsetX",
                           "_UnderlayOffsetY", "_UnderlayDilate", "_UnderlayColor"};
    return material;
}

// The clone and the applied values are not copied, so two views do not write to the same material.
// The copy makes its own when SetupMaterial first runs without a material.
TileImageView::TileImageView(const TileImageView& other)
    : Behaviour(other), _image(other._image), _text(other._text), _animator(other._animator),
      _originalMaterial(other._originalMaterial), _defaultColor(other._defaultColor) {}

void TileImageView::OnCloned(const Engine::CloneMap& map) {
    _image.Reset(map.Remap(_image.Get()));
    _text.Reset(map.Remap(_text.Get()));
    _animator.Reset(map.Remap(_animator.Get()));
}

void TileImageView::Awake() {
    // References that are already set win; the children are searched only for missing ones.
    if (!_image) {
        _image.Reset(GetGameObject()->GetComponentInChildren<Engine::UI::Image>());
    }
    if (!_text) {
        _text.Reset(GetGameObject()->GetComponentInChildren<Engine::UI::TextLabel>());
    }
    if (_text) {
        _text->SetColor(_defaultColor);
    }
}

void TileImageView::SetupMaterial(std::shared_ptr<const TileTextMaterial> material) {
    if (!_text) {
        return;
    }
    if (material) {
        sharedMaterial_ = std::move(material);
        _text->SetMaterialName(sharedMaterial_->name);
        return;
    }
    sharedMaterial_.reset();
    if (!clonedMaterial_) {
        // Made once and then reused, so its settings survive a spell with a shared material. The
        // original itself is not modified. One named "Tile" gives a clone named "Tile (Clone)".
        clonedMaterial_ =
            std::make_unique<TileTextMaterial>(_originalMaterial ? *_originalMaterial : TileTextMaterial::Standard(""));
        clonedMaterial_->name += " (Clone)";
    }
    _text->SetMaterialName(clonedMaterial_->name);
}

void TileImageView::SetTextColor(Engine::Color color) {
    if (_text) {
        _text->SetColor(color);
    }
    if (clonedMaterial_ && clonedMaterial_->HasProperty("_FaceColor")) {
        // White whatever colour is passed, because the label carries the letter's colour.
        clonedMaterial_->SetColor("_FaceColor", Engine::Color::White());
    }
}

void TileImageView::SetOutlineColor(Engine::Color color) {
    // Kept even without a clone. Each outline setter applies width and colour together, so they
    // can be called in either order.
    _outlineColor = color;
    ApplyOutlineParams();
}

void TileImageView::SetOutlineWidth(std::int32_t width) {
    _outlineWidth = width;
    ApplyOutlineParams();
}

void TileImageView::ApplyOutlineParams() {
    if (!clonedMaterial_) {
        return;
    }
    TileTextMaterial& m = *clonedMaterial_;
    if (_outlineWidth > 0) {
        if (m.HasProperty("_OutlineWidth")) {
            // A width of 5 becomes 0.1.
            m.SetFloat("_OutlineWidth", static_cast<float>(_outlineWidth) * 0.02f);
        }
        if (m.HasProperty("_OutlineColor")) {
            m.SetColor("_OutlineColor", _outlineColor);
        }
    } else if (m.HasProperty("_OutlineWidth")) {
        // A width of 0 or less removes the outline by width alone; the stored colour is written
        // again with the next positive width.
        m.SetFloat("_OutlineWidth", 0);
    }
}

void TileImageView::SetShadowWidth(std::int32_t width) {
    // Unlike the outline width, this width is not stored, so a call made before the clone exists
    // has no later effect.
    if (!clonedMaterial_) {
        return;
    }
    TileTextMaterial& m = *clonedMaterial_;
    const float w = static_cast<float>(width);
    // The vertical offset is twice the horizontal one and negative: a width of 4 gives 0.1 and
    // -0.2.
    m.SetFloat("_UnderlayOffsetX", w * 0.025f);
    m.SetFloat("_UnderlayOffsetY", -w * 0.05f);
    m.SetFloat("_UnderlayDilate", width > 0 ? 0.12f : 0.0f);
    m.SetColor("_UnderlayColor", {0.2f, 0.1f, 0.0f, 0.28f});
    // The two keywords exclude each other, so one is removed whenever the other is set.
    if (width > 0) {
        m.DisableKeyword("UNDERLAY_OFF");
        m.EnableKeyword("UNDERLAY_ON");
    } else {
        m.DisableKeyword("UNDERLAY_ON");
        m.EnableKeyword("UNDERLAY_OFF");
    }
}

void TileImageView::SetTextScale(float scale) {
    if (_text) {
        _text->GetTransform()->SetLocalScale({scale, scale, 0});
    }
}

bool TileImageView::Approximately(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    // The fixed floor makes two zeros equal; the relative part alone would be 0 and the strict
    // comparison would fail. Against 0 the relative part is only a millionth of the other value,
    // so the floor decides: 0.001 does not count as 0.
    return std::fabs(b - a) < std::max(1e-6f * larger, std::numeric_limits<float>::min() * 8);
}

void TileImageView::SetTextSpacing(float top, float bottom) {
    // A top of 0 keeps the stored offset, while a bottom of 0 selects the default. Calling with
    // (4, 0) gives top 4 and bottom 15; (0, 6) after that gives top 4 and bottom 6.
    if (!Approximately(top, 0)) {
        topOffset_ = top;
    }
    bottomOffset_ = Approximately(bottom, 0) ? DEFAULT_BOTTOM_OFFSET : bottom;
}

void TileImageView::SetFontStyle(TileTextStyle style) {
    // A style other than Italic or Bold is stored as Normal.
    fontStyle_ = style == TileTextStyle::Italic || style == TileTextStyle::Bold ? style : TileTextStyle::Normal;
}

void TileImageView::SetActive(bool state) {
    // Switches the whole game object, not just the picture or the letter.
    GetGameObject()->SetActive(state);
}

void TileImageView::SetAnimationActive(bool state) {
    if (_animator) {
        _animator->GetAnimator().Play(state ? "RightWord" : "none");
    }
}

const std::string& TileImageView::Text() const {
    // Static, because the returned reference must outlive the call when there is no label.
    static const std::string none;
    return _text ? _text->Text() : none;
}

void TileImageView::SetText(std::string text) {
    if (_text) {
        _text->SetText(std::move(text));
    }
}

} // namespace Corvella::Tillora::Presentation
