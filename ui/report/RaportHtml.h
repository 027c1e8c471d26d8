#pragma once
// The report's page: what outside text may become inside it, the fixed head and tail, and the
// form the window's viewer shows (sections folded by the viewer itself, since no script runs in it).

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Text as it may stand in the page: invalid UTF-8 becomes U+FFFD, control characters other than
// tab, CR and LF are dropped, and & < > " ' become entities. No mark-up survives.
std::string EscapeHtml(std::string_view text);
// The same cleaning without the entities: the form of a plain line.
std::string CleanText(std::string_view text);

// The icons of a title row (10 x 10 PNG as data addresses): expanded and folded.
extern const char* const kIkonaOtwarta;
extern const char* const kIkonaZamknieta;

// The head lines, "<!DOCTYPE html>" to "<body>": charset, style and the folding script.
const std::vector<std::string>& RaportHead();

// The page for the viewer: the body lines with each title cell turned into a link
// "#rozwin:<section id>" and the rows of the sections in `folded` left out (their title rows
// show the folded icon).
std::string ViewerHtml(const std::vector<std::string>& body, bool tableOpen, const std::set<std::string>& folded);

// The section id a viewer link names; empty when the link is not one of ours.
std::string SectionOfLink(std::string_view link);

}  // namespace kv
