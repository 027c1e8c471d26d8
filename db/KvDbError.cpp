#include "db/KvDbError.h"

#include "db/DbErrorTranslation.h"
#include "db/access/FIBError.h"

namespace kv {

EKvDbError EKvDbError::MCreateIB(const std::string& databaseName, const std::string& objectClassName,
                                 const EFIBError& eib, TkvDatabase* database) {
    EKvDbError error(eib.Message());
    error.FDatabaseName = databaseName;
    error.FObjectClassName = objectClassName;
    error.FSQLCode = eib.SQLCode();
    error.FIBErrorCode = eib.IBErrorCode();
    error.FPolMessage = TranslateDbError(eib, database);
    return error;
}

void EKvDbError::FillErrorList(platform::TStringList& lines) const {
    lines.Clear();
    lines.Add("Kod wyjątku : " + std::to_string(FIBErrorCode));
    lines.Add("Kod SQL : " + std::to_string(FSQLCode));
    lines.Add("Baza danych : " + FDatabaseName);
    if (!FObjectClassName.empty()) lines.Add("Obiekt : " + FObjectClassName);
    lines.Add("");
    lines.Add("Treść : " + Message());
}

}  // namespace kv
