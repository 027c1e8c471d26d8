#pragma once
// EKvDbError: the suite's own database exception, raised instead of showing the error window
// when the error handling runs without windows (htBezOkna). Its message is the message of the
// database error it was built from; PolMessage is the Polish explanation.

#include <cstdint>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"

namespace kv {

class EFIBError;
class TkvDatabase;

class EKvDbError : public platform::Exception {
public:
    // SQLCode and IBErrorCode from `eib`, PolMessage its translation (with `database` when given).
    [[nodiscard]] static EKvDbError MCreateIB(const std::string& databaseName, const std::string& objectClassName,
                                              const EFIBError& eib, TkvDatabase* database);

    int SQLCode() const noexcept { return FSQLCode; }
    std::int32_t IBErrorCode() const noexcept { return FIBErrorCode; }
    const std::string& PolMessage() const noexcept { return FPolMessage; }
    const std::string& DatabaseName() const noexcept { return FDatabaseName; }
    const std::string& ObjectClassName() const noexcept { return FObjectClassName; }

    // Clears the list and writes "Kod wyjątku : ", "Kod SQL : ", "Baza danych : ", "Obiekt : "
    // (only with an object class name), an empty line and "Treść : " + the message.
    void FillErrorList(platform::TStringList& lines) const;

private:
    explicit EKvDbError(const std::string& message) : Exception(message) {}

    int FSQLCode = 0;
    std::int32_t FIBErrorCode = 0;
    std::string FPolMessage;
    std::string FDatabaseName;
    std::string FObjectClassName;
};

}  // namespace kv
