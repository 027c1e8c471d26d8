#include "ui/report/RaportHtml.h"

#include "platform/core/Utf8.h"

namespace kv {
namespace {

bool Dropped(char32_t cp) {
    if (cp == '\t' || cp == '\r' || cp == '\n') return false;
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

template <class Put>
std::string Clean(std::string_view text, Put put) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = platform::utf8::NextOrReplacement(text, pos);
        if (!Dropped(cp)) put(out, cp);
    }
    return out;
}

constexpr std::string_view kTitleCell = "<th width=604 onclick=rozwin(\"";
constexpr std::string_view kLinkPrefix = "#rozwin:";

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

std::string EscapeHtml(std::string_view text) {
    return Clean(text, [](std::string& out, char32_t cp) {
        switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: platform::utf8::Append(out, cp);
        }
    });
}

std::string CleanText(std::string_view text) {
    return Clean(text, [](std::string& out, char32_t cp) { platform::utf8::Append(out, cp); });
}

const char* const kIkonaOtwarta =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+9AAAAH0lEQVR42mNgoDpwcHD4TwgTpZgok4lyBlFuZhhcAABK6"
    "CuoLWKm9QAAAABJRU5ErkJggg==";
const char* const kIkonaZamknieta =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+9AAAALElEQVR42mNggAIHB4f/DMQAkEKiFMMUElSMrBCvYnSFOB"
    "WTZSL1fM1ADQAAPoErqDlp0/wAAAAASUVORK5CYII=";

const std::vector<std::string>& RaportHead() {
    static const std::vector<std::string> head = {
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        "<meta charset=\"utf-8\">",
        "<style>body{margin:2px;background:white}table{font: 10pt arial,helvetica,verdana;position:relative;"
        "width:100%;border-spacing:0px}caption{padding: 6pt;border:0px solid;background: #2B7BD5; color: #FFFFFF;"
        "font: bold 12pt verdana,arial}.emptyrow, .title{background: #CACACA}.title{cursor: pointer;font: 12pt "
        "verdana,arial;text-align: left;}td{padding-left: 10px; padding-top:2px; padding-bottom:2px}th, td, "
        "caption{border-bottom: 2px solid white}th{font-weight:normal; padding-top: 4px; padding-bottom: 4px}"
        ".line{background: #EEEEEE }.error1{background: #FF0000; color: #FFFFFF; font-weight:bold }.error2{color: "
        "#FF0000; font-weight:bold }.err{border-bottom: 2px solid #FF0000}</style>",
        std::string("<script>var iOtw=\"") + kIkonaOtwarta + "\";var iZam=\"" + kIkonaZamknieta +
            "\";function rozwin(c){var t=document.getElementById(c);var i=t.getElementsByTagName(\"img\")[0];"
            "if(i.name==\"open\"){i.name=\"closed\";i.src=iZam;}else{i.name=\"open\";i.src=iOtw;}"
            "var d=t.getElementsByTagName(\"td\");for(var k=0;k<d.length;k++){d[k].style.display="
            "(d[k].style.display==\"none\")?\"table-cell\":\"none\";}}"
            "function podswietl(c){var h=document.getElementById(c).getElementsByTagName(\"th\")[0];"
            "h.style.background=\"#B0B0B0\";h.style.color=\"white\";}"
            "function odswietl(c){var h=document.getElementById(c).getElementsByTagName(\"th\")[0];"
            "h.style.background=\"#CACACA\";h.style.color=\"#000000\";}"
            "function klick(x){x.style.fontWeight=\"bold\";}function unklick(x){x.style.fontWeight=\"normal\";}"
            "</script>",
        "</head>",
        "<body>",
    };
    return head;
}

std::string ViewerHtml(const std::vector<std::string>& body, bool tableOpen, const std::set<std::string>& folded) {
    std::string page;
    for (const std::string& line : RaportHead()) page += line + "\n";
    bool inFolded = false;   // inside a folded section
    bool skipping = false;   // inside a row left out
    bool titleRow = false;   // the row being copied is a title row
    std::string section;
    for (const std::string& line : body) {
        if (StartsWith(line, "<table id=\"")) {
            const std::size_t end = line.find('"', 11);
            section = line.substr(11, end - 11);
            inFolded = folded.count(section) > 0;
        } else if (StartsWith(line, "</table>")) {
            inFolded = false;
        }
        if (StartsWith(line, "<tr")) {
            titleRow = StartsWith(line, "<tr class=\"title\">");
            skipping = inFolded && !titleRow;
        }
        if (skipping) {
            if (line == "</tr>") skipping = false;
            continue;
        }
        if (titleRow && StartsWith(line, kTitleCell)) {
            const std::size_t end = line.find('"', kTitleCell.size());
            const std::string id = line.substr(kTitleCell.size(), end - kTitleCell.size());
            page += "<th colspan=2 align=left>";
            page += "<a href=\"" + std::string(kLinkPrefix) + id + "\" style=\"color:#000000;text-decoration:none\">";
            continue;
        }
        if (titleRow && line == "</th>") {
            page += "</a></th>\n";
            continue;
        }
        if (titleRow && inFolded && StartsWith(line, "&nbsp;<img name=\"open\"")) {
            std::string folded1 = line;
            const std::size_t at = folded1.find(kIkonaOtwarta);
            if (at != std::string::npos) folded1.replace(at, std::string_view(kIkonaOtwarta).size(), kIkonaZamknieta);
            page += folded1 + "\n";
            continue;
        }
        page += line + "\n";
    }
    if (tableOpen) page += "</table>\n";
    page += "</body>\n</html>\n";
    return page;
}

std::string SectionOfLink(std::string_view link) {
    if (!StartsWith(link, kLinkPrefix)) return {};
    return std::string(link.substr(kLinkPrefix.size()));
}

}  // namespace kv
