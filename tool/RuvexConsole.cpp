#include "tool/RuvexConsole.h"

#include <memory>
#include <ostream>
#include <streambuf>

#include "tool/PytHaslo.h"
#include "tool/RuvexStart.h"
#include "tool/SerwerInfoInput.h"
#include "ui/input/CzytajCosConsole.h"
#include "ui/messages/KomConsole.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/Messages.h"
#include "ui/progress/Postep.h"
#include "ui/progress/PostepConsole.h"
#include "diagnostics/Benchmarker.h"

namespace kv {
namespace {

// Passes everything on and remembers the last character, so the result lines can be sure to
// start a line of their own whatever a message box left behind.
class LastCharBuf : public std::streambuf {
public:
    explicit LastCharBuf(std::streambuf* target) : target_(target) {}
    bool AtLineStart() const { return last_ == '\n'; }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        last_ = traits_type::to_char_type(ch);
        return target_->sputc(last_);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n > 0) last_ = s[n - 1];
        return target_->sputn(s, n);
    }
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
    char last_ = '\n';
};

}  // namespace

int RunRuvexConsole(std::istream& in, std::ostream& out, const std::string& exePath, bool hideOnTerminal,
                    std::function<void(int)> pause) {
    LastCharBuf tracking(out.rdbuf());
    std::ostream console(&tracking);
    SetKomPresenter(std::make_shared<TKomConsolePresenter>(in, console));
    RegisterGlobalMessages();
    SetKomCloseNewModalsQuery([] { return TBenchmarker::Instance().CloseNewModals(); });
    GlobalnyPostep().SetPresenter(std::make_shared<TPostepConsolePresenter>());
    SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(in, console, hideOnTerminal));
    InstallSerwerInfoCzytajCos();

    TRuvexStart start(exePath);
    start.PasswordView = std::make_shared<TPytHasloConsole>(in, console, hideOnTerminal);
    start.Pause = std::move(pause);
    const TRuvexStan stan = start.FormCreate();
    if (stan != TRuvexStan::Ended) {
        if (!tracking.AtLineStart()) console << '\n';
        console << start.ServerVersion << '\n' << start.ServerImplementation << '\n' << std::flush;
        // Waiting for the operator: a line, or the end of input, ends the tool like Esc.
        std::string line;
        ReadConsoleLine(in, console, line, false);
    }
    // The presenters write to this function's stream: none of them may outlive it.
    SetKomPresenter(nullptr);
    SetCzytajCosPresenter(nullptr);
    GlobalnyPostep().SetPresenter(nullptr);
    SetKomCloseNewModalsQuery({});
    return stan == TRuvexStan::Ended ? 1 : 0;
}

}  // namespace kv
