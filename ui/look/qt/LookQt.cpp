#include "ui/look/qt/LookQt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include "ui/look/SystemColors.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

// The installed face for a name that is not installed: the system's sans-serif choice.
QString InstalledFace(const std::string& name) {
    const QString face = QString::fromStdString(name);
    if (QFontDatabase::hasFamily(face)) return face;
    // The face the font system really picks for a sans-serif request.
    QFont probe(face);
    probe.setStyleHint(QFont::SansSerif);
    const QString chosen = QFontInfo(probe).family();
    return QFontDatabase::hasFamily(chosen) ? chosen : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QFont ToQFont(const TkvFont& font) {
    QFont result = kv::ToQFont(font.Def);
    result.setFamily(InstalledFace(font.Def.Name));
    return result;
}

bool FontInstalled(std::string_view face) {
    return QFontDatabase::hasFamily(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
}

TLookRuntime::TLookRuntime() {
    TkvStyle::SetInstalledFontQuery(&FontInstalled);
    TkvStyle::Instance();
    properties_ = std::make_unique<TInterfaceProperties>(TkvStyle::DefaultFontName());
    properties_->Load();
    focus_ = QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget*) {
        // The description of a control is empty in this system.
        TkvStyle::LogActiveControl(std::string());
    });
}

TLookRuntime::~TLookRuntime() {
    QObject::disconnect(focus_);
    properties_.reset();
    TkvStyle::SetInstalledFontQuery({});
}

}  // namespace kv
