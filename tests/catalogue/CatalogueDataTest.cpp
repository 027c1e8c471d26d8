// The catalogue's data: the framework's keys give their texts, and every data file is
// embedded byte for byte (this is what catches a file saved in the wrong encoding).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/OrvanaString.h"
#include "platform/core/TextCase.h"
#include "platform/core/Win1250.h"
#include "tests/catalogue/MissingKeyRecorder.h"

namespace {

struct KeyText {
    const char* key;
    const char* text;
};

// Every key the framework asks for, with the text the suite shows.
const KeyText kFrameworkTexts[] = {
    {"resANULUJ", "Anuluj"},
    {"resBLAD", "Błąd"},
    {"resBTNANULUJ", "&Anuluj"},
    {"resBTNANULUJWSZYSTKO", "A&nuluj wszystko"},
    {"resBTNARCHIWIZUJ", "A&rchiwizuj"},
    {"resBTNNIE", "&Nie"},
    {"resBTNNIENAWSZYSTKIE", "Nie na &wszystkie"},
    {"resBTNOK", "&OK"},
    {"resBTNPOMOC", "&Pomoc"},
    {"resBTNTAK", "&Tak"},
    {"resBTNTAKNAWSZYSTKIE", "T&ak na wszystkie"},
    {"resBTNUSUN", "&Usuń"},
    {"resCAPTION_WIDOCZNOSCIKON", "Widoczność ikon"},
    {"resCZASSERWERA", "Czas serwera"},
    {"resCZASZALOZENIABLOKADY", "Czas założenia blokady"},
    {"resCZERWIEC", "Czerwiec"},
    {"resCZYNAPEWNOWYJSCZPROGRAMU", "Czy na pewno wyjść z programu?"},
    {"resDELETE_QUESTION", "Czy na pewno skasować {0}?"},
    {"resDODAJ", "Dodaj"},
    {"resDOSTEPNE", "Dostępne"},
    {"resDZIENTYGODNIASKROTCZ", "Cz"},
    {"resDZIENTYGODNIASKROTND", "Nd"},
    {"resDZIENTYGODNIASKROTPN", "Pn"},
    {"resDZIENTYGODNIASKROTPT", "Pt"},
    {"resDZIENTYGODNIASKROTSO", "So"},
    {"resDZIENTYGODNIASKROTSR", "Śr"},
    {"resDZIENTYGODNIASKROTWT", "Wt"},
    {"resFK_DODATKOWALISTA", "dodatkowa lista"},
    {"resGRUDZIEN", "Grudzień"},
    {"resINFORMACJA", "Informacja"},
    {"resKWIECIEN", "Kwiecień"},
    {"resLIPIEC", "Lipiec"},
    {"resLISTOPAD", "Listopad"},
    {"resLOCKROW", "Wiersz jest zablokowany przez innego użytkownika.{0}Tabela: {1}.{2}"},
    {"resLOCKROWPOW", "Podczas próby zapisu wiersza wystąpiła blokada jednego z powiązanych wierszy przez innego użytkownika.{0}Tabela: {1}.{2}"},
    {"resLUTY", "Luty"},
    {"resMAJ", "Maj"},
    {"resMARZEC", "Marzec"},
    {"resNIE", "Nie"},
    {"resNIEZNALEZIONOWIERSZA", "Wiersz został usunięty przez innego użytkownika.{0}Tabela: {1}"},
    {"resODZNACZWSZYSTKO", "Odznacz wszystko"},
    {"resOK", "OK"},
    {"resOPCJEMENUPODRECZNEGO", "Opcje menu podręcznego na pasku"},
    {"resPAZDZIERNIK", "Październik"},
    {"resPOKAZ", "Pokaż"},
    {"resPOKAZPOZYCJE", "Pokaż pozycje"},
    {"resPOPRAW", "Popraw"},
    {"resPOWTORZYCPYT", "Powtórzyć?"},
    {"resPYTANIE", "Pytanie"},
    {"resSIERPIEN", "Sierpień"},
    {"resSTANOWISKO", "Stanowisko"},
    {"resSTYCZEN", "Styczeń"},
    {"resTAK", "Tak"},
    {"resUSTAWWARTDOMYSLNA", "Ustaw wartość domyślną"},
    {"resUWAGA", "Uwaga"},
    {"resUZYTKOWNIK", "Użytkownik"},
    {"resWIERSZ", "Wiersz"},
    {"resWIERSZJESTZABLOKOWANY", "Wiersz jest zablokowany, edycja nie jest możliwa."},
    {"resWRZESIEN", "Wrzesień"},
    {"resWYBIERZ", "Wybierz"},
    {"resWYBRANE", "Wybrane"},
    {"resWYCZYSC", "Wyczyść"},
    {"resZAPISZ", "Zapisz"},
};

class CatalogueData : public kv::test::MissingKeyRecorder {};

TEST_F(CatalogueData, FrameworkKeysGiveTheirTexts) {
    for (const auto& [key, text] : kFrameworkTexts) {
        SCOPED_TRACE(key);
        EXPECT_EQ(kv::GetOrvanaString(key), text);
        EXPECT_EQ(kv::GetOrvanaString(platform::UpperCaseAscii(key)), text);
        EXPECT_EQ(kv::GetOrvanaString(platform::LowerCaseAscii(key)), text);
    }
    EXPECT_TRUE(calls.empty());
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CatalogueData, EveryDataFileIsAnEntryWithItsExactBytes) {
    std::size_t files = 0;
    for (const auto& item : std::filesystem::directory_iterator(KV_CATALOGUE_RES_DIR)) {
        const std::string name = item.path().filename().string();
        if (!item.is_regular_file() || name.starts_with(".")) continue;
        SCOPED_TRACE(name);
        ++files;
        const std::string bytes = ReadBytes(item.path());
        EXPECT_FALSE(bytes.empty());
        // Stored texts are exactly what is shown: no BOM, terminator or trailing newline.
        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
        EXPECT_EQ(bytes.find('\0'), std::string::npos);
        EXPECT_FALSE(bytes.ends_with('\n'));  // also safe on an empty file
        EXPECT_EQ(kv::GetOrvanaString(name), platform::Win1250ToUtf8(bytes));
    }
    EXPECT_EQ(kv::OrvanaStringCount(), files);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CatalogueData, ExistsIgnoresLetterCase) {
    EXPECT_TRUE(kv::OrvanaStringExists("resBTNTAK"));
    EXPECT_TRUE(kv::OrvanaStringExists("RESBTNTAK"));
    EXPECT_TRUE(kv::OrvanaStringExists("resbtntak"));
    EXPECT_FALSE(kv::OrvanaStringExists("resBTNTAKX"));
    EXPECT_FALSE(kv::OrvanaStringExists("resBTNTA"));
    EXPECT_FALSE(kv::OrvanaStringExists(""));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
