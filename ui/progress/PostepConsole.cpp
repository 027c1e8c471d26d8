#include "ui/progress/PostepConsole.h"

#include <poll.h>
#include <unistd.h>

#include <iostream>

#include "ui/progress/Postep.h"

namespace kv {
namespace {

constexpr int kSzerokoscPaska = 30;
constexpr std::chrono::seconds kOdstepLinii{1};

bool JestTerminalem(int fd) { return ::isatty(fd) == 1; }

}  // namespace

TPostepConsolePresenter::TPostepConsolePresenter(int outFd, std::istream& in, int inFd, TPostepZegar zegar)
    : outFd_(outFd),
      in_(in),
      inFd_(inFd),
      zegar_(zegar ? std::move(zegar) : TPostepZegar([] { return std::chrono::steady_clock::now(); })),
      terminal_(JestTerminalem(outFd)) {}

TPostepConsolePresenter::TPostepConsolePresenter() : TPostepConsolePresenter(STDERR_FILENO, std::cin, STDIN_FILENO) {}

std::string TPostepConsolePresenter::Linia(const TPanelElem& wiersz) {
    std::string linia = wiersz.OpisWidoczny() ? wiersz.Opis() : std::string();
    if (!wiersz.MaPasek()) return linia;
    const TkvProgressBarModel& pasek = wiersz.Pasek();
    const int pelne = pasek.FillLength(kSzerokoscPaska);
    if (!linia.empty()) linia += ' ';
    linia += '[' + std::string(static_cast<std::size_t>(pelne), '#') +
             std::string(static_cast<std::size_t>(kSzerokoscPaska - pelne), '.') + "] ";
    const std::string procent = pasek.PercentText();
    linia += std::string(4 - std::min<std::size_t>(4, procent.size()), ' ') + procent;
    if (wiersz.CzasWidoczny()) linia += ' ' + wiersz.CzasTekst();
    return linia;
}

void TPostepConsolePresenter::Zapisz(const std::string& text) const {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(outFd_, data, left);
        if (written <= 0) return;  // a closed terminal: the work goes on without bars
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void TPostepConsolePresenter::Wymaz() {
    if (!terminal_ || narysowane_ == 0) return;
    // To the start of the first line drawn, then everything below it.
    Zapisz("\x1b[" + std::to_string(narysowane_) + "F\x1b[J");
    narysowane_ = 0;
}

void TPostepConsolePresenter::Rysuj(const TZarzadcaPostep& postep) {
    std::string ekran;
    if (narysowane_ > 0) ekran = "\x1b[" + std::to_string(narysowane_) + "F";
    int linie = 0;
    for (const auto& wiersz : postep.Wiersze()) {
        ekran += "\x1b[2K" + Linia(*wiersz) + '\n';
        ++linie;
    }
    if (postep.StopkaWidoczna() && JestTerminalem(inFd_)) {
        ekran += "\x1b[2K(Enter: Przerwij)\n";
        ++linie;
    }
    ekran += "\x1b[J";
    narysowane_ = linie;
    Zapisz(ekran);
}

void TPostepConsolePresenter::Pokaz(TZarzadcaPostep&) { widoczne_ = true; }

void TPostepConsolePresenter::PokazModalnie(TZarzadcaPostep& postep) {
    widoczne_ = true;
    Rysuj(postep);
    postep.Timer();
    widoczne_ = false;
}

void TPostepConsolePresenter::Zamknij(TZarzadcaPostep&) {
    widoczne_ = false;
    Wymaz();
}

void TPostepConsolePresenter::Odswiez(const TZarzadcaPostep& postep, TPostepPowod powod) {
    if (terminal_) {
        if (widoczne_) Rysuj(postep);
        return;
    }
    const TPanelElem* wiersz = postep.AktProgress();
    if (wiersz == nullptr) return;
    const TPostepChwila teraz = zegar_();
    if (powod == TPostepPowod::Krok && teraz - ostatniaLinia_ < kOdstepLinii) return;
    ostatniaLinia_ = teraz;
    Zapisz(Linia(*wiersz) + '\n');
}

void TPostepConsolePresenter::PrzetworzZdarzenia(TZarzadcaPostep& postep) {
    if (!postep.StopkaWidoczna() || !JestTerminalem(inFd_)) return;
    pollfd wejscie{inFd_, POLLIN, 0};
    if (::poll(&wejscie, 1, 0) != 1 || (wejscie.revents & POLLIN) == 0) return;
    std::string linia;
    if (!std::getline(in_, linia)) return;
    // The question is written below the bars; they are drawn afresh under it.
    narysowane_ = 0;
    postep.PrzyciskPrzerwij();
    if (widoczne_) Rysuj(postep);
}

}  // namespace kv
