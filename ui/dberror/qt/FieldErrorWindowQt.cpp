/*
 * Builds a fixed-size modal error dialog with an icon, a wrapped message, OK and an optional SQL
 * button. It also installs a handler that shows this dialog over the active window for each field
 * error.
 */
#include "ui/dberror/qt/FieldErrorWindowQt.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "data/kvQueryHooks.h"
#include "ui/messages/Komunikaty.h"

namespace kv {

namespace {
constexpr int kWidth = 440;
constexpr int kHeight = 200;
}  // namespace

TFieldErrorDialog::TFieldErrorDialog(const std::string& text, const std::string& sqlText, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Błąd"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setGeometry(12, 12, 32, 32);
    message_ = new QLabel(QString::fromStdString(text), this);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setGeometry(56, 12, kWidth - 68, 130);
    showSql_ = new QPushButton(QStringLiteral("Pokaż SQL"), this);
    showSql_->setGeometry(8, 150, 90, 20);
    showSql_->setVisible(!sqlText.empty());
    // sqlText is captured by value, because the reference given to the constructor may be gone
    // before the button is pressed.
    connect(showSql_, &QPushButton::clicked, this, [sqlText] { KomInf(sqlText, 100); });
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry((kWidth - 75) / 2, 150, 75, 25);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void InstallFieldErrorWindowQt() {
    SetFieldErrorWindow([](const std::string& text, const std::string& sqlText) {
        // exec blocks until the dialog closes; the dialog lives on the stack and is destroyed when
        // the handler returns.
        TFieldErrorDialog dialog(text, sqlText, QApplication::activeWindow());
        dialog.exec();
    });
}

}  // namespace kv
