#pragma once
// TfIbErrorWnd: the database error window without any widgets. It holds what the window shows
// (the Polish explanation, the details page, the button layout, the page and menu state) and the
// rules of filling, logging, redirecting and showing; a presenter shows it (the Qt window of
// ui/dberror/qt, or the console one when none is installed).
//
// Secrets never reach the details, the log or the redirect: a password literal of the statement
// and the value of every parameter whose name holds PASSWORD or HASLO are hidden.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class EFIBError;
class TfIbErrorWnd;
class TkvDatabase;

enum TErrorWndStyle { wsOld, wsNewInfo, wsNewQuest };
enum class TIbErrorWndResult { None, Ok, Cancel };
enum class TIbErrorWndControl { Ok, Nie };

struct TIbErrorWndButton {
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    bool Default = false;
};

// The "show and wait" step of the error window.
class IIbErrorWndPresenter {
public:
    virtual ~IIbErrorWndPresenter() = default;
    // Modal: returns how the window was closed. The presenter forwards the user's actions to
    // the window's handlers (SB_detailsClick, Szczegy1Click) and runs FormActivate on showing.
    virtual TIbErrorWndResult ShowModal(TfIbErrorWnd& window) = 0;
};

// The installed presenter; the console one on standard input and output when none was installed.
std::shared_ptr<IIbErrorWndPresenter> IbErrorWndPresenter();
void SetIbErrorWndPresenter(std::shared_ptr<IIbErrorWndPresenter> presenter);

class TfIbErrorWnd {
public:
    static constexpr std::string_view kCaption = "Informacja z bazy danych";
    static constexpr int kClientWidth = 419;
    static constexpr int kClientHeight = 157;

    TfIbErrorWnd();

    // The classic window: the translation in the label, the codes, names, message, statement
    // and parameters on the details page. aParamsSQL: "name=value" lines; aParamJSON: a JSON
    // array of objects with ParamName, ParamValue and ParamInfo (read first when not empty).
    void RunOld(const EFIBError& AIBError, const std::string& AIBDatabaseName, const std::string& AObjectName,
                TkvDatabase* ADatabase, std::string_view AddInfo, std::string_view aParamsSQL,
                std::string_view aParamJSON);
    // Information about an error; `Information` replaces the explanation when not empty.
    void RunNewInfo(const std::exception& E, const std::string& Information, TkvDatabase* ADatabase);
    // A question about an error, answered "Tak" (true) or "Nie"; DefaultButton makes "Tak" the
    // active control, else "Nie". Set WndStyle to wsNewQuest first for the Tak/Nie layout.
    bool RunNewQuest(const std::exception& E, const std::string& question, TkvDatabase* ADatabase, bool DefaultButton);

    TErrorWndStyle WndStyle() const { return FWndStyle; }
    // Lays the buttons out: Ok (default, "Ok") left of Pomoc with Nie hidden, or for questions
    // "Tak" (not default) and "Nie" left of Pomoc.
    void SetWndStyle(TErrorWndStyle style);

    // ---- handlers
    void SB_detailsClick();
    void Szczegy1Click();
    void FormActivate();

    // ---- what the window shows
    const std::string& LabelText() const { return L_except; }
    const std::vector<std::string>& DetailsLines() const { return M_details; }
    std::string DetailsText() const;  // the lines joined by "\r\n"
    int PageIndex() const { return pageIndex_; }  // 0 "Default", 1 "Sczegoly"
    bool DetailsDown() const { return detailsDown_; }
    void SetDetailsDown(bool down) { detailsDown_ = down; }
    bool MenuChecked() const { return menuChecked_; }
    const TIbErrorWndButton& BBok() const { return BBok_; }
    const TIbErrorWndButton& BBNie() const { return BBNie_; }
    const TIbErrorWndButton& BBpomoc() const { return BBpomoc_; }
    const TIbErrorWndButton& SB_details() const { return SB_details_; }
    TIbErrorWndControl ActiveControl() const { return activeControl_; }
    bool Showing() const { return showing_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The object the window was last filled from.
    const std::string& DatabaseName() const { return FIBDatabaseName; }
    const std::string& ObjectName() const { return FObjectName; }
    TkvDatabase* Database() const { return FDatabase; }

private:
    void FillFromError(const std::exception& E, const std::string& text, TkvDatabase* database);
    void StartShow();
    // Logs, redirects or shows; false when the redirect took it (nothing shown).
    TIbErrorWndResult Present(bool onlyWhenIdle);

    std::string L_except;
    std::vector<std::string> M_details;
    int pageIndex_ = 0;
    bool detailsDown_ = false;
    bool menuChecked_ = false;
    bool showing_ = false;
    bool enabled_ = true;
    TIbErrorWndControl activeControl_ = TIbErrorWndControl::Ok;
    TIbErrorWndButton BBok_;
    TIbErrorWndButton BBNie_;
    TIbErrorWndButton BBpomoc_;
    TIbErrorWndButton SB_details_;

    std::string FIBDatabaseName;
    std::string FObjectName;
    TErrorWndStyle FWndStyle = wsOld;
    TkvDatabase* FDatabase = nullptr;
};

// The one error window of the process (created at its first use) filled by RunOld.
void ShowDbErrorWindow(const EFIBError& Error, const std::string& DatabaseName, const std::string& ObjectName,
                       std::string_view ParamJSON, std::string_view ParamsSQL, std::string_view SqlText,
                       TkvDatabase* Database);
TfIbErrorWnd& DbErrorWindow();

// The value a parameter is shown with: hidden when its name holds PASSWORD or HASLO.
[[nodiscard]] std::string ShownParamValue(std::string_view name, std::string_view value);

}  // namespace kv
