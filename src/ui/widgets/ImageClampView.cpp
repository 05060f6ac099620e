/*
 * Sizes an image from a canvas's height: the sprite supplies only the aspect, and the result
 * replaces the native size set first.
 */
#include "ui/widgets/ImageClampView.h"

#include "platform/ui/SpriteCatalog.h"

namespace Corvella::Widgets {

using Engine::UI::Axis;

void ImageClampView::SetNativeSize() {
    Engine::UI::SpriteCatalog::SetNativeSize(*this);
    const Engine::UI::SpriteInfo* sprite = Engine::UI::SpriteCatalog::Find(Sprite());
    Engine::UI::RectTransform* rect = RectT();
    // Any missing piece leaves the native size in place; the positive texture sizes also keep both
    // divisions below valid.
    if (sprite == nullptr || rect == nullptr || !canvas || sprite->textureSize.x <= 0 || sprite->textureSize.y <= 0) {
        return;
    }
    const float height = canvas->GetRect().height * maxSize;
    // Height over width: a 200×100 sprite gives 0.5, so a canvas 1000 high at maxSize 0.7 yields
    // 1400×700.
    const float ratio = sprite->textureSize.y / sprite->textureSize.x;
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, height / ratio);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

} // namespace Corvella::Widgets
