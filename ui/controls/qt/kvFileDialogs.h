#pragma once
// TkvOpenDialog / TkvSaveDialog: the file dialogs of the suite, Qt's own (not the desktop's
// native one, which offscreen programs and tests cannot drive). Execute clears the file name
// first and, when asked, puts the current directory back to the program's folder afterwards
// (the dialog may change it).

#include <QFileDialog>
#include <QString>

namespace kv {

enum class TResetDir { rdKeep, rdProgramDir };

class TkvFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // Runs the dialog; true with FileName set when the operator chose a file.
    bool Execute(TResetDir reset = TResetDir::rdKeep);

    QString FileName;
    QString InitialDir;
    // Qt's name filters ("Pliki tekstowe (*.txt)"), one per entry.
    QStringList Filter;
    QString DefaultExt;
    QString Title;

protected:
    TkvFileDialog(QWidget* parent, QFileDialog::AcceptMode mode);
};

class TkvOpenDialog : public TkvFileDialog {
    Q_OBJECT
public:
    explicit TkvOpenDialog(QWidget* parent = nullptr) : TkvFileDialog(parent, QFileDialog::AcceptOpen) {}
};

class TkvSaveDialog : public TkvFileDialog {
    Q_OBJECT
public:
    explicit TkvSaveDialog(QWidget* parent = nullptr) : TkvFileDialog(parent, QFileDialog::AcceptSave) {}
};

}  // namespace kv
