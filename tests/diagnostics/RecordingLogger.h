#pragma once
// A GlobalLogger that keeps its lines, installed for the life of the object and removed again
// on every way out of a test.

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

    void Log(const std::string& text, int level) override { lines.emplace_back(text, level); }

    bool Contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.first.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::pair<std::string, int>> lines;

private:
    TGlobalLogger* previous_ = nullptr;
};

}  // namespace kv::test
