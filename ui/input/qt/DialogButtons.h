#pragma once
// The OK and Cancel buttons of the input dialog's windows: the suite's bit buttons, as designed
// ("OK" the default button with modal result OK, "&Anuluj" the cancel button), in "Tahoma" of 11
// pixels and colour 51, 51, 51. They take no focus, so that only OK's own check judges the value;
// Enter anywhere in the window presses OK, as the platform does for a default button.

#include <functional>

class QKeyEvent;
class QWidget;

namespace kv {

class TkvBitBtnWidget;

struct TDialogButtons {
    TkvBitBtnWidget* Ok = nullptr;
    TkvBitBtnWidget* Cancel = nullptr;
};

// The two buttons on `parent`, their clicks running `ok` and `cancel`.
[[nodiscard]] TDialogButtons MakeDialogButtons(QWidget& parent, std::function<void()> ok,
                                               std::function<void()> cancel);

// Enter or Return that nobody took: presses a visible and enabled OK button. False when the key
// is another or OK cannot be pressed.
bool PressDefaultButton(const QKeyEvent& key, TkvBitBtnWidget& ok);

}  // namespace kv
