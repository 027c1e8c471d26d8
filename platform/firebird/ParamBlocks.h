#pragma once
// Database and transaction parameter blocks built from FIBPlus-style "name=value" lines
// ("user_name=SYSDBA", "lc_ctype=WIN1250", "nowait", "lock_write=KLIENCI", ...).
// Names are the client interface's isc_dpb_* / isc_tpb_* constants without the prefix.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/StringList.h"

namespace platform::fb {

// What follows a name in the block.
enum class ParamKind {
    Flag,    // nothing (a "name=value" value is ignored)
    String,  // the value's bytes (at most 255)
    Number,  // a 32-bit integer
};

struct ParamName {
    std::string_view name;
    ParamKind kind;
};

inline constexpr int kDpbNameCount = 83;  // isc_dpb_cdd_pathname (1) .. isc_dpb_os_user (83)
inline constexpr int kTpbNameCount = 21;  // isc_tpb_consistency (1) .. isc_tpb_lock_timeout (21)

// Index = the constant's value; entry 0 is empty (no constant 0).
const std::array<ParamName, kDpbNameCount + 1>& DpbNames();
const std::array<ParamName, kTpbNameCount + 1>& TpbNames();

// The constant of a name (case-insensitive, with or without the "isc_dpb_" / "isc_tpb_"
// prefix); -1 when unknown.
int DpbIndexOf(std::string_view name);
int TpbIndexOf(std::string_view name);

// One item per non-blank line, in order, after the version byte. A line without "=" is a
// name alone. Unknown names, bad numbers and over-long strings throw FbClientError.
[[nodiscard]] std::string BuildDpb(const platform::TStringList& lines);
[[nodiscard]] std::string BuildTpb(const platform::TStringList& lines);

// The value of one item of a DPB (isc_dpb_version1 layout), empty when absent.
std::string FindDpbString(std::string_view dpb, int tag);

}  // namespace platform::fb
