#pragma once
// TkvHint on Qt: the suite's balloon hint in a borderless top-most window shown without taking
// the focus. Text hints, any panel, HTML hints through Qt's rich text (every external resource
// refused: no files, no network, no scripts) and a window's snapshot as a preview. While shown,
// a 300 ms watch hides it once the mouse leaves both the active rectangle and the hint.

#include <functional>
#include <optional>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTimer>
#include <QWidget>

namespace kv {

// A document that never loads anything from outside its text: every resource it asks for
// (pictures, style sheets, by file or network address) comes back empty.
class TClosedDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;
    int ResourceRequests() const { return requests_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    int requests_ = 0;
};

// Pictures of rich text take their given size and draw nothing: Qt's own picture handler would
// read a plain file path directly, past the document's resource loading.
class TNoPictureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

// Makes the document's pictures draw nothing, whatever their source names.
void CloseDocument(TClosedDocument& document);

// Rich text on a closed document, links not followed.
class TClosedTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TClosedTextBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    int ResourceRequests() const { return document_->ResourceRequests(); }

private:
    TClosedDocument* document_;
};

class TkvHint : public QObject {
    Q_OBJECT
public:
    // The one hint the base windows share (made on first use, after the QApplication).
    static TkvHint& Shared();

    TkvHint();
    ~TkvHint() override;

    // A text in "Segoe UI", colour $333333, padded by 10 pixels each way.
    void ShowHint(const QString& text, const QRect& active);
    void ShowHint(const QString& text, const QWidget& control);
    // Any panel (the hint takes it over): window colour $F0F0F0, margins 2.
    void ShowHint(QWidget* panel, const QRect& active);
    void ShowHint(QWidget* panel, const QWidget& control);
    // -1 for the automatic width or height.
    void ShowHintHTML(const QString& html, const QRect& active, bool showScrollBars = false, int height = -1,
                      int width = -1);
    void ShowHintHTML(const QString& html, const QWidget& control, bool showScrollBars = false, int height = -1,
                      int width = -1);
    // A window's small snapshot with a 4-pixel $7E7E7E border; a click runs `onClick`; the mouse
    // entering the hint shows `full` over `fullGeometry` (the window's own place), leaving closes it.
    void ShowHintGraphicalPreview(const QImage& small, const QImage& full, const QRect& fullGeometry,
                                  const QRect& active, std::function<void()> onClick);
    // For a suite window with a snapshot (as the host's hook answers): refresh it, then preview it.
    struct TFormSnapshot {
        QImage Small;
        QImage Full;
    };
    using TFormSnapshotHook = std::function<std::optional<TFormSnapshot>(QWidget& form)>;
    void SetFormSnapshotHook(TFormSnapshotHook hook) { formSnapshot_ = std::move(hook); }
    void ShowHintXPForm(QWidget& form, const QRect& active, std::function<void()> onClick);

    // At once (0) or after `delayMs`.
    void HideHint(int delayMs = 0);
    bool HintVisible() const;
    bool MouseInHint() const { return mouseInHint_; }
    QWidget* Window() const { return window_; }
    QWidget* FullPreview() const { return full_; }
    const QTimer& Watch() const { return watch_; }

    // Where the mouse is; the screen cursor unless a test gives another.
    std::function<QPoint()> CursorPos;
    // One step of the watch (the timer runs it every 300 ms).
    void CheckMouse();

private:
    void ShowContent(QWidget* content, const QRect& active);
    void Clear();

    QPointer<QWidget> window_;
    QPointer<QWidget> full_;
    QRect active_;
    QTimer watch_;
    bool mouseInHint_ = false;
    TFormSnapshotHook formSnapshot_;
};

}  // namespace kv
