/*
 * Keeps per-form-class settings as comma-separated name=value texts, looked up by class name with
 * the kBaseFormClass entry as the fallback. Decide returns {true, mrCancel} while terminating.
 * Otherwise it returns an empty decision unless the class's IgnoreShow value is "1", and then true
 * with the stored modal result.
 */
#include "ui/forms/FormSettings.h"

#include <charconv>
#include <vector>

namespace kv {
namespace {

struct TPair {
    std::string_view Name;
    std::string_view Value;
};

std::vector<TPair> Pairs(std::string_view text) {
    std::vector<TPair> pairs;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // With no further comma the whole rest is used up, and a trailing comma leaves an empty
        // text that ends the loop.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        const std::size_t eq = item.find('=');
        // Items without "=" are dropped. Only the first "=" splits an item, so "a=b=c" gives the
        // name a and the value b=c.
        if (eq != std::string_view::npos) pairs.push_back({item.substr(0, eq), item.substr(eq + 1)});
    }
    return pairs;
}

}  // namespace

std::optional<std::string> TNameValueText::Value(std::string_view name) const {
    // The first pair with a matching name wins.
    for (const TPair& pair : Pairs(text_))
        if (pair.Name == name) return std::string(pair.Value);
    return std::nullopt;
}

void TNameValueText::SetValue(std::string_view name, std::string_view value) {
    std::string result;
    bool replaced = false;
    // Rebuilding from Pairs drops items that have no "=", and every pair with a matching name gets
    // the new value. A new name is added at the end, so SetValue("C", "0") on "A=1,B=2" gives
    // "A=1,B=2,C=0".
    for (const TPair& pair : Pairs(text_)) {
        if (!result.empty()) result += ',';
        result.append(pair.Name).append("=");
        if (pair.Name == name) {
            result.append(value);
            replaced = true;
        } else {
            result.append(pair.Value);
        }
    }
    if (!replaced) {
        if (!result.empty()) result += ',';
        result.append(name).append("=").append(value);
    }
    text_ = std::move(result);
}

TFormClassSettings& TFormClassSettings::Instance() {
    static TFormClassSettings settings;
    return settings;
}

std::optional<std::string> TFormClassSettings::Lookup(const TNameValueText& text, const std::string& className) const {
    // A class's own entry wins whatever its value; the base entry only fills in when the class has
    // none.
    if (auto own = text.Value(className)) return own;
    return text.Value(kBaseFormClass);
}

bool TFormClassSettings::IgnoreShow(const std::string& className) const {
    return Lookup(ignoreShow_, className) == "1";
}

void TFormClassSettings::SetIgnoreShow(const std::string& className, bool ignore) {
    ignoreShow_.SetValue(className, ignore ? "1" : "0");
}

int TFormClassSettings::IgnoreShowModalResult(const std::string& className) const {
    const std::optional<std::string> text = Lookup(modalResult_, className);
    if (!text) return mrNone;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // The whole value must parse as an int. "2x" or an empty value gives mrNone.
    return ec == std::errc() && ptr == end ? value : mrNone;
}

void TFormClassSettings::SetIgnoreShowModalResult(const std::string& className, int result) {
    modalResult_.SetValue(className, std::to_string(result));
}

TShowDecision TFormClassSettings::Decide(const std::string& className, bool terminating) const {
    // Terminating decides before any stored setting is read.
    if (terminating) return {true, mrCancel};
    if (!IgnoreShow(className)) return {};
    return {true, IgnoreShowModalResult(className)};
}

void TFormClassSettings::Clear() {
    ignoreShow_.SetText({});
    modalResult_.SetText({});
}

}  // namespace kv
