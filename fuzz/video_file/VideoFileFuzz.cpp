// A house video file as the video player reads it: refused only with the framework's invalid-data error;
// otherwise a length above 0 and at most a day, a size within 1..8192, and what is written again reads back the
// same.

#include "FuzzSupport.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/VideoPlayer.h"

#include <cstdint>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 14) {
        return 0;
    }
    Engine::VideoFile video;
    try {
        video = Engine::VideoFile::Parse(Fuzz::AsText(data, size));
    } catch (const InvalidDataException& error) {
        Fuzz::Refused(error);
        return 0;
    }
    Fuzz::Check(video.Length.count() > 0 && video.Length.count() <= 24 * 60 * 60, "a length out of range");
    Fuzz::Check(video.Width >= 1 && video.Width <= 8192 && video.Height >= 1 && video.Height <= 8192,
                "a size out of range");
    Engine::VideoFile again;
    try {
        again = Engine::VideoFile::Parse(video.Write());
    } catch (const InvalidDataException&) {
        Fuzz::Check(false, "what was written is refused");
    }
    Fuzz::Check(again == video, "what was written reads back otherwise");
    return 0;
}
