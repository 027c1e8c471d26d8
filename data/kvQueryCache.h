#pragma once
// The cache policy's framework-wide settings: the 43 dictionary tables whose cached queries are
// re-read after a change, their public changed flags, the mode of each of the two connections,
// the expiry of mode 2 and the clock it is measured by.
//
// Beside the public flags every table has a change counter: a cached query remembers the
// counter at its last read and re-reads once its table changed after that, so two cached
// queries of one table both see a change (the first one to notice clears the flag only).

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace kv {

class TFIBDatabase;

inline constexpr int kCacheTableCount = 43;

// Index 1..43 as the suite numbers them (index 0 unused).
extern const std::array<std::string_view, kCacheTableCount + 1> ARRAY_CACHE_QUERY;
// The table changed since a cached query last noticed (index 1..43), all false at start.
extern std::array<bool, kCacheTableCount + 1> CacheQueryChanged;

// 0: change flags only; 1: server events (the event alerter closes cached queries); 2: change
// flags and expiry after kCacheExpiry.
extern std::uint8_t CacheQueryModeDefault;    // for DefaultDatabase
extern std::uint8_t CacheQueryModeSecondary;  // for SecondaryDatabase
inline constexpr std::chrono::seconds kCacheExpiry{5};

// Position (1..43) of a table in ARRAY_CACHE_QUERY, ignoring case; 0 when absent.
[[nodiscard]] int CacheTableIndex(std::string_view tableName);
// The mode of a query on `database`: the secondary connection's for that one, else the
// default connection's.
[[nodiscard]] std::uint8_t CacheQueryModeOf(const TFIBDatabase* database);

// Counts the changes of table `index` (1..43); MarkCacheTableChanged also sets its flag.
void MarkCacheTableChanged(int index);
[[nodiscard]] std::uint64_t CacheTableChangeCount(int index);

// The clock of the expiry; tests replace it for a scope.
using TCacheClock = std::function<std::chrono::steady_clock::time_point()>;
[[nodiscard]] std::chrono::steady_clock::time_point CacheNow();
class [[nodiscard]] TCacheClockScope {
public:
    explicit TCacheClockScope(TCacheClock clock);
    ~TCacheClockScope();
    TCacheClockScope(const TCacheClockScope&) = delete;
    TCacheClockScope& operator=(const TCacheClockScope&) = delete;

private:
    TCacheClock previous_;
};

// Puts the flags, counters and modes back to their start values for its scope (tests).
class [[nodiscard]] TCacheStateScope {
public:
    TCacheStateScope() { Reset(); }
    ~TCacheStateScope() { Reset(); }
    TCacheStateScope(const TCacheStateScope&) = delete;
    TCacheStateScope& operator=(const TCacheStateScope&) = delete;

private:
    static void Reset();
};

}  // namespace kv
