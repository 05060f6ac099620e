#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Widgets {

// An image whose native size is clamped to a share of a reference rectangle's height (the canvas), keeping
// the picture's aspect.
class ImageClampView : public Engine::UI::Image {
public:
    ImageClampView() = default;
    ImageClampView(const ImageClampView&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> canvas;
    float maxSize = 0.7f;

    void SetNativeSize();

protected:
    void OnCloned(const Engine::CloneMap& map) override { canvas.Reset(map.Remap(canvas.Get())); }
};

} // namespace Corvella::Widgets
