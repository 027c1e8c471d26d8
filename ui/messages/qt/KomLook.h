#pragma once
// The look of the message box: the message icon of each window kind, the button glyphs and, in
// the Win10 look, the buttons' colours. All pictures come from the image repository; the
// Win10 look is read from the style object on every call.

#include <memory>
#include <string_view>

#include <QPixmap>

#include "ui/messages/KomTypes.h"

namespace kv {

class TkvBitBtnWidget;

class IKomLook {
public:
    virtual ~IKomLook() = default;
    virtual bool Win10Look() const = 0;
    // The picture left of the message, also the window icon.
    virtual QPixmap MessageIcon(TKomRodzajOkna kind) const = 0;
    // A button glyph by its bitmap resource name ("NBBOK_N", "NBARCHIW"); null when unknown.
    virtual QPixmap Glyph(std::string_view resource) const = 0;
    // The button's colours (the theme's, painted by the suite's painter, in the Win10 look; the
    // platform's otherwise). The caption's font stays.
    virtual void StyleButton(TkvBitBtnWidget& button) const = 0;
};

// Classic look: the glyph bitmaps ("NBBOK_N") and the classic icons ("NBBHELP_ICON"). Win10
// look: the "_PNG" glyphs, the "..._ICON_PNG" icons and the current theme's button colours.
class TKomLook : public IKomLook {
public:
    bool Win10Look() const override;
    QPixmap MessageIcon(TKomRodzajOkna kind) const override;
    QPixmap Glyph(std::string_view resource) const override;
    void StyleButton(TkvBitBtnWidget& button) const override;
};

// The repository names of the pictures in either look.
std::string KomIconName(TKomRodzajOkna kind, bool win10Look);
std::string KomGlyphName(std::string_view resource, bool win10Look);

const IKomLook& KomLook();
void SetKomLook(std::shared_ptr<IKomLook> look);  // empty restores TKomLook

}  // namespace kv
