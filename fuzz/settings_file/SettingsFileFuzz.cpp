// The settings file "prefs.bin" as it is found on the device: reading never fails, and what was read is
// kept whole: written again, it reads back as exactly the same pairs, undamaged.

#include "FuzzSupport.h"

#include "backend/settings/SettingsFile.h"

#include <string>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SettingsFile::Content content = SettingsFile::Read(Fuzz::AsBytes(data, size));
    const std::string written = SettingsFile::Write(content.Pairs);
    const auto again = SettingsFile::Read(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    Fuzz::Check(!again.Damaged, "a written settings file reads as damaged");
    Fuzz::Check(again.Pairs == content.Pairs, "a written settings file reads back other pairs");
    Fuzz::Check(SettingsFile::Write(again.Pairs) == written, "the same pairs write other bytes");
    return 0;
}
