/*
 * Turns a grid's column widths into one semicolon-separated text and back. ApplyColWidthsText
 * parses into a scratch vector first, so a bad number throws before any width is touched.
 */
#include "ui/controls/GridColWidths.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"

namespace kv {

std::string ColWidthsToText(const std::vector<int>& widths) {
    std::string text;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0) text += ';';
        text += std::to_string(widths[i]);
    }
    return text;
}

void ApplyColWidthsText(std::vector<int>& widths, std::string_view text) {
    std::vector<int> parsed;
    std::size_t start = 0;
    // Stops after as many numbers as there are columns, or once the last part has been read. With
    // 3 widths, "10;20" sets the first two and leaves the third as it was, and "10;20;30;40" never
    // reads the 40.
    while (parsed.size() < widths.size() && start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        std::int32_t value = 0;
        if (!platform::TryStrToInt(part, value))
            throw platform::EConvertError("Szerokości kolumn \"" + std::string(text) + "\": \"" + std::string(part) +
                                          "\" (kolumna " + std::to_string(parsed.size() + 1) +
                                          ") nie jest liczbą całkowitą");
        parsed.push_back(value);
        start = end + 1;
    }
    for (std::size_t i = 0; i < parsed.size(); ++i) widths[i] = parsed[i];
}

}  // namespace kv
