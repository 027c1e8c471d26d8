#include "ui/progress/PanelElem.h"

#include "common/Global.h"
#include "ui/progress/PostepUklad.h"

namespace kv {

void TPanelElem::mCreate(const std::string& AOpisOper, std::int32_t AMax, bool /*AAnimacja*/, TPostepChwila teraz) {
    FOpisOperacji = AOpisOper;
    fAnimacja = false;
    fCurrent = 0;
    FProgressBar.SetMin(0);
    FProgressBar.SetStep(1);
    FProgressBar.SetPosition(0);
    SetMax(AMax);
    // Without a bar the description starts right of the (hidden) 32-pixel activity icon.
    if (!MaPasek())
        FOpisLeft = postep_uklad::kIkonaWierszaBezMax.Left * 2 + postep_uklad::kIkonaWierszaBezMax.Width +
                    postep_uklad::kMarginesOpisu;
    FPoczatek = teraz;
    FPozostalo = std::chrono::nanoseconds{0};
    FCzasWidoczny = false;
}

void TPanelElem::SetMax(std::int32_t value) {
    fTrueMax = value;
    fDivCheck = value / 100;
    fMax = fDivCheck > 0 ? value / fDivCheck : value;
    FProgressBar.SetMax(fMax);
    FIkonaWidoczna = false;
    FOpisLeft = value > 0 ? postep_uklad::kOpisZPaskiem : postep_uklad::kOpisBezPaska;
}

void TPanelElem::SetPosition(std::int32_t value) {
    fCurrent = value;
    FProgressBar.SetPosition(fDivCheck > 0 ? value / fDivCheck : value);
}

bool TPanelElem::StepIt(const std::string& AOpisOperacji, TPostepChwila teraz) {
    if (!AOpisOperacji.empty() && AOpisOperacji != FOpisOperacji) FOpisOperacji = AOpisOperacji;
    if (fTrueMax <= 0) return false;
    if (++fCurrent >= fTrueMax) fCurrent = 0;
    if (fDivCheck >= 1 && fCurrent % fDivCheck != 0) return false;
    if (FProgressBar.Position() >= FProgressBar.Max()) FProgressBar.SetPosition(FProgressBar.Min());
    FProgressBar.StepBy(1);
    if (FProgressBar.Position() < 2)
        FPoczatek = teraz;
    else
        Szacuj(teraz);
    return true;
}

void TPanelElem::Szacuj(TPostepChwila teraz) {
    const std::int32_t position = FProgressBar.Position();
    const std::int32_t max = FProgressBar.Max();
    FPozostalo = (teraz - FPoczatek) / (position - 1) * (max - position);
    if (!FWyswietlajCzas) return;
    if (position > 50 || (position > 3 && position > max / 50)) {
        if (FPozostalo >= std::chrono::seconds(1)) FCzasWidoczny = true;
    }
}

std::string TPanelElem::CzasTekst() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(FPozostalo).count();
    return DurationText(static_cast<double>(ms) / 86400000.0, true, false);
}

void TPanelElem::Zakoncz() {
    FProgressBar.SetPosition(FProgressBar.Min());
    FCzasWidoczny = false;
    FPozostalo = std::chrono::nanoseconds{0};
}

}  // namespace kv
