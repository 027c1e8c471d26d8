#include "ui/messages/Komunikaty.h"

#include <functional>

#include "common/GlobalInterface.h"
#include "platform/core/TextCase.h"
#include "ui/messages/KomGlobals.h"
#include "ui/messages/Komunikat.h"

namespace kv {
namespace {

// Ends KomPokaz on every path: KomWyswietlany back to what it was (still true while an
// outer box waits) and the focus given back.
class ShownGuard {
public:
    explicit ShownGuard(std::function<void()> restoreFocus)
        : restoreFocus_(std::move(restoreFocus)), wasShown_(KomWyswietlany) {
        KomWyswietlany = true;
    }
    ~ShownGuard() {
        KomWyswietlany = wasShown_;
        if (restoreFocus_) restoreFocus_();
    }
    ShownGuard(const ShownGuard&) = delete;
    ShownGuard& operator=(const ShownGuard&) = delete;

private:
    std::function<void()> restoreFocus_;
    bool wasShown_;
};

void LogShown(const std::string& text) {
    const TGlobalLogger* logger = GlobalLogger();
    if (logger == nullptr) return;
    if (logger->Verbose)
        LogMsg("KomNew ->  " + text, 100);
    else if (platform::AnsiUpperCase(text).find("ACCESS VIOLATION") != std::string::npos)
        LogMsg("[LV200] KomNew \"Access violation\" ->  " + text, 200);
}

}  // namespace

TKomButtonType KomPokaz(const std::string& aKomunikat, const std::vector<TKomButtonType>& aPrzyciski,
                        TKomButtonType aDomyslnyPrzycisk, TKomRodzajOkna aRodzajOkna,
                        const std::string& aOpisDodPrzyciskow, const std::string& aOpisCheckBox,
                        std::int32_t aCzas, const TArrayKDodIkony& aIkony, std::int32_t aRozmiarProc) {
    const auto presenter = KomPresenter();
    const ShownGuard guard(presenter->RememberActiveWindow());
    TfKomunikat box(presenter);  // freed before the guard gives the focus back
    LogShown(aKomunikat);
    const TKomButtonType result = box.KomNew(aKomunikat, aPrzyciski, aDomyslnyPrzycisk, aRodzajOkna,
                                             aOpisDodPrzyciskow, aOpisCheckBox, aCzas, aIkony, aRozmiarProc,
                                             std::string(), std::string(), {}, true);
    if (const TGlobalLogger* logger = GlobalLogger(); logger != nullptr && logger->Verbose)
        LogMsg("KomNew -> Result = " + std::to_string(static_cast<int>(result)), 100);
    return result;
}

void KomInf(const std::string& text, std::int32_t sizePercent) {
    KomPokaz(text, {kOK}, kOK, kInformacja, {}, {}, -1, {}, sizePercent);
}

bool KomPytTN(const std::string& text, std::int32_t sizePercent) {
    return KomPokaz(text, {kTak, kNie}, kTak, kPytanie, {}, {}, -1, {}, sizePercent) == kTak;
}

void KomBlad(const std::string& text, std::int32_t sizePercent) {
    KomPokaz(text, {kOK}, kOK, kBlad, {}, {}, -1, {}, sizePercent);
}

void KomInfCzas(const std::string& text, std::int32_t seconds) {
    KomPokaz(text, {kOK}, kOK, kInformacja, {}, {}, seconds, {}, 100);
}

bool KomPytTNNie(const std::string& text) {
    return KomPokaz(text, {kTak, kNie}, kNie, kPytanie, {}, {}, -1, {}, 100) == kTak;
}

void KomInfStd(const std::string& text) { KomInf(text, 100); }

void KomBladStd(const std::string& text) { KomBlad(text, 100); }

}  // namespace kv
