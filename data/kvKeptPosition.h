#pragma once
// A walk over a dataset's rows that leaves no trace on screen: the attached controls are
// disabled and the current row remembered for the scope; at its end, on every way out, the
// cursor goes back to that row (when it still exists) and the controls are enabled again.

#include "platform/dataset/DataSet.h"

namespace kv {

class [[nodiscard]] TKeptPosition {
public:
    explicit TKeptPosition(platform::TDataSet& dataSet) : dataSet_(dataSet) {
        dataSet_.DisableControls();
        if (dataSet_.Active()) place_ = dataSet_.GetBookmark();
    }
    ~TKeptPosition() {
        // A failure while going back must not hide the error that ends the walk, if any.
        try {
            if (dataSet_.Active() && dataSet_.BookmarkValid(place_)) dataSet_.GotoBookmark(place_);
        } catch (...) {
        }
        try {
            dataSet_.EnableControls();
        } catch (...) {
        }
    }
    TKeptPosition(const TKeptPosition&) = delete;
    TKeptPosition& operator=(const TKeptPosition&) = delete;

private:
    platform::TDataSet& dataSet_;
    platform::TBookmark place_;
};

}  // namespace kv
