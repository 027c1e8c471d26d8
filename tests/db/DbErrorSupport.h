#pragma once
// Helpers of the error-handling tests: server errors as the access layer builds them from a
// status vector, a recording error-window presenter, and guards that restore the process-wide
// hooks the tests install.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/GlobalInterface.h"
#include "db/IbErrorWnd.h"
#include "db/access/FIBError.h"
#include "platform/firebird/FbError.h"

namespace kv::test {

// An EFIBInterBaseError with these status codes and status lines (as fb_interpret gives them).
inline EFIBInterBaseError ServerError(std::vector<long> codes, int sqlCode, std::string sqlMessage,
                                      std::vector<std::string> lines) {
    platform::fb::FbError::Parts parts;
    parts.codes = std::move(codes);
    parts.sqlCode = sqlCode;
    parts.sqlMessage = std::move(sqlMessage);
    parts.messages = std::move(lines);
    return EFIBInterBaseError(platform::fb::FbError(std::move(parts)));
}

// Records every window it is asked to show and answers with a chosen result.
class RecordingPresenter : public IIbErrorWndPresenter {
public:
    struct Shown {
        std::string label;
        std::string details;
        TErrorWndStyle style;
    };
    TIbErrorWndResult answer = TIbErrorWndResult::Ok;
    std::vector<Shown> shown;
    std::function<void(TfIbErrorWnd&)> whileShown;

    TIbErrorWndResult ShowModal(TfIbErrorWnd& window) override {
        window.FormActivate();
        shown.push_back({window.LabelText(), window.DetailsText(), window.WndStyle()});
        if (whileShown) whileShown(window);
        return answer;
    }
};

// Installs a presenter for its lifetime.
class PresenterScope {
public:
    explicit PresenterScope(std::shared_ptr<IIbErrorWndPresenter> presenter) { SetIbErrorWndPresenter(std::move(presenter)); }
    ~PresenterScope() { SetIbErrorWndPresenter(nullptr); }
    PresenterScope(const PresenterScope&) = delete;
    PresenterScope& operator=(const PresenterScope&) = delete;
};

class RecordingLogger : public TGlobalLogger {
public:
    std::vector<std::pair<std::string, int>> lines;
    void Log(const std::string& text, int level) override { lines.emplace_back(text, level); }
    std::string All() const {
        std::string all;
        for (const auto& [text, level] : lines) all += text + "\n";
        return all;
    }
};

// Installs a logger for its lifetime.
class LoggerScope {
public:
    explicit LoggerScope(TGlobalLogger& logger) : saved_(GlobalLogger()) { SetGlobalLogger(&logger); }
    ~LoggerScope() { SetGlobalLogger(saved_); }
    LoggerScope(const LoggerScope&) = delete;
    LoggerScope& operator=(const LoggerScope&) = delete;

private:
    TGlobalLogger* saved_;
};

// Installs an active message redirect for its lifetime, collecting what it receives.
class RedirectScope {
public:
    RedirectScope() : saved_(KomPrzekierowanie) {
        KomPrzekierowanie = std::make_shared<TKomPrzekierowanie>([this](const std::string& text) { texts.push_back(text); });
    }
    ~RedirectScope() { KomPrzekierowanie = saved_; }
    RedirectScope(const RedirectScope&) = delete;
    RedirectScope& operator=(const RedirectScope&) = delete;
    std::vector<std::string> texts;

private:
    std::shared_ptr<TKomPrzekierowanie> saved_;
};

}  // namespace kv::test
