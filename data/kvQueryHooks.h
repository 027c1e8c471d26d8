#pragma once
// Windows the query cannot draw itself (data/ has no windows): a binding under ui/ installs
// them at start-up. Absent, the query writes its text to IMessages' error box.

#include <cstdint>
#include <functional>
#include <memory>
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

// The progress of a pass over a query's rows (marking every row, copying rows): the progress
// manager installs it at start-up; absent, nothing is shown and the passes run as they are.
class IQueryProgress {
public:
    virtual ~IQueryProgress() = default;
    // The plain form: the caller's own loop between Begin and End, one Step per row.
    virtual void Begin(const std::string& text, std::int32_t count) = 0;
    virtual void Step() = 0;
    virtual void End() = 0;
    // The breakable form: `pass` runs inside the progress window, steps with Step and stops
    // once Broken says the operator broke it off.
    virtual void RunBreakable(const std::string& text, std::int32_t count, const std::function<void()>& pass) = 0;
    [[nodiscard]] virtual bool Broken() const = 0;
};
void SetQueryProgress(std::shared_ptr<IQueryProgress> progress);
[[nodiscard]] IQueryProgress* QueryProgress();

// A plain pass for its scope: Begin at once, End on every way out; nothing without a manager.
class [[nodiscard]] TQueryProgressPass {
public:
    TQueryProgressPass(const std::string& text, std::int32_t count);
    ~TQueryProgressPass();
    TQueryProgressPass(const TQueryProgressPass&) = delete;
    TQueryProgressPass& operator=(const TQueryProgressPass&) = delete;
    void Step();

private:
    IQueryProgress* progress_;
};

// The breakable form: `pass` gets a function telling it whether to go on; without a manager it
// runs at once and is never broken off.
void RunQueryPassBreakable(const std::string& text, std::int32_t count,
                           const std::function<void(const std::function<bool()>& goOn)>& pass);

}  // namespace kv
