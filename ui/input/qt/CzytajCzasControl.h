#pragma once
// The time control of the input dialog's two time forms on its Qt window: the time picker of
// kvCzytajCzas or the time edit (TCzasEdit counting hours) of kvCzytajCzas1, placed, focused and
// read back as the dialog's model says.

#include <memory>

#include "ui/input/CzytajCos.h"
#include "ui/input/qt/CzasPicker.h"

class QWidget;

namespace kv {

class TCzasEdit;

class TCzytajCzasControl {
public:
    // None for the forms without a time control.
    [[nodiscard]] static std::unique_ptr<TCzytajCzasControl> For(TfCzytajCos& model, QWidget& parent);

    QWidget& Widget();
    void Place();
    void Focus();
    // The operator's value into the model.
    void Pull();

private:
    TCzytajCzasControl(TfCzytajCos& model, QWidget& parent);

    TfCzytajCos& model_;
    std::unique_ptr<ICzasPicker> picker_;  // kvCzytajCzas
    TCzasEdit* edit_ = nullptr;            // kvCzytajCzas1 (owned by its parent widget)
};

}  // namespace kv
