#pragma once
// Values in message buffers: readers of one column of a row buffer, and the conversions
// between the server's representations and the platform's (TDateTime, scaled integers).
// The readers work on any buffer laid out by the column's metadata (the statement's own
// output buffer or a copy the layer above keeps), allocate nothing except ReadText, and do
// not look at the null indicator: test ReadIsNull first.

#include <ibase.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/firebird/Metadata.h"

namespace platform::fb {

using BlobId = ISC_QUAD;
using platform::TDateTime;

inline bool operator==(const BlobId& a, const BlobId& b) {
    return a.gds_quad_high == b.gds_quad_high && a.gds_quad_low == b.gds_quad_low;
}

// ISC_DATE counts days from 17 November 1858; ISC_TIME counts 1/10000 s from midnight.
inline constexpr ISC_DATE kDateOfDayZero = 15018;  // 30 December 1899, TDateTime 0
inline constexpr std::int64_t kTimeUnitsPerDay = 864000000;

TDateTime ToDateTime(ISC_DATE date, ISC_TIME time);
// Rounds to 1/10000 s; a time that rounds up to midnight moves to the next day.
ISC_TIMESTAMP ToTimestamp(TDateTime value);

// Exact change of scale of a scaled integer (value * 10^fromScale); rounds half away from
// zero when digits are dropped. FbClientError when the result does not fit in 64 bits.
std::int64_t Rescale(std::int64_t value, int fromScale, int toScale);

inline bool ReadIsNull(const Column& c, const unsigned char* row) {
    std::int16_t indicator;
    std::memcpy(&indicator, row + c.nullOffset, sizeof indicator);
    return indicator != 0;
}

// The value as a scaled integer value * 10^-scale: a NUMERIC(15,2) column read with scale -2
// gives its exact hundredths, with scale 0 the rounded whole number. Integer, NUMERIC/DECIMAL,
// floating and BOOLEAN columns.
std::int64_t ReadScaled(const Column& c, const unsigned char* row, int scale);
inline std::int64_t ReadInt64(const Column& c, const unsigned char* row) { return ReadScaled(c, row, 0); }
std::int32_t ReadInt32(const Column& c, const unsigned char* row);  // FbClientError when out of range
std::int16_t ReadInt16(const Column& c, const unsigned char* row);

double ReadDouble(const Column& c, const unsigned char* row);
// TIMESTAMP, DATE (midnight) and TIME (day 0) columns, to the 1/10000 s.
TDateTime ReadDateTime(const Column& c, const unsigned char* row);
// BOOLEAN; numeric columns are true when greater than 0.
bool ReadBool(const Column& c, const unsigned char* row);
BlobId ReadBlobId(const Column& c, const unsigned char* row);

// The bytes of a CHAR (with its padding) or VARCHAR column as the server sent them: still in
// the connection's character set. Points into the buffer.
std::string_view ReadBytes(const Column& c, const unsigned char* row);
// The same in UTF-8 by the one text rule (IsWin1250CharSet).
std::string ReadText(const Column& c, const unsigned char* row);

}  // namespace platform::fb
