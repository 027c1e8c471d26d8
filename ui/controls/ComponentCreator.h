#pragma once
// TComponentCreator's rules without windows: the edit-button row's buttons, the validation
// callbacks registered for save buttons, and the alignment of caption-value pairs. The widgets
// themselves are made by the Qt side (ui/controls/qt/ComponentCreator.h).

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/Control.h"

namespace kv {

// One button of the edit-button row, right-aligned, in order from the right edge.
struct TEditButtonEntry {
    std::string CaptionKey;  // catalogue key
    std::string Picture;     // repository name
    TMargins Margins;  // around the button
    int Height = 25;
    bool Save = false;  // the save button runs the validation; the other closes with cancel
};

inline constexpr int kEditButtonsHeight = 39;

// Unless read-only: "Zapisz" (save) and "Anuluj"; read-only: "OK" alone.
[[nodiscard]] std::vector<TEditButtonEntry> EditButtonEntries(bool readOnly);

// The value labels' left margins that line all values up: (widest caption + 10) - caption.
[[nodiscard]] std::vector<int> CaptionValueLeftMargins(const std::vector<int>& captionWidths);

// The validation answer of a row's save button: empty when the data may be saved, else the text
// the operator is shown (the save button, TkvOkButton, keeps it while it lives).
using TSaveValidation = std::function<std::string()>;

}  // namespace kv
