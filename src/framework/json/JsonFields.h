#pragma once

// The declarative field mapping of records to JSON objects.
//
// A record lists its fields once, in declaration order, right after its definition (in the record's own
// namespace); the JSON member of each field is named exactly as the field:
//
//     struct WordPuzzleCellPositionDto { std::int32_t x = 0; std::int32_t y = 0; };
//     CORVELLA_JSON_FIELDS(WordPuzzleCellPositionDto, x, y)
//
// A member whose JSON name is not a C++ identifier uses the table form:
//
//     CORVELLA_JSON_RECORD(Product, CORVELLA_JSON_FIELD(id), CORVELLA_JSON_FIELD_NAMED(storeId, "store-id"))
//
// A record deriving from a mapped record lists only its own fields; the base's come first:
//
//     CORVELLA_JSON_DERIVED_FIELDS(WordLevelRulesV2, LevelNumberToFileNameDto, d, c, s, cmlpmt)
//
// Inside a class body (needed for class templates and private fields), the FRIEND forms do the same:
//
//     template <typename T> struct LevelNameMappingDtoT {
//         std::vector<T> levelConfigs;
//         CORVELLA_JSON_FRIEND_FIELDS(LevelNameMappingDtoT, levelConfigs)
//     };
//
// The macros define a constexpr function CorvellaJsonFields(const T*) that argument-dependent lookup finds;
// it returns a tuple of Field entries (key, pointer to member). Writing such a function by hand is the same.
// The namespace-scope forms make it a function template with one defaulted parameter, so that its tuple type
// is worked out only where a record is read or written, not in every file that merely includes the record's
// header (configuration schemas hold dozens of records; deducing every table cost each includer seconds).

#include <string_view>
#include <tuple>

namespace Corvella::Json {

template <typename Class, typename Member> struct FieldInfo {
    using ClassType = Class;
    using MemberType = Member;
    std::string_view key;
    Member Class::*member;
};

template <typename Class, typename Member>
constexpr FieldInfo<Class, Member> Field(std::string_view key, Member Class::*member) noexcept {
    return {key, member};
}

// A type with a field table.
template <typename T>
concept JsonRecord = requires {
    CorvellaJsonFields(static_cast<const T*>(nullptr));
};

template <JsonRecord T> constexpr auto FieldsOf() {
    return CorvellaJsonFields(static_cast<const T*>(nullptr));
}

} // namespace Corvella::Json

// --- macro machinery: CORVELLA_JSON_DETAIL_FOR_EACH(m, a, b, c) gives m(a), m(b), m(c) ---
#define CORVELLA_JSON_DETAIL_PARENS ()
#define CORVELLA_JSON_DETAIL_EXPAND(...)                                                                               \
    CORVELLA_JSON_DETAIL_EXPAND4(                                                                                      \
        CORVELLA_JSON_DETAIL_EXPAND4(CORVELLA_JSON_DETAIL_EXPAND4(CORVELLA_JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define CORVELLA_JSON_DETAIL_EXPAND4(...)                                                                              \
    CORVELLA_JSON_DETAIL_EXPAND3(                                                                                      \
        CORVELLA_JSON_DETAIL_EXPAND3(CORVELLA_JSON_DETAIL_EXPAND3(CORVELLA_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define CORVELLA_JSON_DETAIL_EXPAND3(...)                                                                              \
    CORVELLA_JSON_DETAIL_EXPAND2(                                                                                      \
        CORVELLA_JSON_DETAIL_EXPAND2(CORVELLA_JSON_DETAIL_EXPAND2(CORVELLA_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define CORVELLA_JSON_DETAIL_EXPAND2(...)                                                                              \
    CORVELLA_JSON_DETAIL_EXPAND1(                                                                                      \
        CORVELLA_JSON_DETAIL_EXPAND1(CORVELLA_JSON_DETAIL_EXPAND1(CORVELLA_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define CORVELLA_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define CORVELLA_JSON_DETAIL_FOR_EACH(macro, ...)                                                                      \
    __VA_OPT__(CORVELLA_JSON_DETAIL_EXPAND(CORVELLA_JSON_DETAIL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define CORVELLA_JSON_DETAIL_FOR_EACH_HELPER(macro, first, ...)                                                        \
    macro(first) __VA_OPT__(, CORVELLA_JSON_DETAIL_FOR_EACH_AGAIN CORVELLA_JSON_DETAIL_PARENS(macro, __VA_ARGS__))
#define CORVELLA_JSON_DETAIL_FOR_EACH_AGAIN() CORVELLA_JSON_DETAIL_FOR_EACH_HELPER

// One entry of a table: the field under its own name, or under a given JSON key.
#define CORVELLA_JSON_FIELD(member) ::Corvella::Json::Field(#member, &CorvellaJsonSelf::member)
#define CORVELLA_JSON_FIELD_NAMED(member, key) ::Corvella::Json::Field(key, &CorvellaJsonSelf::member)

// Table form: the entries are CORVELLA_JSON_FIELD / CORVELLA_JSON_FIELD_NAMED.
#define CORVELLA_JSON_RECORD(Type, ...)                                                                                \
    template <typename CorvellaJsonSelf = Type> [[maybe_unused]] constexpr auto CorvellaJsonFields(const Type*) {      \
        return ::std::make_tuple(__VA_ARGS__);                                                                         \
    }

// Field names only.
#define CORVELLA_JSON_FIELDS(Type, ...)                                                                                \
    CORVELLA_JSON_RECORD(Type, CORVELLA_JSON_DETAIL_FOR_EACH(CORVELLA_JSON_FIELD, __VA_ARGS__))

// The base record's fields, then these.
#define CORVELLA_JSON_DERIVED_FIELDS(Type, Base, ...)                                                                  \
    template <typename CorvellaJsonSelf = Type> [[maybe_unused]] constexpr auto CorvellaJsonFields(const Type*) {      \
        return ::std::tuple_cat(                                                                                       \
            CorvellaJsonFields(static_cast<const Base*>(static_cast<const CorvellaJsonSelf*>(nullptr))),               \
            ::std::make_tuple(CORVELLA_JSON_DETAIL_FOR_EACH(CORVELLA_JSON_FIELD, __VA_ARGS__)));                       \
    }

// In-class forms.
#define CORVELLA_JSON_FRIEND_RECORD(Type, ...)                                                                         \
    friend constexpr auto CorvellaJsonFields(const Type*) {                                                            \
        using CorvellaJsonSelf = Type;                                                                                 \
        return ::std::make_tuple(__VA_ARGS__);                                                                         \
    }
#define CORVELLA_JSON_FRIEND_FIELDS(Type, ...)                                                                         \
    CORVELLA_JSON_FRIEND_RECORD(Type, CORVELLA_JSON_DETAIL_FOR_EACH(CORVELLA_JSON_FIELD, __VA_ARGS__))
