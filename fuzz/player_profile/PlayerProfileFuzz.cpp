// The profile's save object ("player" member of the save): the first byte chooses the reader, the rest is
// the input.
//   0: the save object read into a new profile record (every member, the payments text, task statuses,
//      farm objects, feature states)
//   1: a feature state text: whatever is encoded into the save object's form decodes to itself, and decoding
//      never fails on damaged text

#include "FuzzSupport.h"

#include "player/profile/FeatureStateCodec.h"
#include "player/profile/PlayerInfo.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = Fuzz::AsText(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        Json::JsonValue node;
        try {
            node = Json::JsonText::Parse(text);
        } catch (const Exception& error) {
            Fuzz::Refused(error);
            return 0;
        }
        PlayerInfo info;
        PlayerInfo::LoadContext context;
        context.regularFarms = {"Venice", "Meadow"};
        try {
            static_cast<void>(info.LoadSave(node, context));
        } catch (const Exception& error) {
            Fuzz::Refused(error);
        }
        return 0;
    }
    Fuzz::Check(FeatureStateCodec::Decode(FeatureStateCodec::Encode(text)) == text,
                "a feature state does not decode to what was encoded");
    static_cast<void>(FeatureStateCodec::Decode(text));
    return 0;
}
