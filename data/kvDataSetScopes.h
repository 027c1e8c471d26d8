#pragma once
// Scopes a dataset walk needs: the attached controls disabled, and the position kept and
// restored, on every way out (a failing step included).

#include "platform/dataset/DataSet.h"

namespace kv {

class [[nodiscard]] TControlsDisabled {
public:
    explicit TControlsDisabled(platform::TDataSet& dataSet) : dataSet_(dataSet) { dataSet_.DisableControls(); }
    ~TControlsDisabled() { dataSet_.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    platform::TDataSet& dataSet_;
};

// Controls disabled and the current row remembered by a bookmark; at the end the cursor goes
// back to that row (when it still exists), the bookmark is released and the controls enabled.
class [[nodiscard]] TPositionKept {
public:
    explicit TPositionKept(platform::TDataSet& dataSet)
        : dataSet_(dataSet), controls_(dataSet), position_(dataSet.GetBookmark()) {}
    ~TPositionKept() {
        try {
            if (dataSet_.Active() && dataSet_.BookmarkValid(position_)) dataSet_.GotoBookmark(position_);
        } catch (...) {
            // Going back is best effort: the error that ended the walk is the one to report.
        }
        dataSet_.FreeBookmark(position_);
    }
    TPositionKept(const TPositionKept&) = delete;
    TPositionKept& operator=(const TPositionKept&) = delete;

private:
    platform::TDataSet& dataSet_;
    TControlsDisabled controls_;
    platform::TBookmark position_;
};

}  // namespace kv
