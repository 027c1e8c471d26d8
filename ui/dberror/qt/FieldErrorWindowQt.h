#pragma once
// The error window of a field value the query's field refused, as a real modal Qt window: the
// standard error dialog (caption "Błąd", height 200) with OK and, when the query has a SELECT,
// "Pokaż SQL" showing it in an information box. A windowed program installs it at start-up.

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;

namespace kv {

class TFieldErrorDialog : public QDialog {
    Q_OBJECT
public:
    TFieldErrorDialog(const std::string& text, const std::string& sqlText, QWidget* parent = nullptr);

    QLabel* Message() const { return message_; }
    QPushButton* BOk() const { return ok_; }
    QPushButton* BPokazSql() const { return showSql_; }

private:
    QLabel* message_;
    QPushButton* ok_;
    QPushButton* showSql_;
};

// Makes the query's field error window this dialog (SetFieldErrorWindow).
void InstallFieldErrorWindowQt();

}  // namespace kv
