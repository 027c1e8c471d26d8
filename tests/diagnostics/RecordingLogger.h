#pragma once
// A GlobalLogger that keeps its lines, installed for the life of the object and removed again
// on every way out of a test.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/GlobalInterface.h"

namespace kv::test {

class RecordingLogger : public TGlobalLogger {
public:
    explicit RecordingLogger(bool verbose = false) {
        Verbose = verbose;
        previous_ = GlobalLogger();
        SetGlobalLogger(this);
    }
    ~RecordingLogger() override { SetGlobalLogger(previous_); }
    RecordingLogger(const RecordingLogger&) = delete;
    RecordingLogger& operator=(const RecordingLogger&) = delete;

    // The agent's thread logs too: the lines are kept under a lock.
    void Log(const std::string& text, int level) override {
        const std::lock_guard guard(lock_);
        lines_.emplace_back(text, level);
    }

    bool Contains(const std::string& part) const {
        const std::lock_guard guard(lock_);
        for (const auto& line : lines_)
            if (line.first.find(part) != std::string::npos) return true;
        return false;
    }
    std::size_t Count() const {
        const std::lock_guard guard(lock_);
        return lines_.size();
    }
    std::vector<std::pair<std::string, int>> Lines() const {
        const std::lock_guard guard(lock_);
        return lines_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::pair<std::string, int>> lines_;
    TGlobalLogger* previous_ = nullptr;
};

}  // namespace kv::test
