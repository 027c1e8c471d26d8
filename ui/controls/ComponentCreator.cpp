#include "ui/controls/ComponentCreator.h"

#include <algorithm>
#include <map>

#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

std::map<const void*, TSaveValidation>& Validations() {
    static std::map<const void*, TSaveValidation> validations;
    return validations;
}

}  // namespace

std::vector<TEditButtonSpec> EditButtonSpecs(bool readOnly) {
    if (readOnly) return {{"resOK", "Checkmark w10", {0, 7, 7, 10}, 25, false}};
    return {{"resZAPISZ", "Checkmark w10", {0, 7, 7, 2}, 25, true},
            {"resANULUJ", "Delete_2 w10", {0, 7, 7, 10}, 25, false}};
}

std::vector<int> CaptionValueLeftMargins(const std::vector<int>& captionWidths) {
    const int widest = captionWidths.empty() ? 0 : *std::max_element(captionWidths.begin(), captionWidths.end());
    std::vector<int> margins;
    margins.reserve(captionWidths.size());
    for (const int width : captionWidths) margins.push_back(widest + 10 - width);
    return margins;
}

void TSaveValidations::Register(const void* button, TSaveValidation validation) {
    Validations()[button] = std::move(validation);
}

void TSaveValidations::Unregister(const void* button) { Validations().erase(button); }

bool TSaveValidations::Registered(const void* button) { return Validations().contains(button); }

bool TSaveValidations::SaveClicked(const void* button) {
    const auto it = Validations().find(button);
    if (it == Validations().end() || !it->second) return true;
    const std::string answer = it->second();
    if (answer.empty()) return true;
    KomInf(answer, 100);
    return false;
}

}  // namespace kv
