#pragma once

// Aspect-correct sizing of an image from its sprite's native size.

#include "platform/ui/Image.h"

#include <optional>

namespace Corvella::Widgets {

struct ImageResizer {
    // The image takes its native size; then a given width above 0 sets the width and the height follows the
    // aspect, else a given height above 0 sets the height and the width follows; else the native size stays.
    // A missing image logs "Provided image is null.".
    static void ImageAspectResize(Engine::UI::Image* image, std::optional<float> newWidth,
                                  std::optional<float> newHeight);
    // Keeps the current width; the height follows the picture's aspect.
    static void AdjustAspectHeight(Engine::UI::Image* image);
    // Keeps the current height; the width follows.
    static void AdjustAspectWidth(Engine::UI::Image* image);
};

} // namespace Corvella::Widgets
