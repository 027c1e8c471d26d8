#pragma once
// Windows the query cannot draw itself (data/ has no windows): a binding under ui/ installs
// them at start-up. Absent, the query writes its text to IMessages' error box.

#include <functional>
#include <string>

namespace kv {

// The error window of a field value the field refused: caption "Błąd", the text, and a button
// "Pokaż SQL" showing sqlText (only when it is not empty). Returns when the window closed.
using TFieldErrorWindow = std::function<void(const std::string& text, const std::string& sqlText)>;
void SetFieldErrorWindow(TFieldErrorWindow window);
[[nodiscard]] const TFieldErrorWindow& FieldErrorWindow();

// Installs a window for its scope and puts the previous one back.
class [[nodiscard]] TFieldErrorWindowScope {
public:
    explicit TFieldErrorWindowScope(TFieldErrorWindow window);
    ~TFieldErrorWindowScope();
    TFieldErrorWindowScope(const TFieldErrorWindowScope&) = delete;
    TFieldErrorWindowScope& operator=(const TFieldErrorWindowScope&) = delete;

private:
    TFieldErrorWindow previous_;
};

}  // namespace kv
