#pragma once

// How providers turn stored bytes into records, and where a tag's data lives.
//
// - DataDeserializer: (stream, requested type) -> the record as std::any (empty: null record).
// - DataBytesDeserializer: the same over a read-only byte view.
// - DataRouter: tag -> path of the data; none (or no router) means the tag itself is the path.

#include <any>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <streambuf>
#include <string>

namespace Corvella::Data {

class DataType;

using DataDeserializer = std::function<std::any(std::istream& stream, const DataType& dataType)>;
using DataBytesDeserializer = std::function<std::any(std::span<const std::uint8_t> bytes, const DataType& dataType)>;
using DataRouter = std::function<std::optional<std::string>(const std::string& tag)>;

struct DataDeserializers {
    // A deserializer that always fails with NotSupportedException "Data deserialization is not supported.".
    static DataDeserializer NotSupported();
    // The router's path of the tag, or the tag itself.
    static std::string Route(const DataRouter& router, const std::string& tag);
};

// A read-only stream over bytes it does not own.
class ByteViewStream final : public std::istream {
public:
    explicit ByteViewStream(std::span<const std::uint8_t> bytes);

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(std::span<const std::uint8_t> bytes);

    protected:
        pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    };
    Buffer buffer_;
};

} // namespace Corvella::Data
