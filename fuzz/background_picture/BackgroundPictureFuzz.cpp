// The shipped level background pictures on arbitrary texts: a text that is not a picture is refused with
// InvalidDataException; a picture that reads has a name and makes a sprite that its claim hands out until it
// is disposed.

#include "FuzzSupport.h"

#include "app/GameBackgroundPicture.h"

#include "framework/core/Exceptions.h"

using namespace Corvella;
using namespace Corvella::App;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const GameBackgroundPicture picture = GameBackgroundPicture::Parse(Fuzz::AsText(data, size));
        Fuzz::Check(!picture.name.empty(), "a picture without a name was read");
        ShippedBackgroundReference reference(Assets::ImageId("level_bg_1", "backgrounds/fuzz.png"), picture);
        Fuzz::Check(reference.Sprite() != nullptr, "a read picture made no sprite");
        Fuzz::Check(ShippedBackgroundReference::PictureOf(&reference)->name == picture.name, "the name changed");
        reference.Dispose();
        bool refused = false;
        try {
            (void)reference.Sprite();
        } catch (const ObjectDisposedException&) {
            refused = true;
        }
        Fuzz::Check(refused, "a disposed claim still handed out its sprite");
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
    }
    return 0;
}
