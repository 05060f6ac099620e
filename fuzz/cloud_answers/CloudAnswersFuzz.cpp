// Answers of the cloud backend and the game's services: the first byte chooses the reader, the rest is the
// answer's text.
//   0: a database node's text (ReadNodeText) read as the player's cloud record
//   1: a database node read as the player's public profile
//   2: a node of gifts keyed by id, made into gift records (each keeps its key as "guid")
//   3: the credentials endpoint's answer (sign-in and service tokens)
//   4: the country-code endpoint's answer
// Every record that reads is written and read again the same.

#include "FuzzSupport.h"

#include "backend/cloud/DatabaseUserDataDto.h"
#include "backend/cloud/FirebaseJsonExtensions.h"
#include "backend/cloud/GetCustomTokenResponseDto.h"
#include "backend/cloud/GiftDto.h"
#include "backend/cloud/UserProfileDto.h"
#include "backend/support/CountryCodeResponse.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <optional>
#include <string>

using namespace Corvella;
using namespace Corvella::Cloud;

namespace {

// Reads the record, writes it, reads that and checks it writes the same text again.
template <typename T> void RoundTrip(std::string_view text) {
    T record;
    try {
        record = Json::FieldBased::FromJson<T>(text);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return;
    }
    const std::string written = Json::FieldBased::ToJson(record);
    std::string again;
    try {
        again = Json::FieldBased::ToJson(Json::FieldBased::FromJson<T>(written));
    } catch (const Exception& error) {
        Fuzz::Fail("a cloud record does not read back what it wrote: " + std::string(error.what()));
    }
    Fuzz::Check(again == written, "a cloud record read back from its own text writes something else");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = Fuzz::AsText(data + 1, size - 1);
    try {
        switch (data[0] % 5) {
        case 0:
        case 1: {
            const std::optional<std::string> node = FirebaseJsonExtensions::ReadNodeText(std::string(text));
            if (!node) {
                return 0;
            }
            if (data[0] % 5 == 0) {
                RoundTrip<DatabaseUserDataDto>(*node);
            } else {
                RoundTrip<UserProfileDto>(*node);
            }
            break;
        }
        case 2: {
            const auto gifts = FirebaseJsonExtensions::ConvertJsonDictionaryToArrayOfValues(std::string(text));
            for (const auto& gift : gifts) {
                Fuzz::Check(gift.is_object() && gift.contains("guid"), "a keyed child lost its key");
                RoundTrip<GiftDto>(Json::JsonText::Write(gift));
            }
            break;
        }
        case 3:
            RoundTrip<GetCustomTokenResponseDto>(text);
            break;
        default:
            RoundTrip<Support::CountryCodeResponse>(text);
            break;
        }
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    return 0;
}
