/*
 * Computes the progress window's client size from its row count, and each row's rectangle from its
 * index.
 */
#include "ui/progress/PostepUklad.h"

namespace kv {

TPostepRozmiar RozmiarOknaPostepu(int wiersze, std::int32_t max, bool przerywalne) {
    const bool bezPaska = max <= 0;
    // Kept in long long so a huge row count cannot overflow; 12 breakable rows give 700, which is
    // capped to 380 x 600.
    long long height = 0;
    if (przerywalne)
        height = bezPaska ? 110 : 50LL * wiersze + 100;
    else
        height = bezPaska ? 60 : 50LL * wiersze + 67;
    if (height >= postep_uklad::kWysokoscMax) return {postep_uklad::kSzerokoscMax, postep_uklad::kWysokoscMax};
    return {postep_uklad::kPoczatkowy.Width, static_cast<int>(height)};
}

TPostepRect ProstokatWiersza(int indeks) {
    return {6, postep_uklad::kWysokoscWiersza * indeks + 50, 350, postep_uklad::kWysokoscWiersza};
}

}  // namespace kv
