/*
 * Holds REPO (pictures by identifier, with up to three sizes per row) and REPORELOC (links from
 * controls to REPO rows) in an in-memory SQLite database, and moves them to and from SQLite files.
 * Frequent lookups reuse cached prepared statements, which are reset before and after each use;
 * other queries prepare fresh statements. Loading attaches the file as "src" and copies the rows
 * across. Saving copies the rows into a second in-memory database, "dst", and writes out its
 * serialised bytes. current_ holds the row found by Locate or written by WritePicture; loading and
 * Clear reset it.
 */
#include "ui/images/RepoTables.h"

#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// For example, is32pix gives "DATA32". Callers map isAuto to defaultSize_ before calling.
std::string DataColumn(TRepoImageSize size) { return "DATA" + std::to_string(PixelSize(size)); }

// RowCount, LoadTable and SaveTable splice the table name into SQL text, so they accept only these
// two names.
bool KnownTable(std::string_view table) { return table == "REPO" || table == "REPORELOC"; }

}  // namespace

// Each instance owns its own in-memory database, created with the schema, so the tables start
// empty.
TRepoTables::TRepoTables() : db_(":memory:") { CreateSchema("main"); }

// IF NOT EXISTS makes the call repeatable. The NOCASE indexes serve the COLLATE NOCASE lookups by
// IDENT and by form class.
void TRepoTables::CreateSchema(std::string_view schema) {
    const std::string s(schema);
    db_.Exec("CREATE TABLE IF NOT EXISTS " + s +
             ".REPO (ID_REPO INTEGER PRIMARY KEY AUTOINCREMENT, IDENT VARCHAR(128), \"SCHEMA\" VARCHAR(128), "
             "FORMAT VARCHAR(10), DATA24 BLOB, DATA32 BLOB, DATA48 BLOB);"
             "CREATE TABLE IF NOT EXISTS " + s +
             ".REPORELOC (ID_REPORELOC INTEGER PRIMARY KEY AUTOINCREMENT, ID_REPO INTEGER, "
             "FORMCLASSNAME VARCHAR(128), OBJECTNAME VARCHAR(128), OBJECTCLASSNAME VARCHAR(128), IDENT VARCHAR(128));"
             "CREATE INDEX IF NOT EXISTS " + s + ".REPO_IDENT ON REPO (IDENT COLLATE NOCASE);"
             "CREATE INDEX IF NOT EXISTS " + s + ".REPORELOC_IDENT ON REPORELOC (IDENT COLLATE NOCASE);"
             "CREATE INDEX IF NOT EXISTS " + s + ".REPORELOC_FORM ON REPORELOC (FORMCLASSNAME COLLATE NOCASE);");
}

// Each SQL text is prepared once and then reused. Callers also wrap the statement in a
// TStatementReset, so it is reset again on scope exit and is not left partway through a result.
TSqliteStatement& TRepoTables::Cached(const char* sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) it = statements_.emplace(sql, db_.Prepare(sql)).first;
    it->second.Reset();
    return it->second;
}

std::optional<std::int64_t> TRepoTables::FindRepo(std::string_view ident) {
    // When several rows share an identifier (case ignored), the row with the lowest ID wins.
    auto& q = Cached("SELECT ID_REPO FROM REPO WHERE IDENT = ? COLLATE NOCASE ORDER BY ID_REPO LIMIT 1");
    const TStatementReset reset(q);
    q.Bind(1, ident);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
}

std::optional<std::int64_t> TRepoTables::FindRelocRepo(std::string_view ident) {
    auto& q = Cached("SELECT ID_REPO FROM REPORELOC WHERE IDENT = ? COLLATE NOCASE ORDER BY ID_REPORELOC LIMIT 1");
    const TStatementReset reset(q);
    q.Bind(1, ident);
    // A relocation row whose ID_REPO is NULL counts as no match.
    if (!q.Step() || q.IsNull(0)) return std::nullopt;
    return q.Int(0);
}

std::vector<TRelocRow> TRepoTables::RelocRowsOfForm(std::string_view formClass) {
    auto q = db_.Prepare(
        "SELECT ID_REPO, FORMCLASSNAME, OBJECTNAME, OBJECTCLASSNAME, IDENT FROM REPORELOC "
        "WHERE FORMCLASSNAME = ? COLLATE NOCASE ORDER BY ID_REPORELOC");
    q.Bind(1, formClass);
    std::vector<TRelocRow> rows;
    while (q.Step()) rows.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4)});
    return rows;
}

std::string TRepoTables::IdentOf(std::int64_t idRepo) {
    auto& q = Cached("SELECT IDENT FROM REPO WHERE ID_REPO = ?");
    const TStatementReset reset(q);
    q.Bind(1, idRepo);
    // An unknown ID gives an empty string.
    return q.Step() ? q.Text(0) : std::string();
}

std::optional<std::string> TRepoTables::ReadPicture(std::int64_t idRepo, TRepoImageSize size, bool direct,
                                                    bool pngCheck) {
    auto& q = Cached("SELECT FORMAT, DATA24, DATA32, DATA48 FROM REPO WHERE ID_REPO = ?");
    const TStatementReset reset(q);
    q.Bind(1, idRepo);
    if (!q.Step()) return std::nullopt;
    // With pngCheck set, a row whose FORMAT is not PNG gives none before any picture data is read.
    if (pngCheck && ImageTypeOf(q.Text(0)) != TRepoImageType::typPNG) return std::nullopt;
    // Starts at the requested size, with isAuto meaning defaultSize_. Unless direct is set, it
    // falls back to smaller sizes until SmallerSize yields isAuto. Columns 1 to 3 are DATA24,
    // DATA32 and DATA48. For example, asking for 48 when only DATA24 is filled returns the
    // 24-pixel bytes, while direct returns none.
    for (TRepoImageSize s = size == TRepoImageSize::isAuto ? defaultSize_ : size; s != TRepoImageSize::isAuto;
         s = SmallerSize(s)) {
        const int column = s == TRepoImageSize::is48pix ? 3 : s == TRepoImageSize::is32pix ? 2 : 1;
        std::string bytes = q.Blob(column);
        if (!bytes.empty()) return bytes;
        if (direct) break;
    }
    return std::nullopt;
}

bool TRepoTables::Locate(std::string_view ident) {
    current_ = FindRepo(ident);
    return current_.has_value();
}

TRepoImageType TRepoTables::CurrentImageType() {
    if (!current_) return TRepoImageType::typNone;
    auto q = db_.Prepare("SELECT FORMAT FROM REPO WHERE ID_REPO = ?");
    q.Bind(1, *current_);
    // The row may have been deleted since Locate; in that case the result is typNone.
    return q.Step() ? ImageTypeOf(q.Text(0)) : TRepoImageType::typNone;
}

// An unknown identifier inserts a new row with only this size's column filled. A known identifier
// overwrites that column in the lowest-ID matching row and leaves its other sizes and IDENT
// unchanged.
std::int64_t TRepoTables::WritePicture(std::string_view ident, TRepoImageSize size, std::string_view png) {
    const std::optional<std::int64_t> id = FindRepo(ident);
    if (!id) {
        current_ = InsertRepo(ident, "PNG", size, png);
        return *current_;
    }
    auto q = db_.Prepare("UPDATE REPO SET " + DataColumn(size == TRepoImageSize::isAuto ? defaultSize_ : size) +
                         " = ? WHERE ID_REPO = ?");
    q.BindBlob(1, png).Bind(2, *id).Run();
    current_ = id;
    return *id;
}

// The other size columns stay NULL. Returns the ID_REPO of the new row.
std::int64_t TRepoTables::InsertRepo(std::string_view ident, std::string_view format, TRepoImageSize size,
                                     std::string_view png, std::string_view schema) {
    auto q = db_.Prepare("INSERT INTO REPO (IDENT, \"SCHEMA\", FORMAT, " +
                         DataColumn(size == TRepoImageSize::isAuto ? defaultSize_ : size) + ") VALUES (?, ?, ?, ?)");
    q.Bind(1, ident).Bind(2, schema).Bind(3, format).BindBlob(4, png).Run();
    return db_.LastInsertId();
}

void TRepoTables::InsertReloc(const TRelocRow& row) {
    auto q = db_.Prepare(
        "INSERT INTO REPORELOC (ID_REPO, FORMCLASSNAME, OBJECTNAME, OBJECTCLASSNAME, IDENT) VALUES (?, ?, ?, ?, ?)");
    q.Bind(1, row.IdRepo).Bind(2, row.FormClassName).Bind(3, row.ObjectName).Bind(4, row.ObjectClassName);
    q.Bind(5, row.Ident).Run();
}

// Deduplicates by content: any row whose column for this size holds exactly these bytes is reused,
// whatever its IDENT. The given ident and format are stored only when a new row is inserted.
std::int64_t TRepoTables::AddOrFindToREPO(std::string_view png, std::string_view ident, std::string_view format,
                                          TRepoImageSize size) {
    const std::string column = DataColumn(size == TRepoImageSize::isAuto ? defaultSize_ : size);
    // The size first, then the bytes: SQLite compares BLOBs byte for byte.
    auto q = db_.Prepare("SELECT ID_REPO FROM REPO WHERE length(" + column + ") = ? AND " + column +
                         " = ? ORDER BY ID_REPO LIMIT 1");
    q.Bind(1, static_cast<std::int64_t>(png.size())).BindBlob(2, png);
    if (q.Step()) return q.Int(0);
    return InsertRepo(ident, format, size, png);
}

int TRepoTables::ReplaceImages(std::string_view ident, std::string_view newIdent, const std::string& png24,
                               const std::string& png32, const std::string& png48) {
    auto rows = db_.Prepare(
        "SELECT ID_REPO, IDENT FROM REPO WHERE IDENT = ? COLLATE NOCASE OR IDENT = ? COLLATE NOCASE");
    rows.Bind(1, ident).Bind(2, newIdent);
    std::vector<std::pair<std::int64_t, std::string>> found;
    while (rows.Step()) found.emplace_back(rows.Int(0), rows.Text(1));
    // Rows whose current IDENT contains '@' are renamed to newIdent, but only when newIdent is
    // non-empty and has no '@'. All other rows keep their IDENT. For example, with newIdent
    // "save", a row named "save@2" becomes "save", while "Save" stays as it is.
    const bool plainNewName = !newIdent.empty() && newIdent.find('@') == std::string_view::npos;
    for (const auto& [id, name] : found) {
        auto update = db_.Prepare(
            "UPDATE REPO SET DATA24 = coalesce(?, DATA24), DATA32 = coalesce(?, DATA32), "
            "DATA48 = coalesce(?, DATA48), IDENT = ? WHERE ID_REPO = ?");
        int i = 1;
        for (const std::string* png : {&png24, &png32, &png48}) {
            // An empty PNG binds NULL, and coalesce then keeps the stored bytes, so only the sizes
            // supplied are replaced.
            if (png->empty())
                update.BindNull(i++);
            else
                update.BindBlob(i++, *png);
        }
        const bool rename = plainNewName && name.find('@') != std::string::npos;
        update.Bind(4, rename ? newIdent : std::string_view(name)).Bind(5, id).Run();
    }
    // Returns the number of rows that matched either identifier. Each of them is updated once.
    return static_cast<int>(found.size());
}

// Merges rows that share an IDENT (case ignored) into the first one met in ID order. Their
// REPORELOC rows are pointed at it, and the other rows are deleted. The row list is read up front,
// so rows already deleted by an earlier merge are still visited; the existence check then skips
// them.
void TRepoTables::Optymalize(const TRepoProgress& progress) {
    std::vector<std::pair<std::int64_t, std::string>> rows;
    {
        auto all = db_.Prepare("SELECT ID_REPO, IDENT FROM REPO ORDER BY ID_REPO");
        while (all.Step()) rows.emplace_back(all.Int(0), all.Text(1));
    }
    const auto tell = [&progress](const std::string& title, const std::string& text) {
        if (progress) progress(title, text);
    };
    for (const auto& [id, ident] : rows) {
        const std::string title = "Optymalizacja: " + ident;
        tell(title, "Przetwarzanie ");
        auto same = db_.Prepare("SELECT ID_REPO FROM REPO WHERE IDENT = ? COLLATE NOCASE AND ID_REPO <> ?");
        same.Bind(1, ident).Bind(2, id);
        std::vector<std::int64_t> others;
        while (same.Step()) others.push_back(same.Int(0));
        {
            auto still = db_.Prepare("SELECT 1 FROM REPO WHERE ID_REPO = ?");
            still.Bind(1, id);
            if (!still.Step() || others.empty()) continue;  // merged into an earlier row, or alone
        }
        const std::string count = std::to_string(others.size());
        tell(title, "Aktualizacja REPORELOC dla " + count + " wierszy.");
        // The savepoint groups the link updates and deletions made for one identifier.
        db_.Exec("SAVEPOINT optymalize");
        for (const std::int64_t other : others) {
            auto move = db_.Prepare("UPDATE REPORELOC SET ID_REPO = ? WHERE ID_REPO = ?");
            move.Bind(1, id).Bind(2, other).Run();
        }
        tell(title, "Kasowanie z REPO " + count + " wierszy.");
        for (const std::int64_t other : others) {
            auto remove = db_.Prepare("DELETE FROM REPO WHERE ID_REPO = ?");
            remove.Bind(1, other).Run();
        }
        db_.Exec("RELEASE optymalize");
    }
}

// Each column's field type comes from the first non-NULL value in that column. A column holding
// only NULLs, or a result with no rows, gives a 255-character string field. Rows are buffered
// before the dataset is created because the types are known only after every row has been read.
std::unique_ptr<platform::TMemDataSet> TRepoTables::Query(const std::string& sql) {
    using platform::TFieldType;
    auto q = db_.Prepare(sql);
    auto result = std::make_unique<platform::TMemDataSet>();
    std::vector<std::vector<platform::TVariant>> rows;
    std::vector<TFieldType> types(static_cast<std::size_t>(q.ColumnCount()), TFieldType::ftString);
    std::vector<bool> typed(types.size(), false);
    while (q.Step()) {
        std::vector<platform::TVariant> row;
        for (int c = 0; c < q.ColumnCount(); ++c) {
            const auto i = static_cast<std::size_t>(c);
            switch (q.ColumnType(c)) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(q.Int(c))); break;
                case SQLITE_FLOAT: row.emplace_back(q.Float(c)); break;
                case SQLITE_BLOB: row.emplace_back(q.Blob(c)); break;
                case SQLITE_TEXT: row.emplace_back(q.Text(c)); break;
                default: row.push_back(platform::TVariant::Null()); break;
            }
            if (!typed[i] && !q.IsNull(c)) {
                typed[i] = true;
                types[i] = q.ColumnType(c) == SQLITE_INTEGER ? TFieldType::ftLargeint
                           : q.ColumnType(c) == SQLITE_FLOAT ? TFieldType::ftFloat
                           : q.ColumnType(c) == SQLITE_BLOB  ? TFieldType::ftBlob
                                                             : TFieldType::ftString;
            }
        }
        rows.push_back(std::move(row));
    }
    for (int c = 0; c < q.ColumnCount(); ++c) {
        const TFieldType type = types[static_cast<std::size_t>(c)];
        result->FieldDefs().Add(q.ColumnName(c), type, type == TFieldType::ftString ? 255 : 0);
    }
    // A statement with no result columns, such as an UPDATE, has already run during Step, and its
    // result is a dataset with no fields.
    if (q.ColumnCount() == 0) return result;
    result->CreateDataSet();
    for (const auto& row : rows) {
        result->Append();
        for (std::size_t c = 0; c < row.size(); ++c) result->Fields()[static_cast<int>(c)]->SetValue(row[c]);
        result->Post();
    }
    result->First();
    return result;
}

platform::TVariant TRepoTables::ExecuteSQL(const std::string& sql) {
    auto q = db_.Prepare(sql);
    // Returns only the first column of the first row. No row, or no columns, gives an empty
    // variant; a NULL value gives TVariant::Null().
    if (!q.Step() || q.ColumnCount() == 0) return {};
    switch (q.ColumnType(0)) {
        case SQLITE_INTEGER: return static_cast<long long>(q.Int(0));
        case SQLITE_FLOAT: return q.Float(0);
        case SQLITE_BLOB: return q.Blob(0);
        case SQLITE_TEXT: return q.Text(0);
        default: return platform::TVariant::Null();
    }
}

// An unknown table name gives 0 without running a query.
int TRepoTables::RowCount(std::string_view table) {
    if (!KnownTable(table)) return 0;
    auto q = db_.Prepare("SELECT count(*) FROM " + std::string(table));
    return q.Step() ? static_cast<int>(q.Int(0)) : 0;
}

// Replaces every row of the destination table with the source's rows, IDs included, so REPORELOC's
// ID_REPO values keep pointing at the same pictures.
void TRepoTables::CopyTable(std::string_view table, std::string_view from, std::string_view to) {
    const std::string t(table);
    db_.Exec("DELETE FROM " + std::string(to) + "." + t + "; INSERT INTO " + std::string(to) + "." + t +
             " SELECT * FROM " + std::string(from) + "." + t + ";");
}

// Both tables are copied inside one savepoint. If either copy fails, both are rolled back and src
// is detached before the error is rethrown, which leaves the earlier contents in place.
void TRepoTables::LoadPackage(const std::string& file) {
    if (!platform::FileExists(file)) throw ESqliteError("Brak pliku " + file);
    auto attach = db_.Prepare("ATTACH DATABASE ? AS src");
    attach.Bind(1, file).Run();
    try {
        db_.Exec("SAVEPOINT load");
        CopyTable("REPO", "src", "main");
        CopyTable("REPORELOC", "src", "main");
        db_.Exec("RELEASE load");
    } catch (...) {
        db_.Exec("ROLLBACK TO load; RELEASE load");
        db_.Exec("DETACH DATABASE src");
        throw;
    }
    db_.Exec("DETACH DATABASE src");
    current_.reset();
}

// Replaces one table without a savepoint. On failure, only the detach of src is carried out before
// the error is rethrown.
void TRepoTables::LoadTable(std::string_view table, const std::string& file) {
    if (!KnownTable(table)) throw ESqliteError("Nieznana tabela " + std::string(table));
    if (!platform::FileExists(file)) throw ESqliteError("Brak pliku " + file);
    auto attach = db_.Prepare("ATTACH DATABASE ? AS src");
    attach.Bind(1, file).Run();
    try {
        CopyTable(table, "src", "main");
    } catch (...) {
        db_.Exec("DETACH DATABASE src");
        throw;
    }
    db_.Exec("DETACH DATABASE src");
    current_.reset();
}

namespace {

// The tables as the bytes of an SQLite file: copied into a private in-memory database, which is
// then serialised.
std::string TableFileBytes(TSqliteDb& db, const std::vector<std::string_view>& names) {
    // The dst database is detached both after success and after an SQLite error. A failed
    // serialisation and any SQLite error are both reported as a single ESqliteError.
    db.Exec("ATTACH DATABASE ':memory:' AS dst");
    std::string bytes;
    bool ok = true;
    try {
        db.Exec(
            "CREATE TABLE dst.REPO (ID_REPO INTEGER PRIMARY KEY AUTOINCREMENT, IDENT VARCHAR(128), "
            "\"SCHEMA\" VARCHAR(128), FORMAT VARCHAR(10), DATA24 BLOB, DATA32 BLOB, DATA48 BLOB);"
            "CREATE TABLE dst.REPORELOC (ID_REPORELOC INTEGER PRIMARY KEY AUTOINCREMENT, ID_REPO INTEGER, "
            "FORMCLASSNAME VARCHAR(128), OBJECTNAME VARCHAR(128), OBJECTCLASSNAME VARCHAR(128), "
            "IDENT VARCHAR(128));");
        for (const std::string_view name : names)
            db.Exec("INSERT INTO dst." + std::string(name) + " SELECT * FROM main." + std::string(name));
        sqlite3_int64 size = 0;
        // With flags 0, SQLite returns a buffer it allocated. The buffer is released with
        // sqlite3_free once it has been copied into bytes.
        unsigned char* data = sqlite3_serialize(db.Handle(), "dst", &size, 0);
        ok = data != nullptr;
        if (data) bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
        sqlite3_free(data);
    } catch (const ESqliteError&) {
        ok = false;
    }
    db.Exec("DETACH DATABASE dst");
    if (!ok) throw ESqliteError("Nie można przygotować danych repozytorium do zapisu");
    return bytes;
}

void WriteFile(const std::string& file, const std::string& bytes) {
    // A false result becomes an ESqliteError, so callers of saving handle a single exception type.
    if (!platform::ReplaceFileContents(file, bytes)) throw ESqliteError("Nie można zapisać pliku " + file);
}

}  // namespace

// Writes both tables. SaveTable's file contains both table definitions but only the named table's
// rows.
void TRepoTables::SavePackage(const std::string& file) { WriteFile(file, TableFileBytes(db_, {"REPO", "REPORELOC"})); }

void TRepoTables::SaveTable(std::string_view table, const std::string& file) {
    if (!KnownTable(table)) throw ESqliteError("Nieznana tabela " + std::string(table));
    WriteFile(file, TableFileBytes(db_, {table}));
}

void TRepoTables::Clear() {
    // Deleting rows does not reset the AUTOINCREMENT counters, so IDs of later inserts do not
    // restart at 1.
    db_.Exec("DELETE FROM REPO; DELETE FROM REPORELOC;");
    current_.reset();
}

}  // namespace kv
