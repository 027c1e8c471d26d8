#pragma once
// The vocabulary of the image repository: picture sizes, row types, picture origins and the
// lookup keys.

#include <string>
#include <string_view>

namespace kv {

enum class TRepoImageSize { isAuto, is24pix, is32pix, is48pix };
enum class TRepoImageType { typNone, typPNG, typImage, typBtn };
enum class TkvPngKind { pkDFM, pkREPO };

// 24, 32 or 48; isAuto counts as 24.
int PixelSize(TRepoImageSize size);
// 24, 32, 48 to their sizes; anything else isAuto.
TRepoImageSize SizeFromInteger(int value);
// The next smaller size to try when a size has no data (48 -> 32 -> 24); isAuto after 24.
TRepoImageSize SmallerSize(TRepoImageSize size);

// name + "&" + pixel size ("Checkmark w10&24").
std::string NameKey(std::string_view name, TRepoImageSize size);
// "@" + form class + "." + control name + "(" + control class + ")" [+ "_" + index].
std::string ControlIdentity(std::string_view formClass, std::string_view controlName,
                            std::string_view controlClass, int index = -1);
// form class + "&" + pixel size.
std::string FormMark(std::string_view formClass, TRepoImageSize size);

// The type of a row by its FORMAT: "PNG" (any case), "TkvImage", anything else none.
TRepoImageType ImageTypeOf(std::string_view format);

}  // namespace kv
