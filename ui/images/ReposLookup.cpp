/*
 * Resolves picture names and control identities to indices in the PNG byte store, putting each key
 * to the tables at most once. ByName and ByControl check remembered hits and misses first, then
 * query REPO and REPORELOC. StoreRow reads a row's picture and appends it to the store.
 * PreloadForm fills the keys of all of a form's REPORELOC rows from one query. All caches compare
 * keys case-insensitively, as the tables do, and ClearBuffor empties them together with the store,
 * so no remembered index outlives its store entry.
 */
#include "ui/images/ReposLookup.h"

#include <algorithm>

namespace kv {
namespace {

// Only ASCII A-Z are folded; bytes of multibyte UTF-8 characters compare unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool TKeyLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

std::optional<int> TReposLookup::Remembered(const std::string& key) const {
    const auto it = keys_.find(key);
    if (it == keys_.end()) return std::nullopt;
    return it->second;
}

// Keying the store entry by the row's own IDENT lets several names that reach the same row share
// one entry instead of storing the bytes twice.
std::optional<int> TReposLookup::StoreRow(std::int64_t idRepo, TRepoImageSize size, bool direct) {
    // The row's own key may already be stored under another name that led to it.
    const std::string own = NameKey(tables_.IdentOf(idRepo), size);
    if (const auto index = Remembered(own)) return index;
    std::optional<std::string> png = tables_.ReadPicture(idRepo, size, direct);
    if (!png) return std::nullopt;
    store_.SetAssignKind(TkvPngKind::pkREPO);
    const int index = store_.Add(*png);
    keys_.emplace(own, index);
    return index;
}

std::optional<int> TReposLookup::ByName(const std::string& name, TRepoImageSize size, bool direct) {
    const std::string key = NameKey(name, size);
    if (const auto index = Remembered(key)) return index;
    // A remembered miss returns before the counter moves, so a missing name costs one table query
    // per ClearBuffor.
    if (misses_.count(key) != 0) return std::nullopt;
    ++stats_.TableQueries;
    std::optional<std::int64_t> row = tables_.FindRepo(name);
    // A name absent from REPO may still be the IDENT of a REPORELOC row, whose ID_REPO points at
    // the picture.
    if (!row) row = tables_.FindRelocRepo(name);
    std::optional<int> index;
    if (row) index = StoreRow(*row, size, direct);
    if (index) {
        keys_[key] = *index;
    } else {
        misses_.insert(key);
        errors_.push_back(key);
    }
    return index;
}

void TReposLookup::PreloadForm(const std::string& formClass, TRepoImageSize size) {
    ++stats_.TableQueries;
    for (const TRelocRow& row : tables_.RelocRowsOfForm(formClass)) {
        // A REPORELOC row without IDENT is keyed by the identity built from its form, object name
        // and object class, without an index suffix.
        const std::string identity = row.Ident.empty()
                                         ? ControlIdentity(formClass, row.ObjectName, row.ObjectClassName)
                                         : row.Ident;
        const std::string key = NameKey(identity, size);
        if (keys_.count(key) != 0) continue;
        std::optional<int> index;
        // A REPO row named by the identity itself wins over the row the REPORELOC entry points at.
        if (const auto byIdent = tables_.FindRepo(identity)) index = StoreRow(*byIdent, size, false);
        if (!index) index = StoreRow(row.IdRepo, size, false);
        if (index) keys_.emplace(key, *index);
    }
    // The mark is set even when no row yielded a picture, so ByControl does not preload this form
    // at this size again.
    formsLoaded_.insert(FormMark(formClass, size));
}

std::optional<int> TReposLookup::ByControl(const std::string& formClass, const std::string& controlClass,
                                           const std::string& controlName, const std::string& imageName,
                                           TRepoImageSize size) {
    const std::string identity =
        imageName.empty() ? ControlIdentity(formClass, controlName, controlClass) : imageName;
    const std::string key = NameKey(identity, size);
    if (misses_.count(key) != 0) return std::nullopt;
    if (const auto index = Remembered(key)) return index;
    // Once the form is preloaded, a key not yet remembered can only come from a plain name lookup.
    if (formsLoaded_.count(FormMark(formClass, size)) != 0) return ByName(identity, size);
    std::optional<int> index;
    if (!imageName.empty()) index = ByName(imageName, size);
    if (!index) {
        PreloadForm(formClass, size);
        index = Remembered(key);
    }
    // Last resort: the identity at isAuto, that is as a 24-pixel key; ByName remembers that miss
    // separately.
    if (!index) index = ByName(identity, TRepoImageSize::isAuto);
    if (index) {
        keys_[key] = *index;
    } else if (misses_.insert(key).second) {
        errors_.push_back(key);
    }
    return index;
}

std::optional<int> TReposLookup::CurrentAsIndex(TRepoImageSize size, bool direct) {
    const std::optional<std::int64_t> row = tables_.CurrentRow();
    if (!row) return std::nullopt;
    return StoreRow(*row, size, direct);
}

void TReposLookup::ClearBuffor() {
    keys_.clear();
    misses_.clear();
    errors_.clear();
    formsLoaded_.clear();
    store_.Clear();
}

std::string TReposLookup::GetAllErrors() const {
    std::string text;
    for (const std::string& error : errors_) text += error + "\n";
    return text;
}

}  // namespace kv
