#pragma once
// The database error window on a terminal: caption and explanation, the details when asked
// for, and "Ok" or "Tak"/"Nie" as numbered choices read line by line. An empty line or the end
// of input takes the active button. Used when no window presenter was installed.

#include <iosfwd>

#include "db/IbErrorWnd.h"

namespace kv {

class TIbErrorWndConsolePresenter : public IIbErrorWndPresenter {
public:
    // The streams are not owned and must outlive the presenter.
    TIbErrorWndConsolePresenter(std::istream& in, std::ostream& out);
    TIbErrorWndConsolePresenter();  // standard input and output

    TIbErrorWndResult ShowModal(TfIbErrorWnd& window) override;

private:
    void WriteChoices(const TfIbErrorWnd& window) const;

    std::istream& in_;
    std::ostream& out_;
};

}  // namespace kv
