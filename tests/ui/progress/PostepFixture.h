#pragma once
// The progress manager's tests: a clock the test moves, a presenter that records what it was
// asked to show and keeps an event loop's rule (no exception may pass through it), and the
// operator who answers the stop question after a while.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Cursor.h"
#include "ui/messages/KomConsole.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/KomPresenter.h"
#include "ui/messages/Komunikat.h"
#include "ui/progress/Postep.h"

namespace kv::test {

struct FakeZegar {
    TPostepChwila teraz{std::chrono::hours(1)};
    TPostepZegar Zegar() {
        return [this] { return teraz; };
    }
};

class FakePostepPresenter : public IPostepPresenter {
public:
    int pokazania = 0;
    int modalne = 0;
    int zamkniecia = 0;
    int zdarzenia = 0;
    std::vector<TPostepPowod> odswiezenia;
    // The operation's window is on screen and its loop running: what the operator does then.
    std::function<void(TZarzadcaPostep&)> wPetli;
    // The operator's part while the operation lets events through.
    std::function<void(TZarzadcaPostep&)> przyZdarzeniach;

    void Pokaz(TZarzadcaPostep&) override {
        ++pokazania;
        widoczne = true;
    }
    void PokazModalnie(TZarzadcaPostep& postep) override {
        ++modalne;
        widoczne = true;
        if (wPetli) wPetli(postep);
        try {
            postep.Timer();
        } catch (...) {
            ADD_FAILURE() << "an exception crossed the window's event loop";
        }
        widoczne = false;
    }
    void Zamknij(TZarzadcaPostep&) override {
        ++zamkniecia;
        widoczne = false;
    }
    bool Widoczne() const override { return widoczne; }
    void Odswiez(const TZarzadcaPostep&, TPostepPowod powod) override { odswiezenia.push_back(powod); }
    void PrzetworzZdarzenia(TZarzadcaPostep& postep) override {
        ++zdarzenia;
        if (przyZdarzeniach) przyZdarzeniach(postep);
    }
    int Kroki() const {
        int n = 0;
        for (TPostepPowod powod : odswiezenia) n += powod == TPostepPowod::Krok ? 1 : 0;
        return n;
    }

    bool widoczne = false;
};

// Answers every message box with the next prepared answer after `pauza` of the fake clock, and
// keeps the questions. Installed for the life of the object.
class Operator : public IKomPresenter {
public:
    Operator(FakeZegar& zegar, std::vector<TKomButtonType> odpowiedzi, std::chrono::nanoseconds pauza)
        : zegar_(zegar), odpowiedzi_(std::move(odpowiedzi)), pauza_(pauza) {
        SetKomPresenter(std::shared_ptr<IKomPresenter>(this, [](IKomPresenter*) {}));
    }
    ~Operator() override { SetKomPresenter(nullptr); }
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;

    const IKomMeasure& Measure() const override { return measure_; }
    void ShowModal(TfKomunikat& box) override {
        pytania.push_back(box.Wyglad().Text.PlainText());
        zegar_.teraz += pauza_;
        if (odpowiedzi_.empty()) {
            ADD_FAILURE() << "an unexpected question: " << pytania.back();
            box.OdpowiedzDomyslna();
            return;
        }
        box.klik(odpowiedzi_.front());
        odpowiedzi_.erase(odpowiedzi_.begin());
    }

    std::vector<std::string> pytania;

private:
    FakeZegar& zegar_;
    std::vector<TKomButtonType> odpowiedzi_;
    std::chrono::nanoseconds pauza_;
    TKomConsoleMeasure measure_;
};

// The screen cursor as a program without windows keeps it, back to the default afterwards.
class KursorGuard {
public:
    KursorGuard() { platform::SetScreenCursor(platform::CursorShape::Default); }
    ~KursorGuard() { platform::SetScreenCursor(platform::CursorShape::Default); }
    KursorGuard(const KursorGuard&) = delete;
    KursorGuard& operator=(const KursorGuard&) = delete;
};

class PostepTest : public ::testing::Test {
protected:
    PostepTest() : presenter(std::make_shared<FakePostepPresenter>()), postep(zegar.Zegar(), presenter) {}

    FakeZegar zegar;
    std::shared_ptr<FakePostepPresenter> presenter;
    TZarzadcaPostep postep;
    KursorGuard kursor;
};

}  // namespace kv::test
