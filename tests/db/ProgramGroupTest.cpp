// A program of group -2 (declared below, as such a program does) gets the schema flags preset.
#include <gtest/gtest.h>

#include "db/ProgramGroup.h"
#include "db/kvDatabase.h"

KV_PROGRAM_GROUP(-2)

namespace kv {
namespace {

TEST(ProgramGroup, GroupMinusTwoPresetsTheSchemaFlags) {
    EXPECT_EQ(ProgramGroupNumber(), -2);
    TkvDatabase db;  // never connected: a flag asked now would need the server
    EXPECT_EQ(db.IsFieldWersjaPR(), nbTrue);
    EXPECT_EQ(db.IsTablePlatform(), nbTrue);
    EXPECT_EQ(db.IsTableBLOKADA_PING(), nbTrue);
    EXPECT_EQ(db.IsFieldBLOKADA_ID_FIRMA(), nbTrue);
    EXPECT_EQ(db.IsTableREJESTROPER(), nbTrue);
    EXPECT_EQ(db.IsFieldFILTRDEF_USER_WYWOLAJ_DLA_MNIE(), nbTrue);
    EXPECT_EQ(db.IsFieldBLOKADA_SESJA(), nbTrue);
    EXPECT_EQ(db.IsFieldUzytkownik_Aktywny(), nbTrue);
    EXPECT_EQ(db.IsProcedureNieaktywnyIndex(), nbFalse);
    EXPECT_TRUE(db.OdczytanoWersje());
}

}  // namespace
}  // namespace kv
