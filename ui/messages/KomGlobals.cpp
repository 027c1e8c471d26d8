#include "ui/messages/KomGlobals.h"

namespace kv {

std::vector<TKomButtonType> KomKolejkaOdpowiedzi;
bool KomStalaOdpowiedzAktywna = false;
TKomButtonType KomStalaOdpowiedz = kTak;
bool KomDuzyTekst = false;
bool KomOstatniCheckBox = false;
bool KomWyswietlany = false;

namespace {
std::function<bool()>& CloseNewModalsQuery() {
    static std::function<bool()> query;
    return query;
}
std::function<void(TKomRodzajOkna)>& BeepHook() {
    static std::function<void(TKomRodzajOkna)> hook;
    return hook;
}
}  // namespace

void SetKomCloseNewModalsQuery(std::function<bool()> query) { CloseNewModalsQuery() = std::move(query); }

bool KomCloseNewModals() {
    const auto& query = CloseNewModalsQuery();
    return query && query();
}

void SetKomBeepHook(std::function<void(TKomRodzajOkna)> hook) { BeepHook() = std::move(hook); }

const std::function<void(TKomRodzajOkna)>& KomBeepHook() { return BeepHook(); }

}  // namespace kv
