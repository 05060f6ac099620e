// Sound clips from the resources folder: the WAV header the audio stand-in reads for a clip's length, then
// the window's audio device loading the samples through SDL, converting them to its output format and mixing
// them for a few frames.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/window/SdlAudioDevice.h"

#include "framework/core/Exceptions.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::Window;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    if (size > 1 << 16) {
        return 0; // a short clip is all the header and conversion paths need
    }
    try {
        const AudioClip clip = AudioClipLibrary::ReadWav(std::string(Fuzz::AsText(data, size)), "fuzz");
        Fuzz::Check(std::isfinite(clip.length) && clip.length >= 0, "a clip of no length");
    } catch (const InvalidDataException&) {
    }

    const std::filesystem::path root = std::filesystem::path(Fuzz::ScratchFolder()) / "clips";
    std::filesystem::create_directories(root / "sfx");
    {
        std::ofstream out(root / "sfx" / "fuzz.wav", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto device = std::make_shared<SdlAudioDevice>(false, 0.0f);
    AudioSystem system(device);
    AudioClipLibrary clips(root);
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = clips.Load("sfx/fuzz");
    } catch (const Exception&) {
        return 0;
    }
    auto source = system.CreateSource();
    source->SetClip(clip);
    source->SetOutputGroup(&system.MusicGroup());
    source->SetLoop(true);
    source->Play();
    std::vector<float> out(2 * 512);
    for (int frame = 0; frame < 3; ++frame) {
        system.Update(0.01f);
        device->Render(out.data(), 512);
        for (const float sample : out) {
            Fuzz::Check(std::isfinite(sample), "a mixed sample that is not a number");
        }
    }
    return 0;
}
