#pragma once
// TfPostepOp_V3: the borderless progress window (header with title and picture, one row per
// task, a footer with "Przerwij" while the operation is breakable), and the presenter that shows
// GlobalnyPostep in it.

#include <QTimer>
#include <memory>
#include <vector>

#include "ui/forms/qt/XPForm.h"
#include "ui/progress/PostepPresenter.h"

class QFrame;
class QLabel;
class QPushButton;

namespace kv {

class TkvProgressBar;
class TkvWaitingAnimate;
class TPanelElem;

class TfPostepOp_V3 : public TXPForm {
    Q_OBJECT
public:
    explicit TfPostepOp_V3(TZarzadcaPostep& postep);
    ~TfPostepOp_V3() override;

    // Lays the window out after the manager's numbers and repaints it at once.
    // Lays the rows out again and draws them: at once, or (when the caller lets events through
    // right after) by the event loop.
    enum class TRysowanie { Natychmiast, PrzezPetle };
    void Odswiez(TRysowanie rysowanie = TRysowanie::Natychmiast);
    // Modal run; the one-shot 50 ms timer starts when the window is on screen.
    void PokazModalnie();
    void Zamknij();
    bool Modalne() const { return modalne_; }

    QPushButton* PrzyciskPrzerwij() const { return FBitButton; }
    QLabel* Tytul() const { return FTytul_okna; }
    // The description, bar and time label of row i (for the tests).
    QLabel* Opis(int i) const;
    QLabel* Czas(int i) const;
    TkvProgressBar* Pasek(int i) const;
    int Wiersze() const { return static_cast<int>(wiersze_.size()); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape: the stop button

private:
    struct Wiersz;
    void UstawWiersz(Wiersz& widok, const TPanelElem& wiersz, int indeks);

    TZarzadcaPostep& postep_;
    QFrame* Panel1;
    QWidget* Panel2;
    QWidget* FPanelNagl;
    QLabel* Image;
    QLabel* FTytul_okna;
    TkvWaitingAnimate* FAnimate;
    QWidget* FPanelStopka;
    QPushButton* FBitButton;
    QTimer FTimer;
    std::vector<std::unique_ptr<Wiersz>> wiersze_;
    bool modalne_ = false;
};

class TPostepQtPresenter : public IPostepPresenter {
public:
    explicit TPostepQtPresenter(TZarzadcaPostep& postep);
    ~TPostepQtPresenter() override;

    void Pokaz(TZarzadcaPostep& postep) override;
    void PokazModalnie(TZarzadcaPostep& postep) override;
    void Zamknij(TZarzadcaPostep& postep) override;
    bool Widoczne() const override;
    void Odswiez(const TZarzadcaPostep& postep, TPostepPowod powod) override;
    void PrzetworzZdarzenia(TZarzadcaPostep& postep) override;
    void NaWierzch() override;

    TfPostepOp_V3& Okno() { return *okno_; }

private:
    std::unique_ptr<TfPostepOp_V3> okno_;
};

// Shows GlobalnyPostep in the Qt window; after the QApplication exists.
void InstallQtPostep();

}  // namespace kv
