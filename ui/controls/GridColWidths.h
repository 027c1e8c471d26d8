#pragma once
// TkvXStringGrid's ColWidthsStr without the grid: the column widths joined by ";" and written
// back from such a text. The text is checked whole before any width changes.

#include <string>
#include <string_view>
#include <vector>

namespace kv {

std::string ColWidthsToText(const std::vector<int>& widths);
// Sets the widths of the existing columns in order (extra numbers are ignored). A number that is
// not an integer raises platform::EConvertError naming it and its place, and changes no width.
void ApplyColWidthsText(std::vector<int>& widths, std::string_view text);

}  // namespace kv
