#pragma once
// Image lists of the suite. TkvImageList draws, in the Win10 look, the repository's pictures of
// the list itself (entry i is the picture of the list with index i) instead of its own;
// TkvPngReposImageList is filled from the repository.

#include <vector>

#include <QImage>
#include <QObject>

class QPainter;

namespace kv {

class TkvImageList : public QObject {
    Q_OBJECT
public:
    explicit TkvImageList(QObject* owner = nullptr);

    // Starts as the style's Win10 look.
    bool Win10Look() const { return win10Look_; }
    void SetWin10Look(bool on) { win10Look_ = on; }

    int Add(const QImage& picture);
    int Count() const { return static_cast<int>(images_.size()); }
    // Copies entry `index` into `png`; false for an unknown index.
    bool GetPng(int index, QImage& png) const;
    // Draws entry `index` at its own size, in the disabled look when not enabled.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true);

protected:
    virtual bool DrawsRepositoryPictures() const;
    std::vector<QImage> images_;

private:
    bool win10Look_;
    int lastIndex_ = -1;
    bool lastEnabled_ = true;
    QImage last_;
};

class TkvPngReposImageList : public TkvImageList {
    Q_OBJECT
public:
    // Raises "TkvPngReposImageList - można utworzyć tylko dla pochodnych TComponent!!" without an
    // owner: the list's pictures are found by its owner's window.
    explicit TkvPngReposImageList(QObject* owner);

    bool BlendDisabled = true;
    bool NotRepositoryBased = false;
    bool Scaled() const { return !NotRepositoryBased; }

    // Entries 0 .. count-1 from the repository (an entry without a picture stays empty).
    void LoadFromRepository(int count);

protected:
    bool DrawsRepositoryPictures() const override { return false; }
};

}  // namespace kv
