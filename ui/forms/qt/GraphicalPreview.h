#pragma once
// TGraphicalPreview: a window's snapshot and its small picture (15 % of each side, truncated).
// The snapshot is taken on the user-interface thread; the small picture is scaled on a
// background worker from the worker's own copy (an image, never a pixmap) and published only
// when complete. Reading it on the user-interface thread first waits for the worker; after a
// time-out the reader gets none.

#include <memory>
#include <mutex>

#include <QImage>
#include <QString>

#include "diagnostics/BackgroundWorker.h"

class QWidget;

namespace kv {

class TGraphicalPreview {
public:
    TGraphicalPreview();
    ~TGraphicalPreview();
    TGraphicalPreview(const TGraphicalPreview&) = delete;
    TGraphicalPreview& operator=(const TGraphicalPreview&) = delete;

    // Takes the snapshot of `control` (magenta first, then the control drawn into it) and starts
    // the small picture.
    void Update(QWidget& control);

    QImage Snapshot() const { return snapshot_; }
    // Waits for the worker (at most TimeOutMs); null when it has not finished.
    QImage SmallPicture();
    static QSize SmallSize(QSize size);

    // PNG files written in one step (a failure keeps an old file); false when not written.
    bool SaveSnapshot(const QString& file) const;
    bool SaveSmallPicture(const QString& file);

    int TimeOutMs = 2000;
    // The work that scales, replaceable by tests (a slow one shows the time-out).
    std::function<QImage(const QImage&)> Scale;

private:
    QImage snapshot_;
    std::mutex mutex_;
    QImage small_;  // written once by the worker, under the mutex, when complete
    TBackgroundWorker worker_;
};

bool SavePngAtomically(const QImage& image, const QString& file);

}  // namespace kv
