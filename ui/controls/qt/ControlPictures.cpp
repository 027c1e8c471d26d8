/*
 * Looks up control pictures by name: an installed source is asked first, and otherwise the
 * matching embedded PNG is decoded.
 */
#include "ui/controls/qt/ControlPictures.h"

#include <algorithm>

#include "platform/core/TextCase.h"

namespace kv {
namespace {

TControlPictureSource& Source() {
    static TControlPictureSource source;
    return source;
}

QPixmap Embedded(const std::string& name) {
    // Names are compared after upper-casing, so only embedded entries named in upper case can
    // match.
    const std::string upper = platform::AnsiUpperCase(name);
    for (const embedded::EmbeddedFile& file : embedded::ControlPictures()) {
        if (file.Name != upper) continue;
        QPixmap picture;
        picture.loadFromData(reinterpret_cast<const uchar*>(file.Bytes.data()), static_cast<uint>(file.Bytes.size()),
                             "PNG");
        return picture;
    }
    return {};
}

}  // namespace

void SetControlPictureSource(TControlPictureSource source) { Source() = std::move(source); }

QPixmap ControlPicture(const std::string& name) {
    // An installed source's answer is final, even a null pixmap; the embedded pictures are not
    // tried then.
    if (const auto& source = Source()) return source(name);
    return Embedded(name);
}

}  // namespace kv
