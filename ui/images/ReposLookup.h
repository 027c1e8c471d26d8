#pragma once
// The lookups of the image repository without pictures: a name or a control's identity
// resolves, once, to an entry of the picture store. Hits and misses are both remembered (the
// key list and the error list) until ClearBuffor; a form's pictures are preloaded in one pass
// the first time one of them is asked for.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/images/PngStore.h"
#include "ui/images/RepoTables.h"

namespace kv {

// Case-insensitive ordering of keys (ASCII letters), as the tables compare names.
struct TKeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class TReposLookup {
public:
    // Counts the questions put to the tables (what a remembered key spares).
    struct TStats {
        int TableQueries = 0;
    };

    TRepoTables& Tables() { return tables_; }
    const TRepoTables& Tables() const { return tables_; }
    TPngByteStore& Store() { return store_; }

    bool NoRepoData() const { return noRepoData_; }
    void SetNoRepoData(bool value) { noRepoData_ = value; }

    // The store index of the picture; none for a miss (remembered).
    std::optional<int> ByName(const std::string& name, TRepoImageSize size, bool direct = false);
    std::optional<int> ByControl(const std::string& formClass, const std::string& controlClass,
                                 const std::string& controlName, const std::string& imageName, TRepoImageSize size);

    // The store index of the current REPO row's picture, appended when not stored yet.
    std::optional<int> CurrentAsIndex(TRepoImageSize size, bool direct);

    void ClearBuffor();
    void AddError(const std::string& text) { errors_.push_back(text); }
    std::string GetAllErrors() const;
    bool IsMiss(const std::string& key) const { return misses_.count(key) != 0; }
    const TStats& Stats() const { return stats_; }

private:
    std::optional<int> StoreRow(std::int64_t idRepo, TRepoImageSize size, bool direct);
    std::optional<int> Remembered(const std::string& key) const;
    void PreloadForm(const std::string& formClass, TRepoImageSize size);

    TRepoTables tables_;
    TPngByteStore store_;
    std::map<std::string, int, TKeyLess> keys_;    // lookup key -> store index
    std::set<std::string, TKeyLess> misses_;       // keys known to have no picture
    std::vector<std::string> errors_;              // misses and texts of the building tools
    std::set<std::string, TKeyLess> formsLoaded_;  // preload marks
    bool noRepoData_ = false;
    TStats stats_;
};

}  // namespace kv
