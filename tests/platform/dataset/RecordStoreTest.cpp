#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/dataset/RecordStore.h"

namespace platform {
namespace {

enum Col { kId, kName, kPrice, kPhoto, kFlag, kDoc, kAmount };

RowLayout People() {
    return RowLayout({StorageClass::Int, StorageClass::String, StorageClass::Float, StorageClass::Blob,
                      StorageClass::Bool, StorageClass::Blob, StorageClass::Currency});
}

TEST(RecordStore, CellsRoundTripThroughTheWriter) {
    RecordStore store(People());
    RowWriter w(store);
    const std::string longText(100000, 'x');
    w.BeginRow();
    w.SetInt64(kId, -7);
    w.SetString(kName, "", 0);
    w.SetDouble(kPrice, 2.5);
    w.SetBool(kFlag, true);
    w.SetCurrencyRaw(kAmount, 123456);
    w.CommitRow();
    w.BeginRow();
    w.SetInt32(kId, 8);
    w.SetString(kName, longText.data(), longText.size());
    w.CommitRow();

    ASSERT_EQ(store.Count(), 2);
    const RowView a = store.Row(0), b = store.Row(1);
    EXPECT_EQ(a.Int(kId), -7);
    EXPECT_FALSE(a.IsNull(kName));
    EXPECT_EQ(a.String(kName), "");
    EXPECT_DOUBLE_EQ(a.Float(kPrice), 2.5);
    EXPECT_TRUE(a.Bool(kFlag));
    EXPECT_EQ(a.CurrencyRaw(kAmount), 123456);
    EXPECT_TRUE(a.IsNull(kPhoto));
    // The writer's buffer is reused: nothing of the first row leaks into the second.
    EXPECT_EQ(b.Int(kId), 8);
    EXPECT_EQ(b.String(kName), longText);
    for (int col : {kPrice, kPhoto, kFlag, kDoc, kAmount}) EXPECT_TRUE(b.IsNull(col)) << col;
    EXPECT_NE(a.Id(), b.Id());
}

TEST(RecordStore, BlobFetchedFlags) {
    RecordStore store(People());
    RowWriter w(store);
    const unsigned char id1[8] = {1, 2, 3, 4, 5, 6, 7, 8}, id2[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    w.BeginRow();
    w.SetBlobId(kPhoto, id1);
    w.SetBlobId(kDoc, id2);
    w.CommitRow();
    w.BeginRow();
    w.SetInt64(kId, 1);  // no BLOBs: nothing to fetch
    w.CommitRow();

    RowView row = store.Row(0);
    EXPECT_FALSE(row.BlobsFetched());
    EXPECT_FALSE(row.BlobFetched(kPhoto));
    EXPECT_FALSE(row.IsNull(kPhoto));
    EXPECT_EQ(row.BlobData(kPhoto), "");
    std::uint64_t expected;
    std::memcpy(&expected, id1, 8);
    EXPECT_EQ(row.BlobId(kPhoto), expected);
    EXPECT_TRUE(store.Row(1).BlobsFetched());
    EXPECT_TRUE(store.Row(1).BlobFetched(kPhoto));

    const std::uint32_t id = row.Id();
    store.SetBlobData(0, kPhoto, "\x89PNG", 4);
    row = store.Row(0);
    EXPECT_EQ(row.Id(), id);
    EXPECT_TRUE(row.BlobFetched(kPhoto));
    EXPECT_EQ(row.BlobData(kPhoto), "\x89PNG");
    EXPECT_FALSE(row.BlobsFetched()) << "the second BLOB is still missing";
    EXPECT_EQ(row.BlobId(kPhoto), expected) << "the id stays for a later re-read";

    store.SetBlobData(0, kDoc, "text", 4);
    EXPECT_TRUE(store.Row(0).BlobsFetched());

    store.ClearBlobsFetched(0);
    EXPECT_FALSE(store.Row(0).BlobsFetched());
    EXPECT_FALSE(store.Row(0).BlobFetched(kDoc));
    store.ClearBlobsFetched(1);  // NULL BLOBs have nothing to fetch
    EXPECT_TRUE(store.Row(1).BlobsFetched());

    store.SetBlobsFetched(0, true);
    EXPECT_TRUE(store.Row(0).BlobsFetched());
}

TEST(RecordStore, UpdateStatusAndBlobFlagAreIndependent) {
    RecordStore store(People());
    RowWriter w(store);
    const unsigned char id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    w.BeginRow();
    w.SetBlobId(kPhoto, id);
    w.CommitRow();
    RowBuffer buffer(store.Layout());
    for (TUpdateStatus status : {usModified, usInserted, usDeleted, usUnmodified}) {
        for (bool fetched : {false, true}) {
            store.SetBlobsFetched(0, fetched);
            store.SetStatus(0, status);
            EXPECT_EQ(store.Row(0).Status(), status);
            EXPECT_EQ(store.Row(0).BlobsFetched(), fetched) << "status " << status;
            store.SetBlobsFetched(0, !fetched);
            EXPECT_EQ(store.Row(0).Status(), status) << "fetched " << !fetched;

            buffer.Load(store.Row(0));
            buffer.SetStatus(status);
            buffer.SetBlobsFetched(fetched);
            EXPECT_EQ(buffer.View().Status(), status);
            EXPECT_EQ(buffer.View().BlobsFetched(), fetched);
        }
    }
}

TEST(RecordStore, ReplacedValuesLeaveNothingBehind) {
    RecordStore store(People());
    RowBuffer row(store.Layout());
    const std::uint32_t empty = row.Size();
    // Variable values written out of column order, grown and shrunk in the middle.
    const struct {
        int col;
        std::string value;
    } steps[] = {
        {kDoc, "dokument"}, {kName, std::string(500, 'a')}, {kPhoto, "zdjęcie"}, {kName, "short"},
        {kPhoto, std::string(300, 'p')}, {kDoc, ""}, {kPhoto, "x"}, {kName, "Łucja"},
    };
    std::string name, photo, doc;
    for (const auto& step : steps) {
        if (step.col == kName) row.SetString(kName, name = step.value);
        else row.SetBlobData(step.col, (step.col == kPhoto ? photo : doc) = step.value);
        const RowView v = row.View();
        EXPECT_EQ(v.String(kName), name) << step.value;
        EXPECT_EQ(v.BlobData(kPhoto), photo) << step.value;
        EXPECT_EQ(v.BlobData(kDoc), doc) << step.value;
        EXPECT_EQ(row.Size(), empty + name.size() + photo.size() + doc.size()) << "after " << step.value;
    }
    store.Append(row);
    EXPECT_EQ(store.Row(0).Size(), row.Size());
    EXPECT_EQ(store.Row(0).String(kName), "Łucja");
    EXPECT_EQ(store.Row(0).BlobData(kPhoto), "x");

    // A copy of a row that points into itself.
    RowBuffer copy(store.Layout());
    copy.Load(store.Row(0));
    copy.SetString(kName, copy.View().String(kName).substr(1));
    EXPECT_EQ(copy.View().String(kName), std::string("Łucja").substr(1));
    copy.SetBlobData(kDoc, copy.View().String(kName));
    EXPECT_EQ(copy.View().BlobData(kDoc), copy.View().String(kName));

    copy.SetNull(kName);
    EXPECT_TRUE(copy.View().IsNull(kName));
    EXPECT_EQ(copy.View().BlobData(kPhoto), "x") << "the values behind move up";
    copy.SetString(kName, "");
    EXPECT_FALSE(copy.View().IsNull(kName));
}

TEST(RecordStore, CellsAsWideAsTheirTypes) {
    const TFieldType types[] = {ftSmallint, ftInteger, ftLargeint, ftLongWord, ftBoolean, ftDateTime, ftBCD,
                                ftFloat, ftString, ftMemo};
    std::vector<ColumnStorage> columns;
    for (TFieldType t : types) columns.push_back(ColumnStorageOf(t));
    RecordStore store{RowLayout(columns)};
    RowWriter w(store);
    w.BeginRow();
    w.SetInt32(0, -32768);
    w.SetInt32(1, INT32_MIN);
    w.SetInt64(2, INT64_MAX);
    w.SetInt64(3, 4294967295LL);
    w.SetBool(4, true);
    w.SetDateTime(5, 45000.75);
    w.SetCurrencyRaw(6, INT64_MIN);
    w.SetDouble(7, -0.125);
    w.SetString(8, "Zażółć", std::strlen("Zażółć"));
    w.SetBlobData(9, "notatka", 7);
    w.CommitRow();
    w.BeginRow();
    w.SetInt32(1, INT32_MAX);
    w.SetBool(4, false);
    w.CommitRow();

    const RowView a = store.Row(0), b = store.Row(1);
    EXPECT_EQ(a.Int(0), -32768);
    EXPECT_EQ(a.Int(1), INT32_MIN);
    EXPECT_EQ(a.Int(2), INT64_MAX);
    EXPECT_EQ(a.Int(3), 4294967295LL);
    EXPECT_TRUE(a.Bool(4));
    EXPECT_DOUBLE_EQ(a.DateTime(5), 45000.75);
    EXPECT_EQ(a.CurrencyRaw(6), INT64_MIN);
    EXPECT_DOUBLE_EQ(a.Float(7), -0.125);
    EXPECT_EQ(a.String(8), "Zażółć");
    EXPECT_EQ(a.BlobData(9), "notatka");
    EXPECT_EQ(b.Int(1), INT32_MAX);
    EXPECT_FALSE(b.Bool(4));
    EXPECT_FALSE(b.IsNull(4));
    for (int col : {0, 2, 3, 5, 6, 7, 8, 9}) EXPECT_TRUE(b.IsNull(col)) << col;

    // Beside its data (32-bit integer types in 4 bytes, a BLOB with its 8-byte id) a row
    // keeps a 5-byte header, one bit per column (and per BLOB column one more) and
    // 4 bytes for the end of each string or BLOB value.
    const std::size_t data = 4 + 4 + 8 + 8 + 1 + 8 + 8 + 8 + std::strlen("Zażółć") + (8 + 7);
    EXPECT_EQ(a.Size(), 5 + 2 + 1 + data + 4 + 4);
}

TEST(RecordStore, NarrowIntegerCellsRefuseWideValues) {
    RecordStore store{RowLayout({ColumnStorageOf(ftInteger), ColumnStorageOf(ftLargeint)})};
    RowBuffer row(store.Layout());
    const std::int64_t wide[] = {std::int64_t{INT32_MAX} + 1, std::int64_t{INT32_MIN} - 1, INT64_MAX};
    for (std::int64_t v : wide) {
        row.SetInt64(0, 5);
        try {
            row.SetInt64(0, v);
            ADD_FAILURE() << v << " stored in a 32-bit cell";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Could not convert variant of type (Int64) into type (Integer)");
        }
        EXPECT_EQ(row.View().Int(0), 5) << "the cell keeps its value";
        row.SetInt64(1, v);
        EXPECT_EQ(row.View().Int(1), v);
    }
}

TEST(RecordStore, RowsKeepTheirIdsWhenMoved) {
    RecordStore store(People());
    RowWriter w(store);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 5; ++i) {
        w.BeginRow();
        w.SetInt64(kId, i);
        ids.push_back(w.CommitRow());
    }
    store.Move(4, 0);
    EXPECT_EQ(store.Row(0).Int(kId), 4);
    EXPECT_EQ(store.IndexOfId(ids[4], 0), 0);
    EXPECT_EQ(store.IndexOfId(ids[0], 99), 1);

    RowBuffer removed(store.Layout());
    removed.Load(store.Row(2));
    const std::uint32_t removedId = store.Row(2).Id();
    store.Erase(2);
    EXPECT_EQ(store.IndexOfId(removedId), -1);
    store.InsertWithId(2, removed, removedId);
    EXPECT_EQ(store.IndexOfId(removedId), 2);

    RowBuffer changed(store.Layout());
    changed.Load(store.Row(3));
    changed.SetInt64(kId, 100);
    const std::uint32_t before = store.Row(3).Id();
    store.Replace(3, changed);
    EXPECT_EQ(store.Row(3).Id(), before);
    EXPECT_EQ(store.Row(3).Int(kId), 100);
}

TEST(RecordStore, SortIsStable) {
    RecordStore store(People());
    RowWriter w(store);
    const int keys[] = {3, 1, 3, 2, 1};
    for (int i = 0; i < 5; ++i) {
        w.BeginRow();
        w.SetInt64(kId, keys[i]);
        w.SetDouble(kPrice, i);
        w.CommitRow();
    }
    store.Sort([](RowView a, RowView b) { return a.Int(kId) < b.Int(kId); });
    const double order[] = {1, 4, 3, 0, 2};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(store.Row(i).Float(kPrice), order[i]) << i;
}

TEST(RecordStore, RewrittenRowsDoNotPileUpWaste) {
    RecordStore store(People());
    RowWriter w(store);
    for (int i = 0; i < 10; ++i) {
        w.BeginRow();
        w.SetInt64(kId, i);
        w.CommitRow();
    }
    RowBuffer row(store.Layout());
    for (int round = 0; round < 300; ++round) {
        for (int i = 0; i < 10; ++i) {
            row.Load(store.Row(i));
            row.SetString(kName, std::string(1000 + round, static_cast<char>('a' + i)));
            store.Replace(i, row);
        }
    }
    EXPECT_LE(store.BytesWasted(), std::max<std::size_t>(1 << 20, store.BytesUsed() / 2));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(store.Row(i).Int(kId), i);
        EXPECT_EQ(store.Row(i).String(kName), std::string(1299, static_cast<char>('a' + i)));
    }
}

}  // namespace
}  // namespace platform
