/*
 * Resizes an image to its sprite's proportions. Both adjusters read one current dimension and pass
 * it to the shared resize, which resets the image to native size to learn the aspect and then
 * applies the dimension it was given.
 */
#include "ui/widgets/ImageResizer.h"

#include "platform/engine/Debug.h"
#include "platform/ui/SpriteCatalog.h"

namespace Corvella::Widgets {

using Engine::UI::Axis;

void ImageResizer::ImageAspectResize(Engine::UI::Image* image, std::optional<float> newWidth,
                                     std::optional<float> newHeight) {
    if (image == nullptr || !image->IsAlive()) {
        Engine::Debug::LogError("Provided image is null.");
        return;
    }
    Engine::UI::RectTransform* rect = image->RectT();
    if (rect == nullptr) {
        return;
    }
    Engine::UI::SpriteCatalog::SetNativeSize(*image);
    const float w = rect->Size().x;
    const float h = rect->Size().y;
    // An empty native size has no usable aspect, so the image stays as SetNativeSize left it.
    if (w <= 0 || h <= 0) {
        return;
    }
    const float aspect = w / h;
    Engine::Vector2 size{w, h};
    // Width wins when both are given. With a native 200×100 (aspect 2), a width of 50 gives 50×25
    // and a height of 50 gives 100×50.
    if (newWidth && *newWidth > 0) {
        size = {*newWidth, *newWidth / aspect};
    } else if (newHeight && *newHeight > 0) {
        size = {aspect * *newHeight, *newHeight};
    }
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void ImageResizer::AdjustAspectHeight(Engine::UI::Image* image) {
    // Without an image or rectangle there is no width to read; the shared resize then does the
    // logging or the silent return.
    if (image == nullptr || image->RectT() == nullptr) {
        ImageAspectResize(image, std::nullopt, std::nullopt);
        return;
    }
    // The width is read before the call because the resize overwrites it with the native one.
    ImageAspectResize(image, image->RectT()->Size().x, std::nullopt);
}

void ImageResizer::AdjustAspectWidth(Engine::UI::Image* image) {
    if (image == nullptr || image->RectT() == nullptr) {
        ImageAspectResize(image, std::nullopt, std::nullopt);
        return;
    }
    ImageAspectResize(image, std::nullopt, image->RectT()->Size().y);
}

} // namespace Corvella::Widgets
