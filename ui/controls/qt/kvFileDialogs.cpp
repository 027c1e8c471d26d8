/*
 * Runs Qt's non-native file dialog from public fields. Execute pushes Title, InitialDir, Filter
 * and DefaultExt into the dialog, runs it modally and copies the first selected file back into
 * FileName.
 */
#include "ui/controls/qt/kvFileDialogs.h"

#include <QDir>

#include "platform/core/Application.h"

namespace kv {

TkvFileDialog::TkvFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(mode);
    setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
}

bool TkvFileDialog::Execute(TResetDir reset) {
    FileName.clear();
    if (!Title.isEmpty()) setWindowTitle(Title);
    if (!InitialDir.isEmpty()) setDirectory(InitialDir);
    if (!Filter.isEmpty()) setNameFilters(Filter);
    setDefaultSuffix(DefaultExt);
    selectFile(QString());
    // A cancel or an empty selection leaves FileName empty and returns false.
    const bool chosen = exec() == QDialog::Accepted && !selectedFiles().isEmpty();
    if (chosen) FileName = selectedFiles().constFirst();
    if (reset == TResetDir::rdProgramDir) QDir::setCurrent(QString::fromStdString(platform::ExeDir()));
    return chosen;
}

}  // namespace kv
