#include "ui/messages/KomUklad.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/OrvanaString.h"
#include "platform/core/Exceptions.h"
#include "ui/messages/TextMeasure.h"
#include "ui/report/KonwerterTextToRtf.h"

namespace kv {
namespace {

constexpr int kTextLeft = 55;
constexpr int kMaxExtraButtonWidth = 300;

int Scaled(int value, int percent) {
    return static_cast<int>(static_cast<std::int64_t>(value) * percent / 100);  // truncates toward zero
}

TkvFontDef LargePrintFont() {
    TkvFontDef font;
    font.Name = "MS Sans Serif";
    font.Size = 24;
    return font;
}

}  // namespace

TkvFontDef KomFormFont(int sizePercent) {
    TkvFontDef font;
    if (sizePercent != 100) {
        font.Name = "Arial";
        font.Size = ScaledFontSize(sizePercent);
    }
    return font;
}

std::string KomPole(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t semi = text.find(';', start);
        if (semi == std::string_view::npos) return {};
        start = semi + 1;
    }
    const std::size_t end = text.find(';', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string KomCaption(TKomRodzajOkna kind, const std::string& wndCaption, int czas) {
    std::string caption = kind == kCustomCaption ? wndCaption : GetOrvanaString(KindCaptionKey(kind));
    if (czas >= 1) caption += " " + std::to_string(czas) + "s";
    return caption;
}

TKomWyglad TKomUklad::Buduj(const TKomArgumenty& a) const {
    TKomWyglad w;
    w.Rodzaj = a.RodzajOkna;
    w.FormFont = KomFormFont(a.RozmiarProc);
    w.Czas = std::max(a.Czas, 0);
    w.Caption = KomCaption(a.RodzajOkna, a.WndCaption, a.Czas);

    const int headerHeight = a.Naglowek.empty() ? 0 : 42;
    w.Naglowek = a.Naglowek;
    w.HeaderFont.Size = 10;
    w.HeaderFont.Bold = true;
    w.HeaderLabel = {kTextLeft, 15, measure_.TextWidth(a.Naglowek, w.HeaderFont),
                     measure_.TextHeight(a.Naglowek, w.HeaderFont)};
    w.IconInHeader = headerHeight > 0;
    w.Icon = {10, 10, 0, 0};

    const int linksRight = BudujLinki(a, w);
    w.CheckCaption = a.OpisCheckBox;
    BudujPrzyciski(a, w);
    BudujTekst(a, w);

    int width = kTextLeft + w.TextArea.Width + 15;
    if (!w.Links.empty()) width = std::max(width, linksRight);
    const int messageHeight = std::max(50, w.TextArea.Height + 10);
    const int checkHeight = w.CheckVisible ? 24 : 0;
    const int buttonHeight = Scaled(45, a.RozmiarProc);
    const int others = headerHeight + w.LinkBand.Height + checkHeight + buttonHeight;

    w.Width = width;
    w.HeaderBand = {0, 0, width, headerHeight};
    w.MessageBand = {0, headerHeight, width, messageHeight};
    w.Height = others + messageHeight;
    // No box grows past the screen: a long text (a server error with its call stack, a list in a
    // question) scrolls, so that the buttons stay within reach.
    const int screenHeight = measure_.ScreenSize().Height;
    if (w.Height > screenHeight - 100) {
        w.AutoSize = false;
        w.Height = screenHeight - 100;
        w.MessageBand.Height = w.Height - others - 1;
        w.TextArea.Height = w.MessageBand.Height - 10;
        w.TextScrollBar = true;
    }
    w.LinkBand = {0, w.MessageBand.Bottom(), width, w.LinkBand.Height};
    w.CheckBand = {0, w.LinkBand.Bottom(), width, checkHeight};
    w.CheckBox = {kTextLeft, 3, width - kTextLeft, 17};
    w.ButtonBand = {0, w.CheckBand.Bottom(), width, buttonHeight};
    // Centred in the final width, so that a wide link line does not push the row aside.
    w.ButtonRow = {(width - w.ButtonRow.Width) / 2, 0, w.ButtonRow.Width, buttonHeight};
    return w;
}

int TKomUklad::BudujLinki(const TKomArgumenty& a, TKomWyglad& w) const {
    w.LinkFont.Underline = true;
    w.LinkBand = {0, 0, 500, 24};
    int widest = 0;
    for (std::size_t i = 0; i < a.Link.size(); ++i) {
        const int top = 21 * static_cast<int>(i);
        TKomLinia line;
        line.Label = KomPole(a.Link[i], 0);
        line.Link = KomPole(a.Link[i], 1);
        line.Caption = KomPole(a.Link[i], 2);
        if (line.Caption.empty()) line.Caption = "tutaj.";
        line.LabelRect = {kTextLeft, top, measure_.TextWidth(line.Label, w.FormFont),
                          measure_.TextHeight(line.Label, w.FormFont)};
        line.LinkRect = {line.LabelRect.Right() + 2, top, measure_.TextWidth(line.Caption, w.LinkFont),
                         measure_.TextHeight(line.Caption, w.LinkFont)};
        const int right = line.LinkRect.Right() + 20;
        if (w.LinkBand.Width < right) w.LinkBand.Width = right;
        w.LinkBand.Height = 21 * (static_cast<int>(i) + 2);
        widest = std::max(widest, right);
        w.Links.push_back(std::move(line));
    }
    return widest;
}

void TKomUklad::BudujPrzyciski(const TKomArgumenty& a, TKomWyglad& w) const {
    const bool withCheck = !a.OpisCheckBox.empty();
    std::size_t extra = 0;
    int x = 0;
    for (const TKomButtonType type : a.Przyciski) {
        TKomPrzycisk b;
        b.Typ = type;
        b.Font = a.DuzyTekst ? LargePrintFont() : w.FormFont;
        int width = 0;
        if (IsExtraButton(type)) {
            b.Caption = KomPole(a.OpisDodPrzyciskow, extra);
            if (b.Caption.empty())
                platform::AssertFailed("Nie podano tekstu dla dodatkowego przycisku", kKomSourceName, __LINE__);
            b.Kind = extra < a.Ikony.size() ? KindOfExtraGlyph(a.Ikony[extra]) : bkCustom;
            const int textWidth = measure_.TextWidth(b.Caption, b.Font);
            width = b.Kind != bkCustom ? measure_.GlyphWidth() + textWidth + 10 : textWidth + 20;
            width = std::min(width, kMaxExtraButtonWidth);
            ++extra;
        } else {
            b.Caption = GetOrvanaString(ButtonCaptionKey(type));
            b.Kind = ButtonKind(type);
            b.OwnGlyph = std::string(ButtonOwnGlyph(type));
            width = Scaled(ButtonBaseWidth(type), a.RozmiarProc);
        }
        b.Rect = {x, 14, width, Scaled(25, a.RozmiarProc)};
        if (withCheck && (type == kTak || (type == kOK && a.Przyciski.size() == 1))) w.CheckVisible = true;
        if (type == a.DomyslnyPrzycisk) w.DefaultButton = static_cast<int>(w.Buttons.size());
        x += width + 10;
        w.Buttons.push_back(std::move(b));
    }
    w.ButtonRow.Width = w.Buttons.empty() ? 0 : x - 10;
}

void TKomUklad::BudujTekst(const TKomArgumenty& a, TKomWyglad& w) const {
    w.Text = TkvKonwerterTextToRtf::Konwertuj(a.Komunikat, a.RozmiarProc);
    const int rowWidth = w.ButtonRow.Width;
    const TKomSize screen = measure_.ScreenSize();
    const int measured = KomMeasureLongestLine(w.Text, measure_);
    const int margin = KomScreenMargin(screen.Width, a.Przyciski.size());
    const int width = KomFitTextWidth(rowWidth >= 300 ? rowWidth : 300 - kTextLeft, kTextLeft, measured,
                                      screen.Width, margin);
    TkvFontDef bold = w.Text.DefaultFont;
    bold.Bold = true;
    const int lines = measure_.WrappedLineCount(w.Text, width);
    w.TextArea = {kTextLeft, 10, width, (lines + 1) * measure_.TextHeight("MYy", bold)};
}

}  // namespace kv
