#pragma once
// The date form of the input dialog on a terminal: the prompt with the current date in brackets,
// then one line read as the date in the short date format; an empty line keeps the current date.
// A date the dialog refuses (incomplete, not a date, outside the bounds: then the bound is shown)
// is asked for again; end of input is Cancel.

#include <iosfwd>

#include "ui/input/CzytajDate.h"

namespace kv {

class TCzytajDateConsolePresenter : public ICzytajDatePresenter {
public:
    // The streams are not owned and must outlive the presenter.
    TCzytajDateConsolePresenter(std::istream& in, std::ostream& out);
    TCzytajDateConsolePresenter();  // standard input and output

    void ShowModal(TfCzytajDate& dialog) override;

private:
    std::istream& in_;
    std::ostream& out_;
};

}  // namespace kv
