#pragma once
// The look on Qt: its fonts and colours as Qt's, the installed faces for the style's default
// font, and the start-up of the look in a windowed program.

#include <memory>

#include <QColor>
#include <QFont>
#include <QMetaObject>

#include "ui/look/InterfaceProperties.h"
#include "ui/look/KvStyle.h"

namespace kv {

// A face that is not installed ("MS Sans Serif" on Linux) becomes an installed sans-serif one.
// Colours go through ToQColor of ui/report/qt/RichEditQt.h.
QFont ToQFont(const TkvFont& font);

// Whether a face is installed, by Qt's font database (its real families, not substitutes).
bool FontInstalled(std::string_view face);

// The look of a windowed program, from start-up to shut-down (after the QApplication exists):
// the style object answers with the installed faces, the interface properties are created and
// loaded from the registry, and every focus change is logged. Undone when it goes.
class [[nodiscard]] TLookRuntime {
public:
    TLookRuntime();
    ~TLookRuntime();
    TLookRuntime(const TLookRuntime&) = delete;
    TLookRuntime& operator=(const TLookRuntime&) = delete;

    TInterfaceProperties& Properties() { return *properties_; }

private:
    std::unique_ptr<TInterfaceProperties> properties_;
    QMetaObject::Connection focus_;
};

}  // namespace kv
