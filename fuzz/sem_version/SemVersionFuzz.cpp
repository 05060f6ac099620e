// Version texts from app stores, device systems and remote configuration. A text that parses prints as a
// version that parses back to the same value; one that does not leaves the version all zeros.

#include "FuzzSupport.h"

#include "framework/common/SemVersion.h"

#include <string>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SemVersion version(9, 9, 9, 9);
    if (!SemVersion::TryParse(Fuzz::AsText(data, size), version)) {
        Fuzz::Check(version == SemVersion(), "a failed parse left a version behind");
        return 0;
    }
    const std::string text = version.ToString();
    SemVersion again;
    Fuzz::Check(SemVersion::TryParse(text, again), "a printed version does not parse: " + text);
    Fuzz::Check(again == version, "a printed version parses to another value: " + text);
    Fuzz::Check(again.ToString() == text, "the same version prints differently: " + text);
    Fuzz::Check(version.ToVersionCode() >= 0, "a negative version code: " + text);
    return 0;
}
