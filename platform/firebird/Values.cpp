/*
 * Reads column values out of a fetched row buffer and converts between the server's dates and
 * TDateTime. Each Read function finds the column's bytes at row + offset, loads them according to
 * the SQL type and converts them to the requested type. When the type cannot be read that way or
 * the value does not fit, it throws FbClientError with the column's label. Rescale moves scaled
 * integers between scales, multiplying with an overflow check or dividing with rounding.
 */
#include "platform/firebird/Values.h"

#include <cmath>
#include <limits>

#include "platform/core/Win1250.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/Text.h"

namespace platform::fb {
namespace {

// kPow10[n] is 10^n for n from 0 to kMaxPow10. 10^18 is the largest power of ten that fits in an
// int64.
constexpr std::int64_t kPow10[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000,
                                   1000000000000000000};
constexpr int kMaxPow10 = 18;

template <typename T>
T Load(const unsigned char* p) {
    T value;
    // memcpy reads the value without depending on the alignment of p.
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::string ColumnLabel(const Column& c) {
    const std::string& name = !c.alias.empty() ? c.alias : c.name;
    return name.empty() ? "Column" : "Column \"" + name + "\"";
}

[[noreturn]] void CannotRead(const Column& c, const char* as) {
    throw FbClientError(ColumnLabel(c) + " of type " + TypeName(c) + " cannot be read as " + as);
}

[[noreturn]] void OutOfRange(const Column& c, const char* as) {
    throw FbClientError(ColumnLabel(c) + ": the value does not fit in " + std::string(as));
}

// The raw integer of an integer-typed column, whatever its width.
bool LoadInteger(const Column& c, const unsigned char* data, std::int64_t& out) {
    switch (c.type) {
        case SQL_SHORT: out = Load<std::int16_t>(data); return true;
        case SQL_LONG: out = Load<std::int32_t>(data); return true;
        case SQL_INT64: out = Load<std::int64_t>(data); return true;
        default: return false;
    }
}

bool LoadFloating(const Column& c, const unsigned char* data, double& out) {
    switch (c.type) {
        case SQL_FLOAT: out = Load<float>(data); return true;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: out = Load<double>(data); return true;
        default: return false;
    }
}

double PowerOfTen(int exponent) {
    // Exact for |exponent| <= 22, so one division or multiplication rounds correctly.
    return std::pow(10.0, exponent);
}

}  // namespace

TDateTime ToDateTime(ISC_DATE date, ISC_TIME time) {
    // TDateTime holds the days from day zero as its whole part and the time of day as its
    // fraction. For example, noon on the day after day zero is 1.5.
    const double days = static_cast<double>(date - kDateOfDayZero);
    const double fraction = static_cast<double>(time) / static_cast<double>(kTimeUnitsPerDay);
    // Before day 0 the time of day is the absolute value of the fraction.
    return days >= 0 ? days + fraction : days - fraction;
}

ISC_TIMESTAMP ToTimestamp(TDateTime value) {
    const double whole = std::trunc(value);
    std::int64_t days = static_cast<std::int64_t>(whole);
    // The fraction is taken as an absolute value, matching ToDateTime, and rounded to the nearest
    // time unit.
    std::int64_t units = std::llround(std::fabs(value - whole) * static_cast<double>(kTimeUnitsPerDay));
    // Rounding can reach a whole day. For example, 2.9999999999 gives kTimeUnitsPerDay units,
    // which carries over into the day count as midnight of day 3.
    if (units >= kTimeUnitsPerDay) {
        units -= kTimeUnitsPerDay;
        ++days;
    }
    ISC_TIMESTAMP result;
    result.timestamp_date = static_cast<ISC_DATE>(days + kDateOfDayZero);
    result.timestamp_time = static_cast<ISC_TIME>(units);
    return result;
}

std::int64_t Rescale(std::int64_t value, int fromScale, int toScale) {
    // Scales are negative decimal exponents: the value 12345 at scale -2 means 123.45.
    if (fromScale == toScale || value == 0) return value;
    if (toScale < fromScale) {
        const int digits = fromScale - toScale;
        std::int64_t result;
        // Moving to more decimals multiplies, so 12 going from scale 0 to scale -2 gives 1200. A
        // factor beyond the table or a product over 64 bits throws.
        if (digits > kMaxPow10 || __builtin_mul_overflow(value, kPow10[digits], &result))
            throw FbClientError("Numeric overflow: " + std::to_string(value) + " with " +
                                std::to_string(-toScale) + " decimals does not fit in 64 bits");
        return result;
    }
    const int digits = toScale - fromScale;
    if (digits > kMaxPow10) return 0;  // |value| < 10^19 / 2: rounds to zero
    const std::int64_t divisor = kPow10[digits];
    std::int64_t quotient = value / divisor;
    const std::int64_t remainder = value % divisor;
    // Rounds half away from zero. For 125 going from scale -2 to -1, the quotient is 12 and the
    // remainder 5, and 5 >= 5 makes 13. For -125 the remainder -5 takes the second branch and
    // gives -13.
    if (remainder >= divisor - remainder) ++quotient;
    else if (-remainder >= divisor + remainder) --quotient;
    return quotient;
}

std::int64_t ReadScaled(const Column& c, const unsigned char* row, int scale) {
    const unsigned char* data = row + c.offset;
    std::int64_t integer;
    if (LoadInteger(c, data, integer)) return Rescale(integer, c.scale, scale);
    double floating;
    if (LoadFloating(c, data, floating)) {
        // A floating value is scaled and then rounded, so 2.5 read at scale -1 gives 25.
        const double scaled = std::round(floating * PowerOfTen(-scale));
        // The negated comparison also treats a NaN, which compares false, as out of range.
        if (!(std::fabs(scaled) < 9.2e18)) OutOfRange(c, "a 64-bit integer");
        return static_cast<std::int64_t>(scaled);
    }
    // A Boolean reads as 0 or 1 at the requested scale, so true at scale -2 gives 100.
    if (c.type == SQL_BOOLEAN) return Rescale(data[0] != 0 ? 1 : 0, 0, scale);
    CannotRead(c, "a number");
}

std::int32_t ReadInt32(const Column& c, const unsigned char* row) {
    // Reading at scale 0 rounds scaled columns before the range check. For example, a stored 25 at
    // scale -1 reads as 3.
    const std::int64_t value = ReadScaled(c, row, 0);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        OutOfRange(c, "a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

std::int16_t ReadInt16(const Column& c, const unsigned char* row) {
    const std::int64_t value = ReadScaled(c, row, 0);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        OutOfRange(c, "a 16-bit integer");
    return static_cast<std::int16_t>(value);
}

double ReadDouble(const Column& c, const unsigned char* row) {
    const unsigned char* data = row + c.offset;
    double floating;
    if (LoadFloating(c, data, floating)) return floating;
    std::int64_t integer;
    if (LoadInteger(c, data, integer)) {
        // A negative scale divides, so 12345 at scale -2 gives 123.45.
        if (c.scale < 0) return static_cast<double>(integer) / PowerOfTen(-c.scale);
        return static_cast<double>(integer) * PowerOfTen(c.scale);
    }
    if (c.type == SQL_BOOLEAN) return data[0] != 0 ? 1.0 : 0.0;
    CannotRead(c, "a floating-point number");
}

TDateTime ReadDateTime(const Column& c, const unsigned char* row) {
    const unsigned char* data = row + c.offset;
    switch (c.type) {
        case SQL_TIMESTAMP: {
            const auto ts = Load<ISC_TIMESTAMP>(data);
            return ToDateTime(ts.timestamp_date, ts.timestamp_time);
        }
        case SQL_TYPE_DATE: return ToDateTime(Load<ISC_DATE>(data), 0);
        // A time on its own is placed on day zero, so the result is just the fraction.
        case SQL_TYPE_TIME: return ToDateTime(kDateOfDayZero, Load<ISC_TIME>(data));
        default: CannotRead(c, "a date-time");
    }
}

bool ReadBool(const Column& c, const unsigned char* row) {
    const unsigned char* data = row + c.offset;
    if (c.type == SQL_BOOLEAN) return data[0] != 0;
    std::int64_t integer;
    // Only positive numbers count as true, so 0 and negative values give false.
    if (LoadInteger(c, data, integer)) return integer > 0;
    double floating;
    if (LoadFloating(c, data, floating)) return floating > 0;
    CannotRead(c, "a Boolean");
}

BlobId ReadBlobId(const Column& c, const unsigned char* row) {
    if (c.type != SQL_BLOB && c.type != SQL_QUAD && c.type != SQL_ARRAY) CannotRead(c, "a BLOB id");
    return Load<BlobId>(row + c.offset);
}

std::string_view ReadBytes(const Column& c, const unsigned char* row) {
    const unsigned char* data = row + c.offset;
    // CHAR gives all c.length bytes as they are stored, while VARCHAR starts with a two-byte
    // length. The returned view points into the row buffer.
    if (c.type == SQL_TEXT) return {reinterpret_cast<const char*>(data), c.length};
    if (c.type == SQL_VARYING) {
        const auto length = Load<std::uint16_t>(data);
        return {reinterpret_cast<const char*>(data + 2), length};
    }
    CannotRead(c, "text");
}

std::string ReadText(const Column& c, const unsigned char* row) {
    const std::string_view bytes = ReadBytes(c, row);
    // Only the character sets chosen by IsWin1250CharSet are converted; UTF-8 and OCTETS bytes are
    // copied as they are.
    return IsWin1250CharSet(c.charSet) ? platform::Win1250ToUtf8(bytes) : std::string(bytes);
}

}  // namespace platform::fb
