/*
 * Keeps list entries as QImages and draws them. In the Win10 look, the picture comes from the
 * master repository, keyed by this list and the index; otherwise, or when the repository has none,
 * the list's own entry is drawn.
 */
#include "ui/images/qt/ImageLists.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "platform/core/Exceptions.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/KvStyle.h"

namespace kv {

TkvImageList::TkvImageList(QObject* owner) : QObject(owner), win10Look_(TkvStyle::Instance().Win10Look()) {}

int TkvImageList::Add(const QImage& picture) {
    images_.push_back(picture);
    return Count() - 1;
}

bool TkvImageList::GetPng(int index, QImage& png) const {
    if (index < 0 || index >= Count()) return false;
    png = images_[static_cast<std::size_t>(index)];
    return true;
}

bool TkvImageList::DrawsRepositoryPictures() const { return win10Look_; }

void TkvImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) {
    QImage picture;
    if (DrawsRepositoryPictures()) {
        // The last repository picture is cached and fetched again only when the index or enabled
        // state changes, or the previous fetch gave nothing.
        if (index != lastIndex_ || enabled != lastEnabled_ || last_.isNull()) {
            last_ = TMasterRepos::GetMasterRepos().GetPngImage(this, index);
            lastIndex_ = index;
            lastEnabled_ = enabled;
        }
        picture = last_;
    }
    // An index with neither a repository picture nor an entry of its own draws nothing.
    if (picture.isNull() && !GetPng(index, picture)) return;
    if (!enabled) {
        // QIcon's Disabled mode produces the style's greyed version at the same size.
        const QPixmap disabled = QIcon(QPixmap::fromImage(picture)).pixmap(picture.size(), QIcon::Disabled);
        painter.drawPixmap(x, y, disabled);
        return;
    }
    painter.drawImage(x, y, picture);
}

TkvPngReposImageList::TkvPngReposImageList(QObject* owner) : TkvImageList(owner) {
    if (owner == nullptr)
        throw platform::Exception("TkvPngReposImageList - można utworzyć tylko dla pochodnych TComponent!!");
}

void TkvPngReposImageList::LoadFromRepository(int count) {
    // Entry i is looked up with this list as the control, so the owner's window supplies the form
    // class.
    images_.clear();
    for (int i = 0; i < count; ++i) images_.push_back(TMasterRepos::GetMasterRepos().GetPngImage(this, i));
}

}  // namespace kv
