#pragma once
// The progress manager on a terminal: one text line per task on standard error (description,
// bar, percent, remaining time). On a terminal the lines are redrawn in place; otherwise a line
// is written when a task starts or ends and at most one a second in between. In breakable mode,
// with a terminal on standard input, Enter asks the stop question through the console message
// box.

#include <chrono>
#include <istream>
#include <string>

#include "ui/progress/PanelElem.h"
#include "ui/progress/PostepPresenter.h"

namespace kv {

class TPostepConsolePresenter : public IPostepPresenter {
public:
    // Writes to outFd, reads the Enter key from `in`, whose descriptor is inFd. The streams and
    // descriptors are not owned. Without a clock the steady clock.
    TPostepConsolePresenter(int outFd, std::istream& in, int inFd, TPostepZegar zegar = {});
    TPostepConsolePresenter();  // standard error; standard input

    void Pokaz(TZarzadcaPostep& postep) override;
    void PokazModalnie(TZarzadcaPostep& postep) override;
    void Zamknij(TZarzadcaPostep& postep) override;
    bool Widoczne() const override { return widoczne_; }
    void Odswiez(const TZarzadcaPostep& postep, TPostepPowod powod) override;
    void PrzetworzZdarzenia(TZarzadcaPostep& postep) override;

    // One row as a line: description, a 30-character bar, percent and, once shown, the time.
    static std::string Linia(const TPanelElem& wiersz);

private:
    void Zapisz(const std::string& text) const;
    void Rysuj(const TZarzadcaPostep& postep);
    void Wymaz();

    int outFd_;
    std::istream& in_;
    int inFd_;
    TPostepZegar zegar_;
    bool terminal_;
    bool widoczne_ = false;
    int narysowane_ = 0;  // lines drawn in place, to be redrawn next time
    TPostepChwila ostatniaLinia_{};
};

}  // namespace kv
