// The settings file "prefs.bin" as it is found on the device: reading never fails, and what was read is
// kept whole: written again, it reads back as exactly the same pairs, undamaged. The settings store over the
// file loses none of it at its first write: after a load that read it to its end every pair is in the new
// file, and after a load that read it in part, failed or was cancelled the old bytes are kept as
// "prefs.bin.corrupt".

#include "FuzzSupport.h"

#include "backend/settings/FileKeyValueStorage.h"
#include "backend/settings/KeyComparer.h"
#include "backend/settings/SettingsFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace Corvella;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr const char* AddedKey = "fuzz.added";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

SettingsFile::Content ReadSettings(const std::string& bytes) {
    return SettingsFile::Read(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The pairs the store keeps of a file: the first of several keys that are equal ignoring case.
Pairs Kept(const Pairs& pairs, const KeyEqual& equal) {
    Pairs kept;
    for (const auto& pair : pairs) {
        bool seen = false;
        for (const auto& earlier : kept) {
            seen = seen || equal(earlier.first, pair.first);
        }
        if (!seen) {
            kept.push_back(pair);
        }
    }
    return kept;
}

// The store over the input as prefs.bin, its load cancelled before it runs or not, then one change flushed.
void CheckFirstWrite(std::string_view input, const SettingsFile::Content& content, bool cancelled) {
    const std::filesystem::path folder = std::filesystem::path(Fuzz::ScratchFolder()) / "settings";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.bin";
    std::ofstream(file, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    auto store = std::make_shared<FileKeyValueStorage>(file, KeyComparer::OrdinalIgnoreCase);
    store->SetAutoFlushCooldownMs(-1);
    CancellationTokenSource cancellation;
    if (cancelled) {
        cancellation.Cancel();
    }
    GetResult(store->InitializeAsync(cancellation.Token()));
    store->SetValue(AddedKey, "1");
    GetResult(store->FlushAsync());
    store->Dispose();

    const SettingsFile::Content written = ReadSettings(ReadFile(file));
    Fuzz::Check(!written.Damaged, "the store wrote a damaged settings file");
    const bool keptAside = std::filesystem::exists(store->CorruptFile());
    if (cancelled || content.Damaged) {
        Fuzz::Check(keptAside && ReadFile(store->CorruptFile()) == input,
                    "a settings file that was not read to its end was not kept aside");
        return;
    }
    Fuzz::Check(!keptAside, "a settings file that was read whole was moved aside");
    const KeyEqual equal(KeyComparer::OrdinalIgnoreCase);
    for (const auto& [key, value] : Kept(content.Pairs, equal)) {
        if (equal(key, AddedKey)) {
            continue;
        }
        bool found = false;
        for (const auto& pair : written.Pairs) {
            found = found || (pair.first == key && pair.second == value);
        }
        Fuzz::Check(found, "a pair of the settings file was lost by the first write");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SettingsFile::Content content = SettingsFile::Read(Fuzz::AsBytes(data, size));
    const std::string written = SettingsFile::Write(content.Pairs);
    const auto again = SettingsFile::Read(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    Fuzz::Check(!again.Damaged, "a written settings file reads as damaged");
    Fuzz::Check(again.Pairs == content.Pairs, "a written settings file reads back other pairs");
    Fuzz::Check(SettingsFile::Write(again.Pairs) == written, "the same pairs write other bytes");

    for (const bool cancelled : {false, true}) {
        CheckFirstWrite(Fuzz::AsText(data, size), content, cancelled);
    }
    return 0;
}
