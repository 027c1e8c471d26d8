/*
 * Builds the suite window on QDialog and sends every show through one path. setVisible and
 * ShowModal first run the class's before-show handler once per showing. They then ask the class
 * settings whether the window is suppressed, and if it is they run the class's ignore-show handler
 * instead of showing. Process-wide state lives in the anonymous namespace: the open-modal counter,
 * the quitting flag and the hooks the host installs. Timers put the after-show hook and focus
 * repair after the event that triggers them, and moves and screen changes lead to re-laying-out
 * the menu panels.
 */
#include "ui/forms/qt/XPForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaClassInfo>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "ui/forms/qt/FormTopmost.h"
#include "ui/messages/KomGlobals.h"

namespace kv {
namespace {

// Raised by each ShowModal that reaches exec and lowered when exec ends, so nested modal loops add
// up.
int g_openModal = 0;
// Set by aboutToQuit and never cleared; Terminating also checks closingDown.
bool g_quitting = false;

struct THooks {
    TClassHandlers<TFormHandler> onIgnoreShow;
    TClassHandlers<TFormHandler> onBeforeShow;
    TFormHandler created;
    TFormHandler afterShow;
    TFormHandler rescaler;
    std::function<void()> hideBalloonHint;
};

// A control's suite class: the "kvClass" class information of a binding widget (which stands
// for a control of that class), else its own class name without namespace.
std::string_view SuiteClassName(const QObject& object) {
    const QMetaObject* meta = object.metaObject();
    // indexOfClassInfo also searches base classes, so subclasses of a binding widget keep its
    // suite class.
    if (const int info = meta->indexOfClassInfo("kvClass"); info >= 0) return meta->classInfo(info).value();
    const std::string_view name(meta->className());
    // Example: "kv::TkvMenuPanel" gives "TkvMenuPanel"; a name without "::" is returned whole.
    const std::size_t colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

bool IsMenuPanel(const QObject& object) { return SuiteClassName(object) == "TkvMenuPanel"; }

THooks& Hooks() {
    static THooks hooks;
    return hooks;
}

TScreenShape ShapeOf(const QScreen* screen) {
    // A missing screen gives a default-constructed shape.
    if (screen == nullptr) return {};
    return {screen->geometry().width(), screen->geometry().height(), screen->devicePixelRatio()};
}

constexpr const char* kAnchorsProperty = "kvAnchors";

}  // namespace

TXPForm::TXPForm(QWidget* parent) : QDialog(parent) {
    // The static initialiser runs once per process, so only the first window connects aboutToQuit.
    // If no application object exists at that moment, the connection is never made.
    static const bool watching = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { g_quitting = true; });
        return true;
    }();
    static_cast<void>(watching);
    SetBorderIcons(TBorderIcons::SystemMenu);
    // The 1 ms single-shot timer is restarted by each non-spontaneous show, so AfterShow runs from
    // the event loop once the show has completed.
    afterShowTimer_.setSingleShot(true);
    afterShowTimer_.setInterval(1);
    connect(&afterShowTimer_, &QTimer::timeout, this, [this] { AfterShow(); });
    auto rescale = [this] { RescaleInterface(); };
    // Adding or removing a screen, or changing the primary one, re-lays out the interface even if
    // this window did not move.
    connect(qApp, &QGuiApplication::screenAdded, this, rescale);
    connect(qApp, &QGuiApplication::screenRemoved, this, rescale);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, rescale);
    // The form-created hook sees the finished window, after its own constructor.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The hook is read when the queued call runs, so a hook installed after construction
            // still applies; the call is bound to this, and Qt drops it if the window is destroyed
            // first.
            if (Hooks().created) Hooks().created(*this);
        },
        Qt::QueuedConnection);
}

TXPForm::~TXPForm() {
    // Checking Exists first keeps a window's destruction from creating the list only to empty it.
    if (TFromEventKeyDownLista::Exists()) TFromEventKeyDownLista::Instance().RemoveOwner(this);
    if (Hooks().hideBalloonHint) Hooks().hideBalloonHint();
}

std::string TXPForm::ClassName() const {
    const QMetaObject* meta = metaObject();
    const int info = meta->indexOfClassInfo("kvClassName");
    // An index below classInfoOffset comes from a base class, so a base's kvClassName is not
    // inherited. A missing entry gives -1, which also falls through to the class name.
    if (info >= meta->classInfoOffset()) return meta->classInfo(info).value();  // declared by this class itself
    const std::string_view name(meta->className());
    const std::size_t colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

// setFixedSize pins both minimum and maximum, so the user cannot resize the window.
void TXPForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TXPForm::SetBorderIcons(TBorderIcons icons) {
    icons_ = icons;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // With None only title hints remain, and CustomizeWindowHint leaves out the system menu and
    // the close box.
    if (icons == TBorderIcons::SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // The window's order is its form style's business, not the border's.
    flags.setFlag(Qt::WindowStaysOnTopHint, windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // setWindowFlags hides a visible window and re-creates its native window, which is why
    // SetFormStyle goes through SetFormTopmost instead.
    setWindowFlags(flags);
}

unsigned TXPForm::ShiftOf(Qt::KeyboardModifiers modifiers) {
    unsigned shift = 0;
    // Example: Ctrl+Shift gives ssShift | ssCtrl = 5; Meta and keypad modifiers add nothing.
    if (modifiers.testFlag(Qt::ShiftModifier)) shift |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier)) shift |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier)) shift |= ssCtrl;
    return shift;
}

bool TXPForm::Terminating() { return g_quitting || QCoreApplication::closingDown(); }

// --- class-wide settings ---------------------------------------------------------------

bool TXPForm::IgnoreShow() const { return TFormClassSettings::Instance().IgnoreShow(ClassName()); }
void TXPForm::SetIgnoreShow(bool ignore) { TFormClassSettings::Instance().SetIgnoreShow(ClassName(), ignore); }
int TXPForm::IgnoreShowModalResult() const {
    return TFormClassSettings::Instance().IgnoreShowModalResult(ClassName());
}
void TXPForm::SetIgnoreShowModalResult(int result) {
    TFormClassSettings::Instance().SetIgnoreShowModalResult(ClassName(), result);
}
void TXPForm::SetOnIgnoreShow(const std::string& className, TFormHandler handler) {
    Hooks().onIgnoreShow.Set(className, std::move(handler));
}
void TXPForm::SetOnBeforeShow(const std::string& className, TFormHandler handler) {
    Hooks().onBeforeShow.Set(className, std::move(handler));
}
void TXPForm::ClearClassHandlers() {
    Hooks().onIgnoreShow.Clear();
    Hooks().onBeforeShow.Clear();
}

void TXPForm::SetFormCreatedHook(TFormHandler hook) { Hooks().created = std::move(hook); }
void TXPForm::SetAfterShowHook(TFormHandler hook) { Hooks().afterShow = std::move(hook); }
void TXPForm::SetInterfaceRescaler(TFormHandler hook) { Hooks().rescaler = std::move(hook); }
void TXPForm::SetBalloonHintHider(std::function<void()> hide) { Hooks().hideBalloonHint = std::move(hide); }

// --- showing ---------------------------------------------------------------------------

void TXPForm::WywolajOnBeforeShow() {
    // Guards against a second run within one showing, such as ShowModal followed by exec's own
    // setVisible(true).
    if (beforeShowDone_) return;
    const TFormHandler* handler = Hooks().onBeforeShow.Find(ClassName());
    if (handler == nullptr) return;
    // Set before the call, so a handler that shows the window does not run itself again. It is set
    // only when a handler exists, so one installed later still runs.
    beforeShowDone_ = true;
    (*handler)(*this);
}

TShowDecision TXPForm::Decision() const {
    // A subclass that opts out is never suppressed, even while the application terminates.
    if (!ClassSuppressionApplies()) return {};
    return TFormClassSettings::Instance().Decide(ClassName(), Terminating());
}

int TXPForm::ShowModal() {
    WywolajOnBeforeShow();
    const TShowDecision decision = Decision();
    if (decision.Suppressed) {
        if (const TFormHandler* handler = Hooks().onIgnoreShow.Find(ClassName())) (*handler)(*this);
        // setResult makes result() report the stored value, as if the dialog had run and closed
        // with it.
        setResult(decision.ModalResult);
        return decision.ModalResult;
    }
    ++g_openModal;
    // The guard lowers the counter when exec returns or throws.
    struct Count {
        ~Count() { --g_openModal; }
    } count;
    // The 1690 event is posted before the loop starts, so the new modal loop handles it first and
    // closes with mrOk.
    if (KomCloseNewModals()) Post1690();
    // Cleared for the new loop; done or an accepted close sets it again.
    closing_ = false;
    return QDialog::exec();
}

void TXPForm::setVisible(bool visible) {
    WywolajOnBeforeShow();
    if (!visible) {
        KomWyswietlany = false;
        QDialog::setVisible(false);
        return;
    }
    // Showing an already visible window does nothing, so suppression and BeforePlatformShow run
    // only on the change to visible.
    if (isVisible()) return;
    const TShowDecision decision = Decision();
    if (decision.Suppressed) {
        if (const TFormHandler* handler = Hooks().onIgnoreShow.Find(ClassName())) (*handler)(*this);
        // A suppressed window just stays hidden; unlike in ShowModal, no result is set.
        return;
    }
    BeforePlatformShow();
    QDialog::setVisible(true);
}

int TXPForm::OpenModalCount() { return g_openModal; }

QEvent::Type TXPForm::Message1690Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 1690));
    return type;
}

void TXPForm::Post1690() { QCoreApplication::postEvent(this, new QEvent(Message1690Type())); }

// done ends a running exec with mrOk, and otherwise only hides the window.
void TXPForm::Message1690() { done(mrOk); }

void TXPForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimised window;
    // they neither restart the after-show timer nor centre the window again.
    if (!event->spontaneous()) afterShowTimer_.start();
    // The screen at show time is what ScreenMaybeChanged compares later moves against.
    lastScreen_ = screen();
    // Centred on the screen once, at the first show, like a screen-centred form.
    if (centred_ || event->spontaneous()) return;
    centred_ = true;
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Example: available area 0,0 1920x1040 and a 400x300 window. QRect::center rounds down to
        // 959,519, so the top-left goes to 759,369.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TXPForm::AfterShow() {
    if (Hooks().afterShow) Hooks().afterShow(*this);
}

void TXPForm::done(int result) {
    QDialog::done(result);
    closing_ = true;
    lastCloseAction_ = 1;  // hidden
    // Lets the before-show handler run again at the next showing.
    beforeShowDone_ = false;
}

void TXPForm::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // A close refused by a handler leaves closing_ and the before-show flag as they were.
    if (!event->isAccepted()) return;
    closing_ = true;
    lastCloseAction_ = 1;
    beforeShowDone_ = false;
}

bool TXPForm::event(QEvent* event) {
    if (event->type() == Message1690Type()) {
        Message1690();
        return true;
    }
    // Each activation restarts a 50 ms timer, so a quick series of activations ends in a single
    // FocusRepair. No repair is scheduled while the application terminates.
    if (event->type() == QEvent::WindowActivate && !Terminating()) {
        if (focusTimer_ == nullptr) {
            focusTimer_ = new QTimer(this);
            focusTimer_->setSingleShot(true);
            focusTimer_->setInterval(50);
            connect(focusTimer_, &QTimer::timeout, this, [this] { FocusRepair(); });
        }
        focusTimer_->start();
    }
    return QDialog::event(event);
}

void TXPForm::FocusRepair() {
    if (!isVisible()) return;
    // A window with CloseOnActivate closes at its next activation, after the 50 ms delay, instead
    // of keeping focus.
    if (CloseOnActivate) {
        close();
        return;
    }
    // Only repaints the focused widget; focus does not move.
    if (QWidget* focus = focusWidget()) focus->update();
}

// --- geometry --------------------------------------------------------------------------

void TXPForm::SetAnchors(QWidget& control, unsigned anchors) { control.setProperty(kAnchorsProperty, anchors); }

void TXPForm::Loaded() {
    // Example: a frame geometry 816 wide around a geometry 800 wide gives a frame of 16.
    const int frame = frameGeometry().width() - geometry().width();  // 0 while Qt knows no frame
    std::vector<QWidget*> widgets;
    std::vector<TAnchoredControl> controls;
    // Only children marked through SetAnchors take part. widgets and controls are filled in step,
    // and the loop below reads result.Controls by the same index.
    for (QWidget* child : findChildren<QWidget*>()) {
        const QVariant anchors = child->property(kAnchorsProperty);
        if (!anchors.isValid()) continue;
        widgets.push_back(child);
        controls.push_back({anchors.toUInt(), child->x(), child->width()});
    }
    const int minWidth = minimumWidth();
    const TWidthCorrection result = CorrectWidths(width() + frame, width(), minWidth, controls);
    constraintsCorrected_ = result.ConstraintsCorrected;
    // The minimum width is written only when it changed.
    if (result.MinWidth != minWidth) setMinimumWidth(result.MinWidth);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const TAnchoredControl& c = result.Controls[i];
        // Only left and width come from the correction; top and height keep their current values.
        widgets[i]->setGeometry(c.Left, widgets[i]->y(), c.Width, widgets[i]->height());
    }
}

void TXPForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    ScreenMaybeChanged();
}

void TXPForm::ScreenMaybeChanged() {
    QScreen* now = screen();
    // Moves within one screen stop here. lastScreen_ is a QPointer, so a screen that has been
    // removed reads as null: no rescale then, and the new screen is still recorded.
    if (now == lastScreen_) return;
    if (lastScreen_ && NeedsRescale(static_cast<int>(QGuiApplication::screens().size()), ShapeOf(lastScreen_), ShapeOf(now)))
        RescaleInterface();
    lastScreen_ = now;
}

void TXPForm::RescaleInterface() {
    bool found = false;
    for (QObject* child : findChildren<QObject*>()) {
        if (!IsMenuPanel(*child)) continue;
        // Only main panels: a nested one is laid out by its main panel.
        bool nested = false;
        // Walks up the parents to this window; any menu panel above the child marks the child as
        // nested.
        for (QObject* p = child->parent(); p && p != this && !nested; p = p->parent()) nested = IsMenuPanel(*p);
        if (nested) continue;
        // A call by name: if a panel has no invokable RefreshAll, Qt prints a warning and returns
        // false, and the loop goes on.
        QMetaObject::invokeMethod(child, "RefreshAll");
        found = true;
    }
    if (found) update();
    // The host's rescaler runs whether or not a panel was found.
    if (Hooks().rescaler) Hooks().rescaler(*this);
}

void TXPForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    ++pluginExecutions_;
    // Only fsStayOnTop puts the window on top; fsNormal takes it out of the topmost windows again.
    SetFormTopmost(*this, style == TFormStyle::fsStayOnTop);
    --pluginExecutions_;
}

// --- hot keys --------------------------------------------------------------------------

TFromEventKeyDownLista& TXPForm::GetFromEventKeyDownLista() { return TFromEventKeyDownLista::Instance(); }

void TXPForm::AddHotKey(QObject& owner, int qtKey, Qt::KeyboardModifiers modifiers, std::function<void()> run) {
    const void* id = &owner;
    GetFromEventKeyDownLista().Add(qtKey, ShiftOf(modifiers), std::move(run), id);
    // The lambda keeps only the address, because the owner is being destroyed when destroyed
    // fires. It has no context object, so the connection lasts as long as the owner does.
    QObject::connect(&owner, &QObject::destroyed, [id] {
        if (TFromEventKeyDownLista::Exists()) TFromEventKeyDownLista::Instance().RemoveOwner(id);
    });
}

void TXPForm::keyPressEvent(QKeyEvent* event) {
    // Hot keys run first; the key then always goes on to QDialog's own handling, for example
    // Escape, whether or not an entry matched.
    if (TFromEventKeyDownLista::Exists())
        TFromEventKeyDownLista::Instance().KeyDown(event->key(), ShiftOf(event->modifiers()));
    QDialog::keyPressEvent(event);
}

// --- snapshot and host state -----------------------------------------------------------

void TXPForm::UpdateGraphicalPreview() {
    // No snapshot is taken while the application terminates.
    if (Terminating()) return;
    if (!preview_) preview_ = std::make_unique<TGraphicalPreview>();
    // Docked, the window's snapshot is its dock site's; a free window draws itself.
    QWidget* dock = isWindow() ? nullptr : parentWidget();
    preview_->Update(dock != nullptr ? *dock : *this);
}

void TXPForm::SetExecutePluginOnce(bool value) {
    executePluginOnce_ = value;
    // Setting the switch, even to its current value, resets both counters to zero.
    pluginExecutions_ = 0;
    pluginCloses_ = 0;
}

void TXPForm::SetAdditionalDockCaption(const std::string& caption) {
    additionalDockCaption_ = caption;
    RepaintCaptionPanel();
}

bool TXPForm::SetDotNetObject(const QVariant& value) {
    dotNetObject_ = value;
    // Any value is stored, an invalid QVariant included, and the result is always true.
    return true;
}

}  // namespace kv
