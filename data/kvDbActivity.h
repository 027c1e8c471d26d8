#pragma once
// The database activity indicator: one byte that tells other programs what the suite's
// database layer is doing. 1 while a dataset opens or a statement executes, 2 while a post
// runs, 3 while a row lock runs, 0 otherwise. This system only sets it.

#include <cstdint>

namespace kv {

enum TDbActivity : std::uint8_t { daNone = 0, daExecute = 1, daPost = 2, daLockRow = 3 };

[[nodiscard]] TDbActivity DbActivity() noexcept;

// Sets the indicator for the length of a scope and puts 0 back on every way out.
class [[nodiscard]] TDbActivityScope {
public:
    explicit TDbActivityScope(TDbActivity activity) noexcept;
    ~TDbActivityScope();
    TDbActivityScope(const TDbActivityScope&) = delete;
    TDbActivityScope& operator=(const TDbActivityScope&) = delete;
};

}  // namespace kv
