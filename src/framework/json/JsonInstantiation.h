#pragma once

// Reading and writing a record compiled once, in one source file, instead of in every file that reads or
// writes it. A record that is large, or read in many files (configuration records, saved games), declares
// its two mapping functions in its header, at global scope after its namespace:
//
//     CORVELLA_JSON_EXTERN(Corvella::Tillora::StoreConfig);
//
// and one source file of its library defines them, with JsonCodec.h:
//
//     CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StoreConfig);
//
// Every record the defined functions read and write (its members' record types) is either declared the same
// way and defined beside it, or compiled into that one file. Nothing else changes: both flavours, and the
// lists, optionals and pointers of the record, read and write it through these two functions.

#include <nlohmann/json_fwd.hpp>

namespace Corvella::Json {

using JsonValue = nlohmann::ordered_json;
struct ReadOptions;

namespace Detail {
template <typename T> JsonValue WriteValue(const T& value);
template <typename T> void ReadValue(const JsonValue& json, T& value, const ReadOptions& options);
} // namespace Detail

} // namespace Corvella::Json

#define CORVELLA_JSON_EXTERN(...)                                                                                      \
    extern template ::Corvella::Json::JsonValue Corvella::Json::Detail::WriteValue<__VA_ARGS__>(const __VA_ARGS__&);   \
    extern template void Corvella::Json::Detail::ReadValue<__VA_ARGS__>(                                               \
        const ::Corvella::Json::JsonValue&, __VA_ARGS__&, const ::Corvella::Json::ReadOptions&)

#define CORVELLA_JSON_INSTANTIATE(...)                                                                                 \
    template ::Corvella::Json::JsonValue Corvella::Json::Detail::WriteValue<__VA_ARGS__>(const __VA_ARGS__&);          \
    template void Corvella::Json::Detail::ReadValue<__VA_ARGS__>(const ::Corvella::Json::JsonValue&, __VA_ARGS__&,     \
                                                                 const ::Corvella::Json::ReadOptions&)
