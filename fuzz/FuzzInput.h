#pragma once
// What every parser harness shares: one fuzz input split into the parts the harness needs,
// and the check that ends the run when a property does not hold. Inputs are split at line
// feeds, so that corpus files stay readable: the first lines carry the harness's choices,
// the rest is the text under test.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kv::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return rest_.empty(); }

    // The text up to the next line feed (which is dropped), or all that is left.
    std::string_view Line() {
        const std::size_t end = rest_.find('\n');
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return line;
    }

    // One byte; 0 once the input is used up.
    std::uint8_t Byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }

    // Whatever is left.
    std::string_view Rest() {
        const std::string_view rest = rest_;
        rest_ = {};
        return rest;
    }

private:
    std::string_view rest_;
};

// A broken property: names it with the text involved and ends the process, so that the fuzzer
// keeps the input and the corpus replay fails.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  with: \"");
        for (const char c : detail) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F || c == '"' || c == '\\')
                std::fprintf(stderr, "\\x%02X", u);
            else
                std::fputc(c, stderr);
        }
        std::fprintf(stderr, "\"\n");
    }
    std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) Fail(what, detail);
}

}  // namespace kv::fuzz
