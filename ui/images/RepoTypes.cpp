/*
 * Converts between the repository's size enum and pixel counts, builds the text keys that the
 * lookups and the picture cache share, and classifies a row by its FORMAT text.
 */
#include "ui/images/RepoTypes.h"

#include "platform/core/TextCase.h"

namespace kv {

// isAuto and is24pix both fall through to the final return, so both give 24. NameKey relies on
// this: an isAuto key has the same text as a 24-pixel key.
int PixelSize(TRepoImageSize size) {
    switch (size) {
        case TRepoImageSize::is32pix: return 32;
        case TRepoImageSize::is48pix: return 48;
        case TRepoImageSize::is24pix:
        case TRepoImageSize::isAuto: break;
    }
    return 24;
}

TRepoImageSize SizeFromInteger(int value) {
    switch (value) {
        case 24: return TRepoImageSize::is24pix;
        case 32: return TRepoImageSize::is32pix;
        case 48: return TRepoImageSize::is48pix;
        default: return TRepoImageSize::isAuto;
    }
}

TRepoImageSize SmallerSize(TRepoImageSize size) {
    switch (size) {
        case TRepoImageSize::is48pix: return TRepoImageSize::is32pix;
        case TRepoImageSize::is32pix: return TRepoImageSize::is24pix;
        default: return TRepoImageSize::isAuto;
    }
}

// Example: name "Save" with is32pix gives "Save&32"; with isAuto or is24pix it gives "Save&24".
std::string NameKey(std::string_view name, TRepoImageSize size) {
    return std::string(name) + "&" + std::to_string(PixelSize(size));
}

// Example: form "TMain", control "btnOk", class "TButton" and index 2 give
// "@TMain.btnOk(TButton)_2"; a negative index adds no suffix.
std::string ControlIdentity(std::string_view formClass, std::string_view controlName, std::string_view controlClass,
                            int index) {
    std::string identity = "@" + std::string(formClass) + "." + std::string(controlName) + "(" +
                           std::string(controlClass) + ")";
    if (index >= 0) identity += "_" + std::to_string(index);
    return identity;
}

std::string FormMark(std::string_view formClass, TRepoImageSize size) { return NameKey(formClass, size); }

TRepoImageType ImageTypeOf(std::string_view format) {
    // "png" or "Png" counts as PNG, but "TkvImage" must match exactly.
    if (platform::AnsiSameText(format, "PNG")) return TRepoImageType::typPNG;
    if (format == "TkvImage") return TRepoImageType::typImage;
    return TRepoImageType::typNone;
}

}  // namespace kv
