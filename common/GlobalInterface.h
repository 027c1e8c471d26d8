#pragma once
// Host hooks at the bottom of the framework: units that must not depend on windows
// show messages, redirect them and write log lines through these. Every hook may be
// absent and every caller tolerates that.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kv {

// The message service registers its implementation here at start-up.
class IMessages {
public:
    virtual ~IMessages() = default;
    virtual void Inf_OLite(const std::string& text) = 0;
    virtual void BladOk_OLite(const std::string& text) = 0;
    virtual bool PYTTN_Lite(const std::string& text) = 0;  // true for "Tak"
};

std::shared_ptr<IMessages> GlobalMessages();
void SetGlobalMessages(std::shared_ptr<IMessages> messages);

// Sends message texts somewhere else (a log, a report) instead of showing a window. The
// message box, database error handling and the report window hand their texts to it
// while it is active.
class TKomPrzekierowanie {
public:
    TKomPrzekierowanie() = default;
    explicit TKomPrzekierowanie(std::function<void(const std::string&)> sink, bool active = true)
        : Active(active), Sink(std::move(sink)) {}

    bool Active = false;
    std::function<void(const std::string&)> Sink;

    bool IsActive() const { return Active && Sink; }
    void Send(const std::string& text) const {
        if (Sink) Sink(text);
    }
};

// The message redirect a host program may install (nothing in the framework does). Main
// thread only, like the windows it stands in for.
extern std::shared_ptr<TKomPrzekierowanie> KomPrzekierowanie;

// Whether a redirect is installed and active: its user then sends the text instead of
// showing it.
bool KomPrzekierowanieAktywne();

// A diagnostic logger installed by a host program (nothing in this system installs
// one). Verbose means no user sits at the screen: windows are suppressed.
class TGlobalLogger {
public:
    bool Verbose = false;
    virtual ~TGlobalLogger() = default;
    virtual void Log(const std::string& text, int level) = 0;
};

// Not owned: the host program keeps the logger alive while it is installed.
TGlobalLogger* GlobalLogger();
void SetGlobalLogger(TGlobalLogger* logger);

// Level 100 is ordinary trace, 200 important. Nothing happens without a logger.
void LogMsg(const std::string& text, int level);

// The error box of the message service, or the plain message box when none is registered.
void ShowErrorMsg(const std::string& text);

// The plain message box of this window-free layer. An empty function restores the
// default, which writes "caption: text" to standard error.
using PlainMessageBoxFn = std::function<void(const std::string& caption, const std::string& text)>;
void SetPlainMessageBox(PlainMessageBoxFn box);
// Shows text in the plain box under the application's title.
void PlainMessageBox(const std::string& text);

}  // namespace kv
