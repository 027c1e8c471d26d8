/*
 * Adds a calculator shortcut and a deferred grid restyling to the base window. One process-wide
 * holder keeps the calculator and its text source; the static setters fill it, and every window of
 * this class shares it. Each show posts private event 2025 to the window itself, and event() takes
 * that event and runs ApplyGridLook after the show has been handled. Any other key or event goes
 * on to TXPForm.
 */
#include "ui/forms/qt/FormaPodstawa.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "platform/core/Exceptions.h"
#include "ui/look/qt/LookQt.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

struct TCalculatorHost {
    TCalculator calculator;
    std::function<std::string()> textSource;
};

TCalculatorHost& Host() {
    static TCalculatorHost host;
    return host;
}

}  // namespace

TfRE_formaPODSTAWA::TfRE_formaPODSTAWA(QWidget* parent) : TXPForm(parent) {
    // The font is set on the window itself, so child controls inherit it unless they set their
    // own.
    setFont(ToQFont(MakeFont("MS Sans Serif", 8, platform::clWindowText)));
}

QEvent::Type TfRE_formaPODSTAWA::Message2025Type() {
    // registerEventType treats the number as a hint and may return another free type, so posting
    // and matching both use this one cached value.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 2025));
    return type;
}

// The last calculator set serves every window of this class, not just the window it was called on.
void TfRE_formaPODSTAWA::SetCalculator(TCalculator calculator) { Host().calculator = std::move(calculator); }

void TfRE_formaPODSTAWA::SetCalculatorTextSource(std::function<std::string()> source) {
    Host().textSource = std::move(source);
}

void TfRE_formaPODSTAWA::ApplyGridLook() {
    const ITInterfaceProperties* properties = InterfaceProperties();
    // Without interface properties every table view keeps its current look.
    if (properties == nullptr) return;
    for (QTableView* grid : findChildren<QTableView*>()) {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, ToQColor(properties->KolorTabel(), Qt::white));
        palette.setColor(QPalette::Button, ToQColor(properties->FixedKolorTabel(), Qt::lightGray));
        grid->setPalette(palette);
        grid->setFont(ToQFont(properties->GridFont()));
        const QFont title = ToQFont(properties->GridTitleFont());
        grid->horizontalHeader()->setFont(title);
        grid->verticalHeader()->setFont(title);
    }
}

void TfRE_formaPODSTAWA::OpenCalculator() {
    if (!Host().calculator) platform::AssertFailed("Obiekt Kalkulator nie stworzony !!!", "oKalk", __LINE__);
    // Without a text source the calculator gets the empty string, which it reads as no starting
    // value.
    const std::string start = Host().textSource ? Host().textSource() : std::string();
    Host().calculator(start);
}

bool TfRE_formaPODSTAWA::event(QEvent* event) {
    if (event->type() == Message2025Type()) {
        ApplyGridLook();
        // The event is consumed here and never reaches TXPForm.
        return true;
    }
    return TXPForm::event(event);
}

void TfRE_formaPODSTAWA::showEvent(QShowEvent* event) {
    TXPForm::showEvent(event);
    // Posted instead of called: the restyling runs from the event loop after this show event has
    // returned.
    QCoreApplication::postEvent(this, new QEvent(Message2025Type()));
}

void TfRE_formaPODSTAWA::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly Ctrl+Shift. With Alt also held, the key goes on to TXPForm and
    // its hot keys.
    if (event->key() == Qt::Key_K && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        OpenCalculator();
        return;
    }
    TXPForm::keyPressEvent(event);
}

}  // namespace kv
