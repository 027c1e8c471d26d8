// Fetching 1,000,000 rows (integer, bigint, varchar(40) in WIN1250, timestamp,
// numeric(15,2)) from a Firebird server, side by side:
//   query - TFIBQuery: open, fetch every row, read every field as its native type;
//   plain - a plain loop on the client library's OO API (the floor for any client);
//   qt    - Qt's QIBASE driver with a forward-only QSqlQuery (TZ set, its best case);
// and the peak resident memory of the TFIBQuery fetch per row against the raw row data
// (4 + 8 + the text's WIN1250 bytes + 8 + 8). Times are medians of several runs.
//
//   bench_fetch --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/bench.fdb
//               [--runs N] [--part all|fetch|edit]
//
// Then editing and BLOBs on 100,000 rows:
//   post      - 100,000 single-row edits posted through TFIBQuery's UpdateSQL, against
//   plain     - the same UPDATE prepared once and executed per row on the client API;
//   blobscroll - scrolling forward through rows with a text BLOB, reading every BLOB through
//               the field (the prefetch window), against a plain loop that reads each BLOB by
//               its id; and the statements the window ran per row.
//
// The database and its tables are created and filled when missing.

#include <firebird/Interface.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchServer.h"
#include "bench/BenchFetchTable.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/core/Win1250.h"
#include "platform/dataset/Field.h"

#ifdef KV_BENCH_FETCH_QT
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#endif

namespace {

// Every fetch checks that it read exactly this many rows, the count EnsureFetchTable keeps.
constexpr int kRows = bench::kFetchTableRows;
// The one select used by all three fetches; FetchPlain relies on its column order for field
// indexes 0 to 4.
const char* const kSelect = "SELECT ID, DUZA, NAZWA, CZAS, KWOTA FROM BENCH_FETCH";

// With "edit" only the editing and BLOB part runs, and with "fetch" only the fetch part; any other
// value runs both.
struct Options : bench::ServerOptions {
    std::string part = "all";  // all, fetch or edit
};

// Five runs unless --runs says otherwise; unknown options make ParseServerOptions throw.
Options ParseOptions(int argc, char** argv) {
    Options o;
    o.runs = 5;
    bench::ParseServerOptions(argc, argv, o, [&](const std::string& name, const std::string& value) {
        if (name == "--part") {
            o.part = value;
            return true;
        }
        return false;
    });
    return o;
}

using bench::Login;

// Keeps the optimiser from dropping what a loop read.
volatile std::int64_t sink = 0;

// ---- the database ----------------------------------------------------------------------------

void EnsureData(const Options& o) { bench::EnsureFetchTable(o); }

// The average stored bytes of NAZWA plus the fixed sizes of the other columns: 4 for the integer
// and 8 each for the bigint, timestamp and numeric(15,2). An average text of 25 bytes gives 4 + 8
// + 25 + 8 + 8 = 53.
double RawRowBytes(const Options& o) {
    kv::TFIBDatabase db;
    Login(db, o);
    db.Open();
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    // OCTET_LENGTH counts the bytes as stored in WIN1250, and the cast keeps the average
    // fractional.
    q.SelectSQL().SetText("SELECT AVG(CAST(OCTET_LENGTH(NAZWA) AS DOUBLE PRECISION)) FROM BENCH_FETCH");
    q.Open();
    return 4 + 8 + q.Fields()[0]->AsFloat() + 8 + 8;
}

// ---- the three fetches -----------------------------------------------------------------------

void FetchWithQuery(const Options& o) {
    // Connects anew on each call, so attaching is part of every timed run, as it is for the plain
    // and Qt loops.
    kv::TFIBDatabase db;
    Login(db, o);
    db.Open();
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    // Read-only, like the isc_tpb_read transaction of the plain loop.
    t.SetIsReadOnly(true);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText(kSelect);
    q.Open();
    // Fields are looked up by name once; the loop then reads each row's values through these
    // references.
    platform::TField& id = q.FBN("ID");
    platform::TField& big = q.FBN("DUZA");
    platform::TField& name = q.FBN("NAZWA");
    platform::TField& time = q.FBN("CZAS");
    platform::TField& amount = q.FBN("KWOTA");
    std::int64_t sum = 0;
    int rows = 0;
    // Next moves to the next row and Eof turns true past the last one, so rows counts exactly the
    // rows visited.
    for (; !q.Eof(); q.Next(), ++rows) {
        sum += id.AsInteger();
        sum += big.AsLargeInt();
        sum += static_cast<std::int64_t>(name.AsString().size());
        // Cast to an integer, so only the whole part of the date-time enters the sum.
        sum += static_cast<std::int64_t>(time.AsDateTime());
        // Adds the currency's integer raw member, avoiding a conversion to floating point.
        sum += amount.AsCurrency().raw;
    }
    // A short fetch throws rather than report a fast time for fewer rows.
    if (rows != kRows) throw std::runtime_error("TFIBQuery fetched " + std::to_string(rows) + " rows");
    sink = sink + sum;
}

// The same fetch on the Firebird OO API alone: one attachment, a read-only read-committed
// transaction and a prepared statement. Its cursor fetches into one message buffer, whose field
// positions come from the output metadata.
void FetchPlain(const Options& o) {
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_password, o.password.c_str());
    dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1250");
    IAttachment* att = provider->attachDatabase(&status, o.Connection().c_str(), dpb->getBufferLength(&status),
                                                dpb->getBuffer(&status));
    // A version 3 TPB: read-only, read committed with record versions.
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    ITransaction* tra = att->startTransaction(&status, sizeof tpb, tpb);
    IStatement* stmt = att->prepare(&status, tra, 0, kSelect, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&status);
    // One buffer the size of the whole output message; every fetchNext overwrites it with the next
    // row.
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    // The data and null-indicator offsets of the five columns, read once instead of per row.
    unsigned offset[5], nulls[5];
    for (unsigned i = 0; i < 5; ++i) {
        offset[i] = meta->getOffset(&status, i);
        nulls[i] = meta->getNullOffset(&status, i);
    }
    // The cursor fetches in the statement's own output format, so the offsets above apply to every
    // row.
    IResultSet* rs = stmt->openCursor(&status, tra, nullptr, nullptr, meta, 0);
    const unsigned char* row = buffer.data();
    // Copies a value of the argument's type from the row at a byte offset; memcpy works whatever
    // the alignment of the offset. The captured pointer stays valid because the buffer is never
    // resized.
    auto load = [row](unsigned at, auto value) {
        std::memcpy(&value, row + at, sizeof value);
        return value;
    };
    std::string text;
    std::int64_t sum = 0;
    int rows = 0;
    while (rs->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
        ++rows;
        // A null indicator of 0 means the column has a value; null columns add nothing.
        if (load(nulls[0], std::int16_t{}) == 0) sum += load(offset[0], std::int32_t{});
        if (load(nulls[1], std::int16_t{}) == 0) sum += load(offset[1], std::int64_t{});
        if (load(nulls[2], std::int16_t{}) == 0) {
            // A VARCHAR in the message is a 2-byte length followed by the bytes, so the text
            // starts at offset + 2.
            const auto len = load(offset[2], std::uint16_t{});
            // Each text is converted from WIN1250 to UTF-8, and the converted length is summed.
            text = platform::Win1250ToUtf8(std::string_view(reinterpret_cast<const char*>(row + offset[2] + 2), len));
            sum += static_cast<std::int64_t>(text.size());
        }
        if (load(nulls[3], std::int16_t{}) == 0) {
            // An ISC_TIMESTAMP is a 4-byte date followed by a 4-byte time, so the time sits at
            // offset + 4.
            const auto date = load(offset[3], ISC_DATE{});
            const auto time = load(offset[3] + 4, ISC_TIME{});
            // The time comes in units of 1/10,000 s, so dividing by 864,000,000 makes it a
            // fraction of a day added to the shifted day number.
            sum += static_cast<std::int64_t>((date - 15018) + time / 864000000.0);
        }
        // Read as the scaled 64-bit integer it is stored as, with no scale applied.
        if (load(nulls[4], std::int16_t{}) == 0) sum += load(offset[4], std::int64_t{}) * 100;
    }
    // Releases in reverse order of creation: cursor, metadata and statement, then commit and
    // detach, and last the builder, provider and status.
    rs->close(&status);
    meta->release();
    stmt->free(&status);
    tra->commit(&status);
    att->detach(&status);
    dpb->dispose();
    provider->release();
    status.dispose();
    // The row check comes after cleanup, so a short fetch has already detached when it throws.
    if (rows != kRows) throw std::runtime_error("the plain loop fetched " + std::to_string(rows) + " rows");
    sink = sink + sum;
}

#ifdef KV_BENCH_FETCH_QT
// Uses Qt's Firebird driver on a connection named "bench". The inner scope ends every QSqlDatabase
// and QSqlQuery before removeDatabase, which needs the connection unused.
void FetchWithQt(const Options& o) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "bench");
        db.setDatabaseName(QString::fromStdString(o.Connection()));
        db.setUserName("SYSDBA");
        db.setPassword(QString::fromStdString(o.password));
        // The same WIN1250 client character set as the other two fetches.
        db.setConnectOptions("ISC_DPB_LC_CTYPE=WIN1250");
        if (!db.open()) throw std::runtime_error("Qt: " + db.lastError().text().toStdString());
        QSqlQuery q(db);
        // Forward-only, so the driver need not keep fetched rows for scrolling back.
        q.setForwardOnly(true);
        if (!q.exec(kSelect)) throw std::runtime_error("Qt: " + q.lastError().text().toStdString());
        std::int64_t sum = 0;
        int rows = 0;
        while (q.next()) {
            ++rows;
            sum += q.value(0).toInt();
            sum += q.value(1).toLongLong();
            // Every value passes through a QVariant conversion, as the driver delivers it.
            sum += q.value(2).toString().size();
            sum += q.value(3).toDateTime().toSecsSinceEpoch();
            sum += static_cast<std::int64_t>(q.value(4).toDouble());
        }
        if (rows != kRows) throw std::runtime_error("Qt fetched " + std::to_string(rows) + " rows");
        sink = sink + sum;
    }
    QSqlDatabase::removeDatabase("bench");
}
#endif

// ---- editing and BLOBs ------------------------------------------------------------------------

constexpr int kEditRows = 100000;
// Parameters in the order N, NAZWA, ID; PostPlain fills input fields 0, 1 and 2 in that order.
const char* const kUpdate = "UPDATE BENCH_EDIT SET N = ?, NAZWA = ? WHERE ID = ?";

// Returns -1 when the table does not exist, otherwise its row count.
int CountRows(kv::TFIBTransaction& t, const std::string& table) {
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + table + "'");
    q.Open();
    if (q.Fields()[0]->AsInteger() == 0) return -1;
    q.Close();
    q.SelectSQL().SetText("SELECT COUNT(*) FROM " + table);
    q.Open();
    return q.Fields()[0]->AsInteger();
}

// Makes BENCH_EDIT and BENCH_BLOB hold exactly kEditRows rows each, dropping and refilling any
// table whose count differs.
void EnsureEditData(const Options& o) {
    kv::TFIBDatabase db;
    Login(db, o);
    db.Open();
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    // Each entry gives a table, its CREATE and the VALUES expression the fill loop inserts for I =
    // 1 to kEditRows.
    const struct {
        const char* table;
        const char* create;
        const char* values;
    } tables[] = {
        {"BENCH_EDIT", "CREATE TABLE BENCH_EDIT (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER, NAZWA VARCHAR(20))",
         "(:I, :I, 'wiersz ' || :I)"},
        {"BENCH_BLOB", "CREATE TABLE BENCH_BLOB (ID INTEGER NOT NULL PRIMARY KEY, OPIS BLOB SUB_TYPE TEXT)",
         "(:I, 'Opis pozycji ' || :I || ' zażółć ' || LPAD('', MOD(:I, 200), 'x'))"},
    };
    for (const auto& table : tables) {
        const int rows = CountRows(t, table.table);
        t.Commit();
        // A table with exactly kEditRows rows is kept; -1 (missing) or any other count leads to a
        // rebuild.
        if (rows == kEditRows) continue;
        // Only an existing table is dropped.
        if (rows >= 0) t.ExecSQLImmediate(std::string("DROP TABLE ") + table.table);
        t.ExecSQLImmediate(table.create);
        t.Commit();
        std::cerr << "filling " << table.table << " with " << kEditRows << " rows\n";
        // One EXECUTE BLOCK inserts IDs 1 to kEditRows; BENCH_EDIT's row 7, for example, is (7, 7,
        // 'wiersz 7').
        t.ExecSQLImmediate("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kEditRows) +
                           ") DO BEGIN INSERT INTO " + table.table + " VALUES " + table.values +
                           "; I = I + 1; END END");
        t.Commit();
    }
}

// Every row edited and posted; rolled back at the end so each run starts alike.
void PostWithQuery(const Options& o) {
    // Connects anew for each run, as the plain loop does.
    kv::TFIBDatabase db;
    Login(db, o);
    db.Open();
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT ID, N, NAZWA FROM BENCH_EDIT ORDER BY ID");
    // The update finds the row by :OLD_ID, its ID before the edit, and writes back N and NAZWA.
    q.UpdateSQL().SetText("UPDATE BENCH_EDIT SET N = :N, NAZWA = :NAZWA WHERE ID = :OLD_ID");
    q.Open();
    platform::TField& n = q.FBN("N");
    platform::TField& name = q.FBN("NAZWA");
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows) {
        // Rows are edited and posted one at a time, 100,000 posts per run.
        q.Edit();
        // Starting from the fill's N = ID, the row with ID 1 (rows = 0) gets N = 2 and NAZWA
        // "zmiana 0", the same values PostPlain writes for id 1.
        n.SetAsInteger(n.AsInteger() + 1);
        name.SetAsString("zmiana " + std::to_string(rows));
        q.Post();
    }
    t.Rollback();
    if (rows != kEditRows) throw std::runtime_error("TFIBQuery posted " + std::to_string(rows) + " rows");
}

// Holds the Firebird objects of one plain connection, with a read-write read-committed transaction
// started in the constructor. The destructor rolls that transaction back and releases everything.
struct PlainConnection {
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    // Members are initialised in declaration order, so master is set before getStatus is called on
    // it.
    Firebird::ThrowStatusWrapper status{master->getStatus()};
    Firebird::IProvider* provider = master->getDispatcher();
    Firebird::IXpbBuilder* dpb = nullptr;
    Firebird::IAttachment* att = nullptr;
    Firebird::ITransaction* tra = nullptr;

    explicit PlainConnection(const Options& o) {
        dpb = master->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_password, o.password.c_str());
        dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1250");
        att = provider->attachDatabase(&status, o.Connection().c_str(), dpb->getBufferLength(&status),
                                       dpb->getBuffer(&status));
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version};
        tra = att->startTransaction(&status, sizeof tpb, tpb);
    }
    // Rolls back instead of committing, so PostPlain's edits are undone just as PostWithQuery's
    // are.
    ~PlainConnection() {
        tra->rollback(&status);
        att->detach(&status);
        dpb->dispose();
        provider->release();
        status.dispose();
    }
};

// The same edits as one prepared UPDATE executed per row, values put in the message by hand.
void PostPlain(const Options& o) {
    using namespace Firebird;
    PlainConnection c(o);
    // Prepared once; each row reuses the statement, and only the message buffer changes.
    IStatement* stmt = c.att->prepare(&c.status, c.tra, 0, kUpdate, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getInputMetadata(&c.status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&c.status));
    unsigned offset[3], nulls[3];
    for (unsigned i = 0; i < 3; ++i) {
        offset[i] = meta->getOffset(&c.status, i);
        nulls[i] = meta->getNullOffset(&c.status, i);
        // The null indicators are cleared once, since no parameter is ever null; only the data
        // parts are rewritten per row.
        std::memset(buffer.data() + nulls[i], 0, sizeof(std::int16_t));
    }
    for (int id = 1; id <= kEditRows; ++id) {
        // For id = 5 this gives N = 6 and NAZWA "zmiana 4".
        const std::int32_t n = id + 1;
        const std::string text = "zmiana " + std::to_string(id - 1);
        const auto len = static_cast<std::uint16_t>(text.size());
        std::memcpy(buffer.data() + offset[0], &n, sizeof n);
        std::memcpy(buffer.data() + offset[1], &len, sizeof len);
        // A VARCHAR parameter is a 2-byte length, then the bytes at offset + 2; the longest text,
        // "zmiana 99999", is 12 characters, within NAZWA's 20.
        std::memcpy(buffer.data() + offset[1] + 2, text.data(), len);
        std::memcpy(buffer.data() + offset[2], &id, sizeof id);
        stmt->execute(&c.status, c.tra, meta, buffer.data(), nullptr, nullptr);
    }
    meta->release();
    stmt->free(&c.status);
}

// Forward through every row, reading each BLOB through its field; returns the statements the
// prefetch window ran.
std::int64_t ScrollBlobsWithQuery(const Options& o) {
    // Read-only, like the query fetch.
    kv::TFIBDatabase db;
    Login(db, o);
    db.Open();
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.SetIsReadOnly(true);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT ID, OPIS FROM BENCH_BLOB ORDER BY ID");
    q.Open();
    platform::TField& opis = q.FBN("OPIS");
    std::int64_t sum = 0;
    int rows = 0;
    // Each AsString reads the row's BLOB through the field, and its length goes into the sum.
    for (; !q.Eof(); q.Next(), ++rows) sum += static_cast<std::int64_t>(opis.AsString().size());
    if (rows != kEditRows) throw std::runtime_error("TFIBQuery scrolled " + std::to_string(rows) + " rows");
    sink = sink + sum;
    // The number of statements the prefetch window ran over the whole scroll, which main divides
    // by the row count.
    return q.PrefetchStatements();
}

// Each row's BLOB opened by its id, read in large segments and closed, in the cursor's transaction.
void ScrollBlobsPlain(const Options& o) {
    using namespace Firebird;
    PlainConnection c(o);
    // The same select as the query version; column 1 holds the BLOB id.
    const char* select = "SELECT ID, OPIS FROM BENCH_BLOB ORDER BY ID";
    IStatement* stmt = c.att->prepare(&c.status, c.tra, 0, select, SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&c.status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&c.status));
    // Only column 1, the BLOB, is located; the ID column is fetched but never read.
    const unsigned idOffset = meta->getOffset(&c.status, 1), nullOffset = meta->getNullOffset(&c.status, 1);
    IResultSet* rs = stmt->openCursor(&c.status, c.tra, nullptr, nullptr, meta, 0);
    // One reusable buffer of 65,535 bytes, so each getSegment call can return a large piece.
    std::vector<char> segment(65535);
    std::string text;
    std::int64_t sum = 0;
    int rows = 0;
    while (rs->fetchNext(&c.status, buffer.data()) == IStatus::RESULT_OK) {
        ++rows;
        std::int16_t null;
        std::memcpy(&null, buffer.data() + nullOffset, sizeof null);
        // A null BLOB counts as a row but is not read.
        if (null != 0) continue;
        ISC_QUAD id;
        std::memcpy(&id, buffer.data() + idOffset, sizeof id);
        // Opened in c.tra, the transaction whose cursor fetched this BLOB id.
        IBlob* blob = c.att->openBlob(&c.status, c.tra, &id, 0, nullptr);
        std::string bytes;
        unsigned got = 0;
        // RESULT_SEGMENT means the buffer held only part of a segment; it and RESULT_OK both
        // append `got` bytes, and any other result ends the loop.
        for (int r; (r = blob->getSegment(&c.status, static_cast<unsigned>(segment.size()), segment.data(), &got)) ==
                    IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT;)
            bytes.append(segment.data(), got);
        blob->close(&c.status);
        // Each BLOB is converted from WIN1250 to UTF-8 before its length is summed.
        text = platform::Win1250ToUtf8(bytes);
        sum += static_cast<std::int64_t>(text.size());
    }
    rs->close(&c.status);
    meta->release();
    stmt->free(&c.status);
    if (rows != kEditRows) throw std::runtime_error("the plain loop scrolled " + std::to_string(rows) + " rows");
    sink = sink + sum;
}

// ---- measuring -------------------------------------------------------------------------------

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts a copy, and even counts average the two middle values: runs of 2, 4, 3 and 5 s give 3.5 s.
// It indexes without checking, so it needs at least one value, which runs >= 1 ensures.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The current resident set in KiB, from the VmRSS line of /proc/self/status, or 0 when no such
// line is found.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    // atol skips the spaces after "VmRSS:" and stops at " kB", so "VmRSS:   5120 kB" gives 5120.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// The TFIBQuery fetch in a child process of its own, so its peak is not anybody else's:
// peak resident memory minus what the child had before, per row.
double PeakBytesPerRow(const Options& o) {
    // The pipe carries the child's single double back to the parent.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // Stays -1 if the fetch throws, and the parent receives that -1.
        double perRow = -1;
        try {
            const long before = ResidentKiB();
            FetchWithQuery(o);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // On Linux, ru_maxrss is in KiB, like VmRSS. A peak of 61,440 KiB over a start of
            // 10,240 KiB gives 51,200 * 1024 / 1,000,000 ≈ 52.4 bytes per row.
            perRow = static_cast<double>(usage.ru_maxrss - before) * 1024.0 / kRows;
        } catch (const std::exception& e) {
            std::cerr << "memory run: " << e.what() << "\n";
        }
        // _exit skips the atexit handlers and the stream flushes the child inherited through fork.
        if (write(pipeFds[1], &perRow, sizeof perRow) != sizeof perRow) _exit(1);
        _exit(0);
    }
    close(pipeFds[1]);
    double perRow = -1;
    // A short read, such as when the child dies before writing, reports -1.
    if (read(pipeFds[0], &perRow, sizeof perRow) != sizeof perRow) perRow = -1;
    close(pipeFds[0]);
    // Reaps the child so no zombie is left.
    waitpid(child, nullptr, 0);
    return perRow;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's timestamp conversion re-reads the zone file for every row when TZ is unset: the
    // comparison is with its best case.
    setenv("TZ", "UTC", 1);
    // tzset makes the C library pick up the TZ value just set.
    tzset();
    try {
        const Options o = ParseOptions(argc, argv);
#ifdef KV_BENCH_FETCH_QT
        QCoreApplication app(argc, argv);
#endif
        // The fetch part runs unless --part is "edit".
        if (o.part != "edit") {
        EnsureData(o);
        const double rowData = RawRowBytes(o);
        const double perRow = PeakBytesPerRow(o);  // first, before this process has touched a row
        std::vector<double> query, plain, qt;
        // Each run times the plain loop, then the query, then Qt when it is built, so every method
        // gets one sample per run.
        for (int run = 0; run < o.runs; ++run) {
            plain.push_back(Seconds([&] { FetchPlain(o); }));
            query.push_back(Seconds([&] { FetchWithQuery(o); }));
#ifdef KV_BENCH_FETCH_QT
            qt.push_back(Seconds([&] { FetchWithQt(o); }));
#endif
            std::cerr << "run " << run + 1 << ": plain " << plain.back() << " s, query " << query.back() << " s"
                      << (qt.empty() ? std::string() : ", qt " + std::to_string(qt.back()) + " s") << "\n";
        }
        const double q = Median(query), p = Median(plain);
        std::printf("rows                 %d\n", kRows);
        std::printf("TFIBQuery fetch-all  %.3f s (median of %d)\n", q, o.runs);
        std::printf("plain client loop    %.3f s\n", p);
        if (!qt.empty()) std::printf("Qt QIBASE (TZ=UTC)   %.3f s\n", Median(qt));
        else std::printf("Qt QIBASE            not built (configure with KV_BUILD_UI=ON)\n");
        std::printf("TFIBQuery peak RSS   %.1f bytes/row; raw row data %.1f bytes/row\n", perRow, rowData);
        char qtRatio[32] = "n/a";
        // query/qt stays "n/a" when the Qt driver is not built.
        if (!qt.empty()) std::snprintf(qtRatio, sizeof qtRatio, "%.2f", q / Median(qt));
        std::printf("fetch ratios: query/plain %.2f query/qt %s memory/rowdata %.2f\n", q / p, qtRatio,
                    perRow / rowData);
        // Flushed so the fetch results are out before the edit part, which may take long or throw.
        std::fflush(stdout);
        }
        // --part fetch stops here; "all" and any other value go on to editing.
        if (o.part == "fetch") return 0;

        EnsureEditData(o);
        std::vector<double> post, postPlain, scroll, scrollPlain;
        std::int64_t statements = 0;
        // Both edit loops roll back, so every run updates the same starting rows.
        for (int run = 0; run < o.runs; ++run) {
            postPlain.push_back(Seconds([&] { PostPlain(o); }));
            post.push_back(Seconds([&] { PostWithQuery(o); }));
            scrollPlain.push_back(Seconds([&] { ScrollBlobsPlain(o); }));
            // Only the last run's count of prefetch statements is kept.
            scroll.push_back(Seconds([&] { statements = ScrollBlobsWithQuery(o); }));
            std::cerr << "edit run " << run + 1 << ": post " << post.back() << " s, plain " << postPlain.back()
                      << " s, blobscroll " << scroll.back() << " s, plain " << scrollPlain.back() << " s\n";
        }
        const double po = Median(post), pp = Median(postPlain), bs = Median(scroll), bp = Median(scrollPlain);
        std::printf("edit rows            %d\n", kEditRows);
        std::printf("TFIBQuery post       %.3f s (median of %d)\n", po, o.runs);
        std::printf("plain update loop    %.3f s\n", pp);
        std::printf("TFIBQuery blobscroll %.3f s, %lld prefetch statements\n", bs, static_cast<long long>(statements));
        std::printf("plain BLOB loop      %.3f s\n", bp);
        // blobstatements/rows is statements per scrolled row, so 400 statements over 100,000 rows
        // prints 0.00400.
        std::printf("edit ratios: post/plain %.2f blobscroll/plain %.2f blobstatements/rows %.5f\n", po / pp, bs / bp,
                    static_cast<double>(statements) / kEditRows);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_fetch: " << e.what() << "\n";
        return 1;
    }
}
