#pragma once
// Layout numbers of the progress window: its size for a number of rows, where a row and its
// parts lie. Pixels of the client area at 96 dpi.

#include <cstdint>

namespace kv {

struct TPostepRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TPostepRect&, const TPostepRect&) = default;
};

struct TPostepRozmiar {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TPostepRozmiar&, const TPostepRozmiar&) = default;
};

namespace postep_uklad {

constexpr TPostepRozmiar kPoczatkowy{373, 68};
constexpr int kWysokoscMax = 600;  // the window stops growing here ...
constexpr int kSzerokoscMax = 380;  // ... and takes this width
constexpr int kWysokoscWiersza = 50;
constexpr TPostepRect kNaglowek{6, 0, 340, 50};
constexpr TPostepRect kTytul{60, 9, 292, 0};  // word-wrapped, its height follows the text
constexpr TPostepRect kIkonaNaglowka{9, 9, 32, 32};
constexpr TPostepRect kAnimacjaNaglowka{12, 11, 32, 32};
constexpr TPostepRect kStopka{4, 0, 345, 50};  // bottom-aligned
constexpr TPostepRect kPrzyciskStop{138, 13, 75, 25};
constexpr TPostepRect kPasek{7, 25, 330, 12};
constexpr TPostepRect kCzas{302, 6, 40, 0};    // right-aligned
constexpr int kSzerokoscOpisu = 292;
constexpr int kOpisZPaskiem = 6;               // the description's left edge with a bar ...
constexpr int kOpisBezPaska = 25;              // ... and after Max set a row without one
constexpr int kMarginesOpisu = 6;
constexpr TPostepRect kIkonaWiersza{6, 6, 16, 16};
constexpr TPostepRect kIkonaWierszaBezMax{6, 6, 32, 32};

}  // namespace postep_uklad

// Client size for `wiersze` rows when the row just laid out has maximum `max` (zero or less: no
// bar): breakable 110 without a bar, else 50 per row + 100; not breakable 60, else 50 per row + 67.
// At 600 pixels the window stops growing and becomes 380 wide.
TPostepRozmiar RozmiarOknaPostepu(int wiersze, std::int32_t max, bool przerywalne);

// Row i (from 0) inside the window: 6 from the left, under the 50-pixel header, 350 x 50.
TPostepRect ProstokatWiersza(int indeks);

}  // namespace kv
