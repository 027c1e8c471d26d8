/*
 * Keeps the cache policy's shared state in process-wide globals: the table names, a changed flag
 * and a change counter per table, the mode of each of the two connections, and a replaceable
 * clock. MarkCacheTableChanged raises a table's counter and sets its flag together, and readers
 * compare CacheTableChangeCount with a count they saved earlier. The clock sits in a
 * function-local static, so TCacheClockScope can swap it and put the previous one back in its
 * destructor. TCacheStateScope zeroes the flags, counters and modes both on entry and on exit.
 */
#include "data/kvQueryCache.h"

#include "db/kvDatabase.h"
#include "db/kvGlobals.h"
#include "platform/core/TextCase.h"

namespace kv {

// Slot 0 is an empty placeholder, so the 1-based indices used by CacheTableIndex, the flags and
// the counters all address the same table; the lookup never visits slot 0.
const std::array<std::string_view, kCacheTableCount + 1> ARRAY_CACHE_QUERY = {
    "",
    "DLATABELI", "SPISDOK", "RODZAJDOK", "ANALITYKA", "SLOWNIKRODZAJ", "SLOWNIKRODZAJ_SPRZ_ANAL",
    "DEFDOK_ANALITYKA", "GRUPADOK", "SYNTETYKIROZRACH", "STAWKAVAT", "RODZGRUPKTR", "RODZGRUPKART",
    "CECHA", "CECHADOKK", "WALUTA", "KRAJ", "MIEJSCESPRZEDAZY", "MIEJSCEZAKUPU", "MAGAZYN", "DEFKBI",
    "SPISWZOROWKONT", "ROKKAL", "ROKOBR", "MIESOBR", "DEFDOK", "TRASY", "GRUPAKS", "UZYTKOWNIK",
    "DEFWSKAZDEKR", "DEFDEKRDOK", "TYPPOZYCJI_ANALITYKA", "BUDZET", "WZORPLANUKONT",
    "SYNTETYKIROZRACHKONTA", "POZDEKRETU", "WSKAZDEKR", "WYSTCECHDEFDOK", "DEFCENY", "TYPNAZWAKART",
    "WOJEWODZTWO", "MSCWYSTDOK", "RODZGRUPZLEC", "ZLEC_TYP_ANALITYKA",
};

std::array<bool, kCacheTableCount + 1> CacheQueryChanged{};
std::uint8_t CacheQueryModeDefault = 0;
std::uint8_t CacheQueryModeSecondary = 0;

namespace {

// The counts are private to this file, so only MarkCacheTableChanged and Reset change them;
// between resets they only grow.
std::array<std::uint64_t, kCacheTableCount + 1> changeCounts{};

TCacheClock& Clock() {
    static TCacheClock clock;
    return clock;
}

}  // namespace

// This is a linear scan from 1 that ignores case. For example, "waluta" matches slot 15, and an
// unknown name gives 0.
int CacheTableIndex(std::string_view tableName) {
    for (int i = 1; i <= kCacheTableCount; ++i)
        if (platform::SameTextAscii(ARRAY_CACHE_QUERY[static_cast<std::size_t>(i)], tableName)) return i;
    return 0;
}

std::uint8_t CacheQueryModeOf(const TFIBDatabase* database) {
    // A null database never matches, so it falls back to the default mode even when
    // SecondaryDatabase is also null.
    if (database != nullptr && database == static_cast<const TFIBDatabase*>(SecondaryDatabase))
        return CacheQueryModeSecondary;
    return CacheQueryModeDefault;
}

void MarkCacheTableChanged(int index) {
    // Out-of-range indices are ignored, including the 0 that CacheTableIndex returns for an
    // unknown table, so the unused slot is never marked.
    if (index < 1 || index > kCacheTableCount) return;
    CacheQueryChanged[static_cast<std::size_t>(index)] = true;
    ++changeCounts[static_cast<std::size_t>(index)];
}

std::uint64_t CacheTableChangeCount(int index) {
    if (index < 1 || index > kCacheTableCount) return 0;
    return changeCounts[static_cast<std::size_t>(index)];
}

std::chrono::steady_clock::time_point CacheNow() {
    // An empty std::function tests false, so without an installed test clock the real steady clock
    // is used.
    return Clock() ? Clock()() : std::chrono::steady_clock::now();
}

// The current clock is moved into previous_ before the new one is installed, so nested scopes
// restore in reverse order.
TCacheClockScope::TCacheClockScope(TCacheClock clock) : previous_(std::move(Clock())) {
    Clock() = std::move(clock);
}

TCacheClockScope::~TCacheClockScope() { Clock() = std::move(previous_); }

void TCacheStateScope::Reset() {
    CacheQueryChanged.fill(false);
    changeCounts.fill(0);
    CacheQueryModeDefault = 0;
    CacheQueryModeSecondary = 0;
}

}  // namespace kv
