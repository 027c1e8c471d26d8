/*
 * Fills a database error window that has no widgets of its own, then hands it to a presenter to
 * show. RunOld, RunNewInfo and RunNewQuest set the style and reset the details page through
 * StartShow. They then build the label text and the details lines, hiding passwords through
 * HidePasswords and ShownParamValue, and call Present. Present logs the details, and then either
 * sends them to the redirect when it is active or runs the presenter's modal loop under the
 * showing flag. The presenter lives in a process-wide slot that falls back to a console presenter,
 * and DbErrorWindow keeps the process's single window as a function-local static.
 */
#include "db/IbErrorWnd.h"

#include <nlohmann/json.hpp>

#include "common/GlobalInterface.h"
#include "db/DbErrorTranslation.h"
#include "db/HidePasswords.h"
#include "db/IbErrorWndConsole.h"
#include "db/KvDbError.h"
#include "db/access/FIBError.h"
#include "platform/core/StringList.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 8;
// 157 - 8 - 25 = 124: every button sits on one row, one margin above the bottom.
constexpr int kButtonTop = TfIbErrorWnd::kClientHeight - kMargin - kButtonHeight;

std::shared_ptr<IIbErrorWndPresenter>& InstalledPresenter() {
    static std::shared_ptr<IIbErrorWndPresenter> presenter;
    return presenter;
}

// The prefix goes only before the first line: "Treść : " with lines "a" and "b" gives "Treść : a"
// and "b". With no lines at all, the prefix stands alone.
void AddLines(std::vector<std::string>& lines, const std::string& first, std::string_view text) {
    const auto split = MessageLines(text);
    if (split.empty()) {
        lines.push_back(first);
        return;
    }
    lines.push_back(first + split.front());
    lines.insert(lines.end(), split.begin() + 1, split.end());
}

// Strings come out without quotes and null as "". Anything else is dumped as JSON text, so 5
// becomes "5".
std::string JsonText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

// One line per parameter; none for a malformed array.
std::vector<std::string> JsonParamLines(std::string_view json) {
    std::vector<std::string> lines;
    // Parsing without exceptions: malformed JSON comes back as a discarded value instead of
    // throwing.
    const auto array = nlohmann::json::parse(json, nullptr, false);
    if (array.is_discarded() || !array.is_array()) return lines;
    for (const auto& param : array) {
        if (!param.is_object()) continue;
        const std::string name = param.contains("ParamName") ? JsonText(param["ParamName"]) : std::string();
        const std::string value = param.contains("ParamValue") ? JsonText(param["ParamValue"]) : std::string();
        const std::string info = param.contains("ParamInfo") ? JsonText(param["ParamInfo"]) : std::string();
        // {"ParamName":"ID","ParamValue":7,"ParamInfo":"int"} gives "ID: 7 (int)"; a missing key
        // leaves its part empty.
        lines.push_back(name + ": " + ShownParamValue(name, value) + " (" + info + ")");
    }
    return lines;
}

std::vector<std::string> SqlParamLines(std::string_view params) {
    std::vector<std::string> lines;
    platform::TStringList list;
    list.SetText(params);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& line = list[i];
        // A line without '=' is all name and an empty value, since substr(0, npos) takes the whole
        // line.
        const std::size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        lines.push_back(name + ": " + ShownParamValue(name, value));
    }
    return lines;
}

// Clears the showing flag on every way out of the modal run.
class ShowingGuard {
public:
    // The flag is set on construction and cleared in the destructor, so an exception from
    // ShowModal still clears it.
    explicit ShowingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ShowingGuard() { flag_ = false; }
    ShowingGuard(const ShowingGuard&) = delete;
    ShowingGuard& operator=(const ShowingGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::shared_ptr<IIbErrorWndPresenter> IbErrorWndPresenter() {
    auto& presenter = InstalledPresenter();
    // Created on first use. Installing a null presenter brings the console one back at the next
    // call.
    if (!presenter) presenter = std::make_shared<TIbErrorWndConsolePresenter>();
    return presenter;
}

void SetIbErrorWndPresenter(std::shared_ptr<IIbErrorWndPresenter> presenter) {
    InstalledPresenter() = std::move(presenter);
}

std::string ShownParamValue(std::string_view name, std::string_view value) {
    const std::string upper = platform::UpperCaseAscii(name);
    // The name is matched anywhere after ASCII upper-casing, so "user_password" and "Haslo1" both
    // show "*****".
    if (upper.find("PASSWORD") != std::string::npos || upper.find("HASLO") != std::string::npos)
        return std::string(kHiddenPassword);
    return std::string(value);
}

TfIbErrorWnd::TfIbErrorWnd() {
    // Pomoc's Left is 419 - 8 - 75 = 336, and Nie's below it is 336 - 2 - 75 = 259.
    BBpomoc_ = {"Pomoc", kClientWidth - kMargin - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight, true, false};
    BBok_ = {"Ok", 0, kButtonTop, kButtonWidth, kButtonHeight, true, true};
    BBNie_ = {"Nie", 0, kButtonTop, kButtonWidth, kButtonHeight, false, false};
    BBNie_.Left = BBpomoc_.Left - 2 - BBNie_.Width;
    SB_details_ = {"&Szczegóły", kMargin, kButtonTop, 90, kButtonHeight, true, false};
    SetWndStyle(wsOld);
}

void TfIbErrorWnd::SetWndStyle(TErrorWndStyle style) {
    FWndStyle = style;
    if (style == wsNewQuest) {
        BBok_.Default = false;
        BBok_.Caption = "Tak";
        BBNie_.Visible = true;
        // Tak's Left is 336 - (75 + 75 + 4) = 182, which places Tak at 182–257, Nie at 259–334 and
        // Pomoc at 336.
        BBok_.Left = BBpomoc_.Left - (BBok_.Width + BBNie_.Width + 4);
    } else {
        BBok_.Default = true;
        BBok_.Caption = "Ok";
        // Ok lands at 259, the spot Nie takes in a question.
        BBok_.Left = BBpomoc_.Left - 2 - BBok_.Width;
        BBNie_.Visible = false;
    }
}

void TfIbErrorWnd::SB_detailsClick() {
    // The details toggle picks the page: down shows page 1 and checks the menu item, up shows page
    // 0.
    pageIndex_ = detailsDown_ ? 1 : 0;
    menuChecked_ = detailsDown_;
}

void TfIbErrorWnd::Szczegy1Click() {
    detailsDown_ = !detailsDown_;
    SB_detailsClick();
}

void TfIbErrorWnd::FormActivate() {
    // A question that asked for "Nie" keeps it; otherwise "Ok" takes the focus.
    if (FWndStyle != wsNewQuest || !BBNie_.Visible) activeControl_ = TIbErrorWndControl::Ok;
}

// The lines are joined with no trailing "\r\n".
std::string TfIbErrorWnd::DetailsText() const {
    std::string text;
    for (std::size_t i = 0; i < M_details.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += M_details[i];
    }
    return text;
}

void TfIbErrorWnd::StartShow() {
    // Each filling starts on the default page with details up.
    detailsDown_ = false;
    SB_detailsClick();
}

TIbErrorWndResult TfIbErrorWnd::Present(bool onlyWhenIdle) {
    // Logging comes before the redirect and idle checks, so the details are logged even when
    // nothing is shown.
    if (GlobalLogger() != nullptr) LogMsg("IBError: " + DetailsText(), 100);
    // A redirected error counts as Ok, so RunNewQuest answers true without asking.
    if (KomPrzekierowanieAktywne()) {
        std::string text = L_except + " ";
        for (const auto& line : M_details) text += " " + line;
        KomPrzekierowanie->Send(text);
        return TIbErrorWndResult::Ok;
    }
    // Only RunOld passes true, so only the classic window also stays hidden while the window is
    // disabled.
    if (onlyWhenIdle && (showing_ || !enabled_)) return TIbErrorWndResult::None;
    if (showing_) return TIbErrorWndResult::None;  // never a window over itself
    const ShowingGuard guard(showing_);
    return IbErrorWndPresenter()->ShowModal(*this);
}

void TfIbErrorWnd::RunOld(const EFIBError& AIBError, const std::string& AIBDatabaseName, const std::string& AObjectName,
                          TkvDatabase* ADatabase, std::string_view AddInfo, std::string_view aParamsSQL,
                          std::string_view aParamJSON) {
    FDatabase = ADatabase;
    FIBDatabaseName = AIBDatabaseName;
    FObjectName = AObjectName;
    FWndStyle = wsOld;
    StartShow();
    L_except = TranslateDbError(AIBError, ADatabase);
    M_details.clear();
    M_details.push_back("Kod wyjątku : " + std::to_string(AIBError.IBErrorCode()));
    M_details.push_back("Kod SQL : " + std::to_string(AIBError.SQLCode()));
    M_details.push_back("Baza danych :" + AIBDatabaseName);
    M_details.push_back("Obiekt :" + AObjectName);
    M_details.push_back("");
    // The error's message goes through HidePasswords before reaching the details.
    AddLines(M_details, "Treść : ", HidePasswords(AIBError.Message()));
    if (!AddInfo.empty()) {
        M_details.insert(M_details.end(), {"", "", "", "Skrypt:"});
        AddLines(M_details, "", HidePasswords(AddInfo));
        // A non-empty JSON list wins; the "name=value" lines are read only without it.
        const auto params = !aParamJSON.empty() ? JsonParamLines(aParamJSON) : SqlParamLines(aParamsSQL);
        if (!params.empty()) {
            M_details.insert(M_details.end(), {"", "Parametry:"});
            M_details.insert(M_details.end(), params.begin(), params.end());
        }
    }
    Present(true);
}

void TfIbErrorWnd::FillFromError(const std::exception& E, const std::string& text, TkvDatabase* database) {
    FDatabase = database;
    StartShow();
    M_details.clear();
    if (const auto* kv = dynamic_cast<const EKvDbError*>(&E)) {
        // When text is given, it becomes the label, and PolMessage goes first on the details page
        // followed by a blank line.
        L_except = text.empty() ? kv->PolMessage() : text;
        platform::TStringList lines;
        kv->FillErrorList(lines);
        if (!text.empty()) {
            AddLines(M_details, "", kv->PolMessage());
            M_details.push_back("");
        }
        for (int i = 0; i < lines.Count(); ++i) AddLines(M_details, "", HidePasswords(lines[i]));
    } else if (const auto* db = dynamic_cast<const EFIBError*>(&E)) {
        const std::string translation = TranslateDbError(*db, database);
        L_except = text.empty() ? translation : text;
        AddLines(M_details, "", translation);
    } else {
        // For any other exception, what() appears only after HidePasswords.
        L_except = text.empty() ? HidePasswords(E.what()) : text;
        AddLines(M_details, "", HidePasswords(E.what()));
    }
}

void TfIbErrorWnd::RunNewInfo(const std::exception& E, const std::string& Information, TkvDatabase* ADatabase) {
    FWndStyle = wsNewInfo;
    FillFromError(E, Information, ADatabase);
    Present(false);
}

bool TfIbErrorWnd::RunNewQuest(const std::exception& E, const std::string& question, TkvDatabase* ADatabase,
                               bool DefaultButton) {
    FWndStyle = wsNewQuest;
    // Assigning FWndStyle here does not relayout the buttons. Nie is visible, and can become the
    // active control, only after an earlier SetWndStyle(wsNewQuest).
    activeControl_ = DefaultButton || !BBNie_.Visible ? TIbErrorWndControl::Ok : TIbErrorWndControl::Nie;
    FillFromError(E, question, ADatabase);
    return Present(false) == TIbErrorWndResult::Ok;
}

TfIbErrorWnd& DbErrorWindow() {
    static TfIbErrorWnd window;
    return window;
}

void ShowDbErrorWindow(const EFIBError& Error, const std::string& DatabaseName, const std::string& ObjectName,
                       std::string_view ParamJSON, std::string_view ParamsSQL, std::string_view SqlText,
                       TkvDatabase* Database) {
    // SqlText becomes RunOld's AddInfo, and the two parameter arguments swap places.
    DbErrorWindow().RunOld(Error, DatabaseName, ObjectName, Database, SqlText, ParamsSQL, ParamJSON);
}

}  // namespace kv
