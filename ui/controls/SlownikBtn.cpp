/*
 * Holds the dictionary button's command table: which kinds are present (SlowButtons), disabled or
 * read-only, their catalogue or custom captions and their fixed shortcuts. The content button
 * either runs the lone dictionary command or leaves the click to the widget's menu. ProcessKeyDown
 * lets an edit fire a command by its shortcut, and Run calls the kind's own event and then
 * OnClick.
 */
#include "ui/controls/SlownikBtn.h"

#include "catalogue/OrvanaString.h"

namespace kv {

std::string ShortCutToText(TShortCut shortCut) {
    if (shortCut.Key == 0) return {};
    std::string text;
    if (shortCut.Shift & ssShift) text += "Shift+";
    if (shortCut.Shift & ssCtrl) text += "Ctrl+";
    if (shortCut.Shift & ssAlt) text += "Alt+";
    // VkF(n) is 0x6F + n, so subtracting 0x6F gives back n. Key 0x75 with ssShift|ssCtrl prints
    // "Shift+Ctrl+F6", and the modifiers always come in Shift, Ctrl, Alt order.
    if (shortCut.Key >= VkF(1) && shortCut.Key <= VkF(24)) return text + "F" + std::to_string(shortCut.Key - 0x6F);
    if (shortCut.Key == kVkDelete) return text + "Del";
    // Any other key is shown as the character of its code, e.g. 0x50 as "P".
    return text + static_cast<char>(shortCut.Key);
}

TSlownikBtn::TSlownikBtn(platform::TComponent* owner) : TControl(owner) {
    // The captions fill the struct in field order, so they land in Dictionary, Clear, Show,
    // SetDefault, F3, F5 and CtrlP in turn.
    StandardCaptions = {GetOrvanaString("resWYBIERZ"),          GetOrvanaString("resWYCZYSC"),
                        GetOrvanaString("resPOKAZ"),            GetOrvanaString("resUSTAWWARTDOMYSLNA"),
                        GetOrvanaString("resDODAJ"),            GetOrvanaString("resPOPRAW"),
                        GetOrvanaString("resPOKAZPOZYCJE")};
    SetBounds(0, 0, 20, 21);
}

std::string TSlownikBtn::Caption(TSlowBtn kind) const {
    switch (kind) {
        case TSlowBtn::btDictionary: return StandardCaptions.Dictionary;
        case TSlowBtn::btClear: return StandardCaptions.Clear;
        case TSlowBtn::btShow: return StandardCaptions.Show;
        case TSlowBtn::btSetDefault: return StandardCaptions.SetDefault;
        case TSlowBtn::btCustom: return CustomItemCaption;
        case TSlowBtn::btF3: return StandardCaptions.F3;
        case TSlowBtn::btF5: return StandardCaptions.F5;
        case TSlowBtn::btCtrlP: return StandardCaptions.CtrlP;
    }
    return {};
}

TShortCut TSlownikBtn::ShortCut(TSlowBtn kind) const {
    // With WithoutShortCut set, every kind, the custom one included, reports key 0, so
    // ProcessKeyDown matches nothing.
    if (WithoutShortCut) return {};
    switch (kind) {
        case TSlowBtn::btDictionary: return {VkF(6), 0};
        case TSlowBtn::btClear: return {kVkDelete, 0};
        case TSlowBtn::btShow: return {VkF(2), 0};
        case TSlowBtn::btSetDefault: return {VkF(7), 0};
        case TSlowBtn::btCustom: return CustomItemShortCut;
        case TSlowBtn::btF3: return {VkF(3), 0};
        case TSlowBtn::btF5: return {VkF(5), 0};
        case TSlowBtn::btCtrlP: return {VkF(5), 0};
    }
    return {};
}

bool TSlownikBtn::ItemEnabled(TSlowBtn kind) const {
    if (DisabledButtons.Has(kind)) return false;
    // DisabledButtons overrides everything else. Otherwise ReadOnly disables every kind except
    // btShow.
    return kind == TSlowBtn::btShow || !ReadOnly;
}

bool TSlownikBtn::AnyButtonEnabled() const {
    for (int i = 0; i < kSlowBtnCount; ++i) {
        const auto kind = static_cast<TSlowBtn>(i);
        if (SlowButtons.Has(kind) && ItemEnabled(kind)) return true;
    }
    return false;
}

std::string TSlownikBtn::ContentHint() const {
    if (SlowButtons != TSlowBtns{TSlowBtn::btDictionary}) return {};
    return Caption(TSlowBtn::btDictionary) + "  (" + ShortCutToText(ShortCut(TSlowBtn::btDictionary)) + ")";
}

bool TSlownikBtn::ContentClick() {
    if (SlowButtons == TSlowBtns{TSlowBtn::btDictionary}) {
        Run(TSlowBtn::btDictionary);
        return false;
    }
    return true;
}

void TSlownikBtn::Run(TSlowBtn kind) {
    if (Events[Index(kind)]) Events[Index(kind)]();
    if (OnClick) OnClick();
}

bool TSlownikBtn::ProcessKeyDown(int key, unsigned shift) {
    // Key 0 is rejected up front because it equals the "no shortcut" value and would otherwise
    // match commands that have no shortcut.
    if (!Enabled() || key == 0) return false;
    const TShortCut pressed{key, shift};
    for (int i = 0; i < kSlowBtnCount; ++i) {
        const auto kind = static_cast<TSlowBtn>(i);
        if (!SlowButtons.Has(kind) || !ItemEnabled(kind) || ShortCut(kind) != pressed) continue;
        Run(kind);
        return true;
    }
    return false;
}

}  // namespace kv
