#include "ui/messages/qt/KomHostHooks.h"

#include <QApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QWidget>

#include <exception>
#include <string>

#include "common/GlobalInterface.h"
#include "common/MainThread.h"
#include "ui/forms/qt/XPForm.h"
#include "ui/messages/Komunikaty.h"

namespace kv {

namespace {

bool VisibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) != nullptr && w->isVisible()) return true;
    return false;
}

// Runs in the event loop: the errors of posted work end here, logged.
void DrainInEventLoop() {
    try {
        DrainMainThreadQueue();
    } catch (const std::exception& e) {
        LogMsg(std::string("[LV200] Praca przekazana do wątku głównego: ") + e.what(), 200);
    } catch (...) {
        LogMsg("[LV200] Praca przekazana do wątku głównego: nieznany błąd", 200);
    }
}

}  // namespace

TQtHostHooks::TQtHostHooks(std::function<bool()> mainWindowExists) : old_(HostHooks()) {
    THostHooks hooks;
    hooks.KomInfCzas = [](const std::string& text, std::int32_t seconds) { KomInfCzas(text, seconds); };
    hooks.MainWindowExists = mainWindowExists ? std::move(mainWindowExists) : std::function<bool()>(VisibleMainWindow);
    hooks.OpenModalCount = [] { return TXPForm::OpenModalCount(); };
    SetHostHooks(std::move(hooks));
    SetMainThreadWaker([] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &DrainInEventLoop, Qt::QueuedConnection);
    });
}

TQtHostHooks::~TQtHostHooks() {
    SetMainThreadWaker({});
    SetHostHooks(old_);
}

}  // namespace kv
