#pragma once
// Pictures of the controls by resource name ("Gears", "STATIC_ICON"). Until the image repository
// installs its source, our own embedded PNGs answer.

#include <functional>
#include <span>
#include <string>

#include <QPixmap>

#include "catalogue/EmbeddedFile.h"

namespace kv {

using TControlPictureSource = std::function<QPixmap(const std::string& name)>;

// An empty source restores the embedded pictures.
void SetControlPictureSource(TControlPictureSource source);
// A null pixmap when nobody has the picture.
QPixmap ControlPicture(const std::string& name);

namespace embedded {
std::span<const EmbeddedFile> ControlPictures();  // generated from qt/res/
}

}  // namespace kv
