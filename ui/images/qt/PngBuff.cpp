/*
 * Keeps PNG entries in a byte store and puts a least-recently-used cache of decoded pictures in
 * front of it, bounded by decoded pixel bytes. Additions and replacements encode to PNG and go to
 * the store. GetPng serves a cached picture and moves it to the front of order_, or decodes the
 * bytes and remembers the result. cache_ and order_ stay in step: each cached index has one node
 * in order_, whose iterator the entry keeps, and cachedBytes_ is the sum of their sizes.
 */
#include "ui/images/qt/PngBuff.h"

#include <QBuffer>

namespace kv {

std::string EncodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TkvPNGBuff::TkvPNGBuff()
    : own_(std::make_unique<TPngByteStore>()), store_(own_.get()), cacheLimit_(kDefaultCacheBytes) {}

TkvPNGBuff::TkvPNGBuff(TPngByteStore& store, std::size_t cacheBytes) : store_(&store), cacheLimit_(cacheBytes) {}

int TkvPNGBuff::AddPng(const QImage& png) { return store_->Add(EncodePng(png)); }

// An empty view is refused with -1 and never reaches the store.
int TkvPNGBuff::AddPngStream(std::string_view png) { return png.empty() ? -1 : store_->Add(png); }

int TkvPNGBuff::AddEmpty(int width, int height) {
    QImage blank(width, height, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return AddPng(blank);
}

QImage TkvPNGBuff::GetPng(int index) {
    const std::optional<std::string_view> bytes = store_->Get(index);
    if (!bytes) return QImage();
    // The store is asked first, so an index it does not know yields a null picture before the
    // cache is consulted; a hit is relinked to the front by splice, with no copy.
    const auto it = cache_.find(index);
    if (it != cache_.end()) {
        order_.splice(order_.begin(), order_, it->second.Place);
        return it->second.Image;
    }
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "PNG");
    // Failed decodes are not cached, so bad bytes are decoded again on every call.
    if (!image.isNull()) Remember(index, image);
    return image;
}

void TkvPNGBuff::Remember(int index, const QImage& image) {
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    // A picture bigger than the whole bound is not cached at all, since it would evict every other
    // entry.
    if (bytes > cacheLimit_) return;
    order_.push_front(index);
    cache_[index] = TCached{image, order_.begin()};
    cachedBytes_ += bytes;
    // Evicts from the back (least recent). The new entry is at the front and fits the bound, so
    // the loop stops before reaching it: bound 100, cached 90, add 30 gives 120, and the oldest
    // entries go until the total is 100 or less.
    while (cachedBytes_ > cacheLimit_) {
        const auto oldest = cache_.find(order_.back());
        cachedBytes_ -= static_cast<std::size_t>(oldest->second.Image.sizeInBytes());
        cache_.erase(oldest);
        order_.pop_back();
    }
}

void TkvPNGBuff::Forget(int index) {
    const auto it = cache_.find(index);
    if (it == cache_.end()) return;
    cachedBytes_ -= static_cast<std::size_t>(it->second.Image.sizeInBytes());
    order_.erase(it->second.Place);
    cache_.erase(it);
}

void TkvPNGBuff::ReplacePng(const QImage& png, int index) {
    if (index < 0 || index >= store_->Count()) return;
    // The cached picture is dropped before the bytes change, so a later read decodes the new
    // bytes.
    Forget(index);
    store_->Replace(EncodePng(png), index);
}

// On an empty store this passes -1, which ReplacePng ignores.
void TkvPNGBuff::ReplaceLastPng(const QImage& png) { ReplacePng(png, store_->Count() - 1); }

QImage TkvPNGBuff::GetCurrentBuff(int checkIndex) {
    const int index = store_->CurrentBuffIndex(checkIndex);
    const auto it = cache_.find(index);
    // Neither the recency order nor the cache is updated here: a hit is not moved to the front,
    // and a decode from Peek is not remembered.
    if (it != cache_.end()) return it->second.Image;
    const std::optional<std::string_view> bytes = store_->Peek(index);
    return bytes ? QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "PNG")
                 : QImage();
}

void TkvPNGBuff::Clear() {
    store_->Clear();
    ClearCache();
}

void TkvPNGBuff::ClearCache() {
    cache_.clear();
    order_.clear();
    cachedBytes_ = 0;
}

void TkvPNGBuff::Assign(const TkvPNGBuff& source) {
    if (&source == this) return;
    // The indexes may now name other bytes, so all decoded pictures are dropped.
    store_->Assign(*source.store_);
    ClearCache();
}


}  // namespace kv
