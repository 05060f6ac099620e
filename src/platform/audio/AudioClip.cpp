/*
 * Finds audio clips under a root folder and works out their length without decoding sound. Load
 * checks the name, answers from cache_ when it can, and otherwise resolves a file and hands it to
 * ReadClipFile. That takes the length from the WAV chunks, from a ".meta.json" file beside the
 * clip, or from DefaultLength. Load holds the lock from the cache lookup to the insertion, so
 * threads asking for one name share one AudioClip.
 */
#include "platform/audio/AudioClip.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Corvella::Engine {
namespace {

std::uint32_t ReadU32(const std::string& b, std::size_t at) {
    // Little-endian: bytes 44 AC 00 00 give 44100. Going through unsigned char keeps bytes from
    // 0x80 up from sign-extending into the higher bits. The caller must make sure that four bytes
    // exist at this offset.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t ReadU16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException("Could not read the file '" + path.string() + "'.");
    }
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A relative path inside the root: no absolute path, no "..", no empty name.
std::filesystem::path SafeRelative(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) {
        throw ArgumentException("The clip name is empty or invalid.", "name");
    }
    const std::filesystem::path p(name);
    // The root checks also catch forms that is_absolute misses, such as "C:clip" on Windows.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        throw ArgumentException("The clip name '" + name + "' must be a path inside the resources.", "name");
    }
    for (const auto& part : p) {
        // Compared part by part, so "a..b" passes while "a/../b" does not.
        if (part == "..") {
            throw ArgumentException("The clip name '" + name + "' must be a path inside the resources.", "name");
        }
    }
    return p;
}

} // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path root) : root_(std::move(root)) {}

AudioClip AudioClipLibrary::ReadWav(const std::string& b, std::string name) {
    const auto bad = [&](const char* what) {
        return InvalidDataException("The audio clip '" + name + "' is not a valid WAV file: " + what + ".");
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        throw bad("no RIFF/WAVE header");
    }
    AudioClip clip;
    clip.name = std::move(name);
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk is a four-byte id, a four-byte size and a body. Unknown ids are skipped, and the
    // first data chunk ends the walk.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint64_t size = ReadU32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) {
                throw bad("short format chunk");
            }
            clip.channels = ReadU16(b, body + 2);
            clip.frequency = static_cast<std::int32_t>(ReadU32(b, body + 4));
            byteRate = ReadU32(b, body + 8);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || byteRate == 0 || clip.channels == 0 || clip.frequency <= 0) {
                throw bad("no usable format before the data");
            }
            // A data size running past the end (a stream still being written) counts what is there.
            const std::uint64_t available = std::min<std::uint64_t>(size, b.size() - body);
            // For example, 352800 bytes at 176400 per second (44100 Hz, stereo, 16 bit) give 2
            // seconds.
            clip.length = static_cast<float>(static_cast<double>(available) / byteRate);
            return clip;
        }
        // Chunk bodies are padded to an even length and size leaves the pad out, so a size of 5
        // moves on by 6.
        at = body + static_cast<std::size_t>(size) + (size % 2);
    }
    throw bad("no data chunk");
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(const std::string& name) {
    const auto relative = SafeRelative(name);
    std::lock_guard lock(mutex_);
    // Keyed by the name as given, so "a" and "a.wav" are separate entries even for one file.
    if (auto it = cache_.find(name); it != cache_.end()) {
        return it->second;
    }
    std::filesystem::path file = root_ / relative;
    // An existing file named with its extension is taken as it is. Otherwise the endings are
    // appended in order, so "theme" prefers theme.wav to theme.ogg, and "music.v2" can find
    // music.v2.wav.
    if (!relative.has_extension() || !std::filesystem::is_regular_file(file)) {
        for (const char* ext : {".wav", ".ogg", ".mp3"}) {
            auto candidate = root_ / relative;
            candidate += ext;
            if (std::filesystem::is_regular_file(candidate)) {
                file = candidate;
                break;
            }
        }
    }
    auto meta = file;
    meta += ".meta.json";
    const bool haveFile = std::filesystem::is_regular_file(file);
    // Metadata alone is enough: "theme" with only theme.meta.json beside it still loads.
    if (!haveFile && !std::filesystem::is_regular_file(meta)) {
        throw IOException("The audio clip '" + name + "' was not found.");
    }
    auto shared = std::make_shared<const AudioClip>(ReadClipFile(file, relative.stem().string()));
    // Failures throw before this point, so they are not cached and a later call tries again.
    cache_.emplace(name, shared);
    return shared;
}

AudioClip AudioClipLibrary::ReadClipFile(const std::filesystem::path& file, std::string clipName) {
    auto meta = file;
    meta += ".meta.json";
    const bool haveFile = std::filesystem::is_regular_file(file);
    if (!haveFile && !std::filesystem::is_regular_file(meta)) {
        throw IOException("The audio clip '" + clipName + "' was not found.");
    }
    const std::string name = clipName;
    // These values remain for a non-WAV file without metadata; metadata replaces only the length.
    AudioClip clip{clipName, DefaultLength, 44100, 2};
    if (haveFile && file.extension() == ".wav") {
        clip = ReadWav(ReadFile(file), clipName);
    } else if (std::filesystem::is_regular_file(meta)) {
        // With exceptions off, broken JSON comes back as a discarded value, and the condition
        // below tests for that before it dereferences length.
        const auto json = nlohmann::json::parse(ReadFile(meta), nullptr, false);
        const auto length = json.is_object() ? json.find("length") : json.end();
        if (json.is_discarded() || !json.is_object() || length == json.end() || !length->is_number() ||
            !std::isfinite(length->get<double>()) || length->get<double>() < 0) {
            throw InvalidDataException("The metadata of the audio clip '" + name +
                                       "' has no valid \"length\" in seconds.");
        }
        clip.length = length->get<float>();
    }
    if (haveFile) {
        clip.file = file;
    }
    return clip;
}
} // namespace Corvella::Engine
