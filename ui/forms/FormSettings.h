#pragma once
// The class-wide settings of the suite's windows. IgnoreShow and IgnoreShowModalResult are kept
// in two process-wide texts of comma-separated name=value pairs; the OnIgnoreShow and
// OnBeforeShow handlers are kept as callables under the class name. Reading looks at the
// window's own class first and falls back to what is stored under "TXPForm"; writing always
// stores under the window's own class.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

inline constexpr std::string_view kBaseFormClass = "TXPForm";

// Modal results as the platform numbers them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// A comma-separated list of name=value pairs ("TfA=1,TfB=0"); names compare exactly.
class TNameValueText {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The value stored under the name; none when the name is absent.
    std::optional<std::string> Value(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);

private:
    std::string text_;
};

// Per class name, with the fallback to "TXPForm".
template <class Handler>
class TClassHandlers {
public:
    void Set(const std::string& className, Handler handler) {
        if (handler)
            handlers_[className] = std::move(handler);
        else
            handlers_.erase(className);
    }
    const Handler* Find(const std::string& className) const {
        auto it = handlers_.find(className);
        if (it == handlers_.end()) it = handlers_.find(std::string(kBaseFormClass));
        return it == handlers_.end() ? nullptr : &it->second;
    }
    void Clear() { handlers_.clear(); }

private:
    std::map<std::string, Handler> handlers_;
};

// What showing a window of a class comes to.
struct TShowDecision {
    bool Suppressed = false;
    int ModalResult = mrNone;  // reported instead of showing when suppressed
};

class TFormClassSettings {
public:
    static TFormClassSettings& Instance();

    bool IgnoreShow(const std::string& className) const;
    void SetIgnoreShow(const std::string& className, bool ignore);
    // 0 when none is stored or the stored text is not a number.
    int IgnoreShowModalResult(const std::string& className) const;
    void SetIgnoreShowModalResult(const std::string& className, int result);

    // While the application terminates every window reads as suppressed with Cancel.
    TShowDecision Decide(const std::string& className, bool terminating) const;

    // The two texts as a host stores them.
    TNameValueText& IgnoreShowText() { return ignoreShow_; }
    TNameValueText& IgnoreShowModalResultText() { return modalResult_; }

    // Everything back to empty (a host switching users, a test ending).
    void Clear();

private:
    std::optional<std::string> Lookup(const TNameValueText& text, const std::string& className) const;

    TNameValueText ignoreShow_;
    TNameValueText modalResult_;
};

}  // namespace kv
