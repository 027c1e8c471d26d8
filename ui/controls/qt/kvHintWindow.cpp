/*
 * Shows one hint at a time in a frameless tool-tip window. Every ShowHint variant builds a content
 * widget and hands it to ShowContent, which clears the previous hint, wraps the content, places
 * the window beside the mouse on its screen and starts the watch timer. On each tick, CheckMouse
 * asks WatchHint whether to keep the hint, and Clear closes the window and any full-size preview.
 * HTML hints use a closed document: every resource request returns empty, pictures draw nothing,
 * and the hint's size comes from measuring each line separately.
 */
#include "ui/controls/qt/kvHintWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QVBoxLayout>

#include "ui/controls/kvHint.h"
#include "ui/controls/qt/kvProgressBar.h"

namespace kv {
namespace {

constexpr const char* kHintFont = "Segoe UI";
constexpr int kCursorHeight = 32;

// Converts position and size to edge coordinates with exclusive right and bottom. For example, x
// 10, y 20, 30×40 becomes left 10, top 20, right 40, bottom 60, whereas QRect::right() would give
// 39.
TRect ToTRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

QWidget* NewHintWindow(platform::TColor color) {
    // A top-level window with no parent. WA_DeleteOnClose makes close() delete it, which is how
    // Clear disposes of it.
    auto* window = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFocusPolicy(Qt::NoFocus);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    window->setPalette(palette);
    return window;
}

// Gives the control's global screen position with its size, so it can be compared with the mouse
// in screen coordinates.
QRect ControlRect(const QWidget& control) { return QRect(control.mapToGlobal(QPoint(0, 0)), control.size()); }

// The snapshot's label: a click runs the handler, entering shows the full picture, leaving hides it.
class TPreviewLabel : public QLabel {
public:
    std::function<void()> OnClick;
    std::function<void()> OnEnter;
    std::function<void()> OnLeave;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Only the left button runs the handler.
        if (event->button() == Qt::LeftButton && OnClick) OnClick();
    }
    void enterEvent(QEnterEvent*) override {
        if (OnEnter) OnEnter();
    }
    void leaveEvent(QEvent*) override {
        if (OnLeave) OnLeave();
    }
};

}  // namespace

QSizeF TNoPictureHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    const QTextImageFormat picture = format.toImageFormat();
    // Negative sizes are clamped to 0, so a picture without a given size takes no room in the
    // layout.
    return {std::max(0.0, picture.width()), std::max(0.0, picture.height())};
}

void CloseDocument(TClosedDocument& document) {
    // Replaces the image handler for this document's layout. The handler is parented to the
    // document and is deleted with it.
    document.documentLayout()->registerHandler(QTextFormat::ImageObject, new TNoPictureHandler(&document));
}

QVariant TClosedDocument::loadResource(int, const QUrl&) {
    // Counts the request and answers with an empty QVariant, so nothing is loaded.
    ++requests_;
    return {};
}

TClosedTextBrowser::TClosedTextBrowser(QWidget* parent)
    : QTextBrowser(parent), document_(new TClosedDocument(this)) {
    // The document's own loading would fall back to reading files when the browser refuses.
    setDocument(document_);
    CloseDocument(*document_);
    // Links are shown, but clicking one neither navigates the browser nor opens anything outside
    // it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

QVariant TClosedTextBrowser::loadResource(int, const QUrl&) { return {}; }

TkvHint& TkvHint::Shared() {
    static auto* hint = new TkvHint;  // lives with the application
    return *hint;
}

// CursorPos defaults to the real cursor. The timer calls CheckMouse every kWatchMs once
// ShowContent starts it.
TkvHint::TkvHint() : CursorPos([] { return QCursor::pos(); }) {
    watch_.setInterval(THintConstants::kWatchMs);
    connect(&watch_, &QTimer::timeout, this, &TkvHint::CheckMouse);
}

// Closes any shown hint window and preview, since both are top-level and have no parent to remove
// them.
TkvHint::~TkvHint() { Clear(); }

void TkvHint::ShowHint(const QString& text, const QRect& active) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont font(kHintFont);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: #333333; background: white; }"));
    label->setContentsMargins(THintConstants::kTextPadding, THintConstants::kTextPadding,
                              THintConstants::kTextPadding, THintConstants::kTextPadding);
    ShowContent(label, active);
}

void TkvHint::ShowHint(const QString& text, const QWidget& control) { ShowHint(text, ControlRect(control)); }

void TkvHint::ShowHint(QWidget* panel, const QRect& active) { ShowContent(panel, active); }

void TkvHint::ShowHint(QWidget* panel, const QWidget& control) { ShowContent(panel, ControlRect(control)); }

void TkvHint::ShowHintHTML(const QString& html, const QRect& active, bool showScrollBars, int height, int width) {
    auto* browser = new TClosedTextBrowser;
    QFont font(kHintFont);
    font.setPointSize(12);
    browser->setFont(font);
    browser->document()->setDefaultFont(font);
    browser->document()->setDocumentMargin(0);
    // With scroll bars off, the fixed size computed below must hold the whole text.
    const Qt::ScrollBarPolicy policy = showScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    browser->setHorizontalScrollBarPolicy(policy);
    browser->setVerticalScrollBarPolicy(policy);
    const std::string source = html.toStdString();
    // The browser gets the HTML as wrapped by WrapHintHtml with the font family, while the
    // measurement below uses the unwrapped source split into lines.
    browser->setHtml(QString::fromStdString(WrapHintHtml(source, font.family().toStdString())));

    int widest = 0;
    const std::vector<std::string> lines = HintHtmlLines(source);
    // Each line is laid out on its own closed document and its ideal width is rounded up, and the
    // widest one wins. Lines of 120.3 and 98.0 pixels give 121.
    for (const std::string& line : lines) {
        TClosedDocument measure;
        CloseDocument(measure);
        measure.setDefaultFont(font);
        measure.setDocumentMargin(0);
        measure.setHtml(QString::fromStdString(line));
        widest = std::max(widest, static_cast<int>(std::ceil(measure.idealWidth())));
    }
    const QScreen* screen = QGuiApplication::screenAt(CursorPos());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all, a height of 768 is passed on.
    const int screenHeight = screen ? screen->geometry().height() : 768;
    const THintSize size = HtmlHintSize(widest, QFontMetrics(font).height(), static_cast<int>(lines.size()), width,
                                        height, screenHeight);
    browser->setFixedSize(size.Width, size.Height);
    ShowContent(browser, active);
}

void TkvHint::ShowHintHTML(const QString& html, const QWidget& control, bool showScrollBars, int height, int width) {
    ShowHintHTML(html, ControlRect(control), showScrollBars, height, width);
}

void TkvHint::ShowHintGraphicalPreview(const QImage& small, const QImage& full, const QRect& fullGeometry,
                                       const QRect& active, std::function<void()> onClick) {
    const int border = THintConstants::kPreviewBorder;
    // The small image goes onto a canvas that is larger by the border on each side and filled with
    // the border colour. With a border of 4, 100×60 becomes 108×68.
    QImage framed(small.width() + 2 * border, small.height() + 2 * border, QImage::Format_RGB32);
    framed.fill(ToQColor(THintConstants::kPreviewBorderColor));
    {
        QPainter p(&framed);
        p.drawImage(border, border, small);
    }
    auto* label = new TPreviewLabel;
    label->setPixmap(QPixmap::fromImage(framed));
    label->setFixedSize(framed.size());
    label->OnClick = std::move(onClick);
    // `full` and `fullGeometry` are captured by value, so they outlive this call. Entering again
    // while the preview is open does nothing.
    label->OnEnter = [this, full, fullGeometry] {
        if (full_) return;
        auto* big = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        big->setAttribute(Qt::WA_ShowWithoutActivating);
        big->setAttribute(Qt::WA_DeleteOnClose);
        big->setPixmap(QPixmap::fromImage(full));
        big->setGeometry(fullGeometry);
        full_ = big;
        big->show();
    };
    label->OnLeave = [this] {
        // Closing deletes the preview through WA_DeleteOnClose; the QPointer then turns null, so
        // the next enter can open a new one.
        if (full_) full_->close();
    };
    ShowContent(label, active);
}

void TkvHint::ShowHintXPForm(QWidget& form, const QRect& active, std::function<void()> onClick) {
    // Needs the host's snapshot hook and a form of class kv::TXPForm; otherwise nothing is shown.
    if (!formSnapshot_ || !form.inherits("kv::TXPForm")) return;
    const std::optional<TFormSnapshot> snapshot = formSnapshot_(form);
    // No snapshot, or an empty small image, also shows nothing.
    if (!snapshot || snapshot->Small.isNull()) return;
    ShowHintGraphicalPreview(snapshot->Small, snapshot->Full, form.frameGeometry(), active, std::move(onClick));
}

void TkvHint::ShowContent(QWidget* content, const QRect& active) {
    // Clearing first keeps at most one hint window at a time.
    Clear();
    QWidget* window = NewHintWindow(THintConstants::kWindowColor);
    auto* layout = new QVBoxLayout(window);
    const int margin = THintConstants::kContentMargin;
    layout->setContentsMargins(margin, margin, margin, margin);
    // SetFixedSize fixes the window to its content's size hint, so adjustSize yields the final
    // size before the window is placed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);
    window->adjustSize();

    const QPoint mouse = CursorPos();
    const QScreen* screen = QGuiApplication::screenAt(mouse);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // The screen under the mouse is used, then the primary screen, then a 1024×768 area when there
    // is no screen.
    const QRect monitor = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const TPoint at = PlaceHint({mouse.x(), mouse.y()}, kCursorHeight, {window->width(), window->height()},
                                ToTRect(monitor));
    window->move(at.X, at.Y);
    window_ = window;
    active_ = active;
    // The flag resets for the new hint, and CheckMouse sets it from the next tick on.
    mouseInHint_ = false;
    window->show();
    watch_.start();
}

void TkvHint::HideHint(int delayMs) {
    if (delayMs <= 0) {
        Clear();
        return;
    }
    // Tied to this object, so the timer does not fire after the hint is destroyed.
    QTimer::singleShot(delayMs, this, [this] { Clear(); });
}

// window_ is a QPointer, so a window already deleted reads as not visible.
bool TkvHint::HintVisible() const { return window_ && window_->isVisible(); }

void TkvHint::CheckMouse() {
    // The timer stops once the hint window is gone or hidden.
    if (!HintVisible()) {
        watch_.stop();
        return;
    }
    const QPoint mouse = CursorPos();
    const THintWatch watch = WatchHint({mouse.x(), mouse.y()}, ToTRect(active_), ToTRect(window_->geometry()));
    mouseInHint_ = watch.MouseInHint;
    // When WatchHint says not to keep the hint, the whole hint closes, preview included.
    if (!watch.Keep) Clear();
}

void TkvHint::Clear() {
    watch_.stop();
    if (full_) full_->close();
    if (window_) window_->close();
    // With WA_DeleteOnClose the deletion is deferred, so the pointers are nulled here instead of
    // waiting for QPointer.
    window_ = nullptr;
    full_ = nullptr;
    mouseInHint_ = false;
}

}  // namespace kv
