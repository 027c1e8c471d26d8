#pragma once
// The benchmarker's endpoint: a Unix-domain socket named after the process id in the user's
// runtime folder ($XDG_RUNTIME_DIR, else a private folder under /tmp), readable by its owner only.
// Only peers of the same user are served. A frame is: tag (4 bytes), length (4 bytes), that many
// bytes of UTF-8 text, both numbers in the machine's byte order. Tag 546 names the tool's own
// socket; the agent connects to it and sends its frames (542, 548, 549, 551) there.
//
// The agent serves on a thread of its own; a bad frame (unknown tag, a text where none belongs,
// more than 1 MB, invalid UTF-8) is logged and skipped, a connection that breaks off mid-frame
// is logged and closed, and the agent goes on serving.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kv {

class TBenchmarker;

inline constexpr std::uint32_t kBenchmarkFrameLimit = 1024 * 1024;

class TBenchmarkAgent {
public:
    // Listens at once; throws platform::Exception when the socket cannot be made. Without a folder
    // the user's runtime folder.
    explicit TBenchmarkAgent(TBenchmarker& benchmarker, const std::string& folder = {});
    ~TBenchmarkAgent();  // stops serving, joins its thread, removes the socket
    TBenchmarkAgent(const TBenchmarkAgent&) = delete;
    TBenchmarkAgent& operator=(const TBenchmarkAgent&) = delete;

    const std::string& SocketPath() const;

    // Where the agent of process `pid` listens.
    static std::string SocketPathFor(pid_t pid, const std::string& folder = {});
    // $XDG_RUNTIME_DIR/orvana, else /tmp/orvana-<uid>; made owner-only.
    static std::string RuntimeFolder();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// One frame as bytes (for the tool's side and the tests).
std::string BenchmarkFrame(std::uint32_t tag, const std::string& text);

}  // namespace kv
