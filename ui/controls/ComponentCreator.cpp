/*
 * Supplies the edit-button row's buttons for the read-only or editable case, and the left margins
 * that line value labels up after their captions.
 */
#include "ui/controls/ComponentCreator.h"

#include <algorithm>

namespace kv {
std::vector<TEditButtonEntry> EditButtonEntries(bool readOnly) {
    if (readOnly) return {{"resOK", "Checkmark w10", {0, 7, 7, 10}, 25, false}};
    return {{"resZAPISZ", "Checkmark w10", {0, 7, 7, 2}, 25, true},
            {"resANULUJ", "Delete_2 w10", {0, 7, 7, 10}, 25, false}};
}

std::vector<int> CaptionValueLeftMargins(const std::vector<int>& captionWidths) {
    const int widest = captionWidths.empty() ? 0 : *std::max_element(captionWidths.begin(), captionWidths.end());
    std::vector<int> margins;
    margins.reserve(captionWidths.size());
    // Widths {40, 60}: widest is 60, so the margins are {30, 10}; no widths give no margins.
    for (const int width : captionWidths) margins.push_back(widest + 10 - width);
    return margins;
}

}  // namespace kv
