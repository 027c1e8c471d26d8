#pragma once
// The window side of the progress manager. TZarzadcaPostep keeps every number and rule; the
// presenter installed in it (the Qt window, the console bars, or none) shows them and hands the
// user's actions back to the manager's handlers (Timer, PrzyciskPrzerwij, MoznaZamknac,
// OknoZamkniete). All calls come from the manager's thread.

namespace kv {

class TZarzadcaPostep;

// Why the manager asks for a redraw: a task started or is about to end (always drawn), or the
// bounded-rate redraw of the steps (at most every 50 ms).
enum class TPostepPowod { Start, Koniec, Krok };

class IPostepPresenter {
public:
    virtual ~IPostepPresenter() = default;

    // Shows the window without a modal loop: the caller works between the steps.
    virtual void Pokaz(TZarzadcaPostep& postep) = 0;
    // Shows the window modally and returns once it closed. Once it is on screen (50 ms later in
    // a real window) the presenter calls postep.Timer(), which runs the operation.
    virtual void PokazModalnie(TZarzadcaPostep& postep) = 0;
    // Closes the window: ends the modal loop or hides a modeless window. Never asks MoznaZamknac.
    virtual void Zamknij(TZarzadcaPostep& postep) = 0;
    virtual bool Widoczne() const = 0;
    // Draws the rows as they are now.
    virtual void Odswiez(const TZarzadcaPostep& postep, TPostepPowod powod) = 0;
    // Lets pending user actions through (the stop button) in breakable mode.
    virtual void PrzetworzZdarzenia(TZarzadcaPostep& postep) = 0;
    // Brings the window to the front.
    virtual void NaWierzch() {}
};

// No window at all: nothing is drawn, a breakable operation runs at once.
class TPostepBezOkna : public IPostepPresenter {
public:
    void Pokaz(TZarzadcaPostep&) override { widoczne_ = true; }
    void PokazModalnie(TZarzadcaPostep& postep) override;
    void Zamknij(TZarzadcaPostep&) override { widoczne_ = false; }
    bool Widoczne() const override { return widoczne_; }
    void Odswiez(const TZarzadcaPostep&, TPostepPowod) override {}
    void PrzetworzZdarzenia(TZarzadcaPostep&) override {}

private:
    bool widoczne_ = false;
};

}  // namespace kv
