#pragma once

// Audio clips and the library that reads them from a folder of resources. A clip is its name (the file name
// without extension), its length, sample rate and channel count; no samples are kept.
//
// The length comes from the WAV header for ".wav" files; otherwise from "<file>.meta.json" ({"length": s})
// beside the file, otherwise DefaultLength. A clip name may omit the extension (".wav", ".ogg", ".mp3" are
// tried in that order). Names are relative paths inside the root; absolute paths and ".." are refused.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Corvella::Engine {

struct AudioClip {
    std::string name;
    float length = 0;
    std::int32_t frequency = 44100;
    std::int32_t channels = 2;
    // The sound file the clip was read from, for an output that plays its samples; empty when there is none.
    std::filesystem::path file{};
};

class AudioClipLibrary {
public:
    static constexpr float DefaultLength = 1.0f;

    explicit AudioClipLibrary(std::filesystem::path root);

    // The clip, read once and then shared. Fails with ArgumentException for an unsafe name, IOException for a
    // missing file and InvalidDataException for a damaged WAV header or metadata file.
    std::shared_ptr<const AudioClip> Load(const std::string& name);

    // Reads one clip file (WAV header, else metadata beside it, else the default length) as clip `name`.
    static AudioClip ReadClipFile(const std::filesystem::path& file, std::string name);
    // Reads the length and format of WAV bytes; InvalidDataException when they are not a PCM WAV file.
    static AudioClip ReadWav(const std::string& bytes, std::string name);

private:
    std::filesystem::path root_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache_;
};

} // namespace Corvella::Engine
