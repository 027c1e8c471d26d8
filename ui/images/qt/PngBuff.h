#pragma once
// TkvPNGBuff: the picture store with its pictures decoded. Pictures are handed out as values
// (Qt's implicitly shared images): a caller may keep as many as it likes, and changing its copy
// changes nothing in the store; a change reaches the store only through ReplacePng. The
// decoded pictures of recent entries are kept in a bounded cache, so a warm lookup decodes
// nothing.

#include <cstddef>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <QImage>

#include "ui/images/PngStore.h"

namespace kv {

class TkvPNGBuff {
public:
    // The cache's bound in bytes of decoded pixels: some 14,000 pictures of 24 pixels.
    static constexpr std::size_t kDefaultCacheBytes = 32u << 20;

    // A store of its own, or a view of another's (the repository's) that must outlive it.
    TkvPNGBuff();
    explicit TkvPNGBuff(TPngByteStore& store, std::size_t cacheBytes = kDefaultCacheBytes);

    int AddPng(const QImage& png);
    int AddPngStream(std::string_view png);  // -1 for no bytes
    int AddEmpty(int width, int height);
    // The picture of an entry; null for an unknown index or bytes that are not a PNG.
    QImage GetPng(int index);
    std::optional<TkvPngKind> KindOf(int index) const { return store_->KindOf(index); }
    void ReplacePng(const QImage& png, int index);
    void ReplaceLastPng(const QImage& png);
    // One of the two pictures read last (see TPngByteStore::CurrentBuffIndex).
    QImage GetCurrentBuff(int checkIndex);
    int GetCurrentIndex() const { return store_->GetCurrentIndex(); }
    int Count() const { return store_->Count(); }
    void Clear();
    void SetAssignKind(TkvPngKind kind) { store_->SetAssignKind(kind); }
    void Assign(const TkvPNGBuff& source);

    // Memory: the PNG bytes, and the decoded pictures in the cache.
    std::size_t StoreBytes() const { return store_->ByteSize(); }
    std::size_t CacheBytes() const { return cachedBytes_; }
    // Drops the decoded pictures (the bytes stay).
    void ClearCache();

private:
    void Remember(int index, const QImage& image);
    void Forget(int index);

    std::unique_ptr<TPngByteStore> own_;
    TPngByteStore* store_;
    std::size_t cacheLimit_;
    std::size_t cachedBytes_ = 0;
    std::list<int> order_;  // most recent first
    struct TCached {
        QImage Image;
        std::list<int>::iterator Place;
    };
    std::unordered_map<int, TCached> cache_;
};

// A picture as PNG bytes.
std::string EncodePng(const QImage& image);

}  // namespace kv
