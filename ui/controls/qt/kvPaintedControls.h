#pragma once
// The suite's small painted controls as Qt widgets over their control-tree models: the
// separator, the splitter, the shape, the repository image and the attached label.

#include <functional>
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "ui/controls/kvControls.h"
#include "ui/controls/kvImage.h"
#include "ui/controls/kvSeparator.h"
#include "ui/controls/kvSplitter.h"

namespace kv {

class TkvSeparatorWidget : public QWidget {
    Q_OBJECT
public:
    explicit TkvSeparatorWidget(QWidget* parent = nullptr);
    TkvSeparator& Model() const { return *model_; }
    void SetStyle(TkvSeparatorStyle style);
    void SetCaption(const std::string& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TkvSeparator> model_;
};

// Lies beside the widget it resizes (`target`): dragging moves the shared edge.
class TkvSplitterWidget : public QWidget {
    Q_OBJECT
public:
    // `align` tells which edge of the target the splitter follows (alLeft: its right edge).
    TkvSplitterWidget(TAlign align, int thickness, QWidget* parent = nullptr);
    TkvSplitter& Model() const { return *model_; }
    void SetTarget(QWidget* target) { target_ = target; }

Q_SIGNALS:
    void MouseMoved(QPoint position);
    void MousePressed(QPoint position);
    void MouseReleased(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<TkvSplitter> model_;
    QPointer<QWidget> target_;
    std::optional<QPoint> dragFrom_;
};

// A rectangle or ellipse in pen and brush colours; with OwnerDraw and a handler, the handler
// paints instead.
class TkvShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class TShapeType { stRectangle, stEllipse, stRoundRect };
    explicit TkvShapeWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    TShapeType Shape = TShapeType::stRectangle;
    platform::TColor PenColor = platform::clBlack;
    platform::TColor BrushColor = platform::clWhite;
    bool OwnerDraw = false;
    std::function<void(QPainter&, const QRect&)> OnOwnerDraw;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows its model's picture, taken from the image repository.
class TkvImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit TkvImageWidget(QWidget* parent = nullptr);
    TkvImage& Model() const { return *model_; }
    void SetRepoName(const std::string& name);
    // After loading (and on demand): the repository picture.
    void LoadPicture();
    // The repository's lookup (none when the picture is not there).
    [[nodiscard]] static TkvImage::TLookup RepositoryLookup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<TkvImage> model_;
};

// A label placed beside another control (the model's rules): after measuring its text it copies
// the placement onto itself. The featured widget must lie on the same parent.
class TkvLabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit TkvLabelWidget(QWidget* parent = nullptr);
    TkvLabel& Model() const { return *model_; }
    // Attaches to `featured` at `position` (0 left, 1 above, 2 left and centred).
    void AttachTo(QWidget* featured, int position);

private:
    std::unique_ptr<TkvLabel> model_;
    std::unique_ptr<TControl> featuredModel_;
};

}  // namespace kv
