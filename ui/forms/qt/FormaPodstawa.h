#pragma once
// TfRE_formaPODSTAWA: the second-level base window of the database error window. It sees keys
// before its controls, gives its table views the grid look of the interface properties when
// shown (private message 2025), and opens the host's calculator on Ctrl+Shift+K.

#include <functional>
#include <string>

#include "ui/forms/qt/XPForm.h"

namespace kv {

// The calculator a host provides: shown with a starting value (empty for none).
using TCalculator = std::function<void(const std::string& startValue)>;

class TfRE_formaPODSTAWA : public TXPForm {
    Q_OBJECT
public:
    explicit TfRE_formaPODSTAWA(QWidget* parent = nullptr);

    static QEvent::Type Message2025Type();

    // Empty: no calculator was created; Ctrl+Shift+K then fails the assertion "Obiekt
    // Kalkulator nie stworzony !!!" (source "oKalk").
    static void SetCalculator(TCalculator calculator);
    // The text offered to the calculator as its starting value.
    static void SetCalculatorTextSource(std::function<std::string()> source);

    // Colour, title font and font of every table view of the window from the interface properties.
    void ApplyGridLook();
    // What Ctrl+Shift+K does: the calculator with the text source's value, or the assertion.
    void OpenCalculator();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kv
