// The image repository with its pictures: every picture the suite names is there in three
// sizes, pictures are values a caller may keep, a control inherited from a base window finds the
// base window's picture, and missing or broken data gives the placeholder or nothing.
#include "tests/support/QtWindows.h"

#include <QBuffer>
#include <QDialog>
#include <QPainter>
#include <QPushButton>

#include "tests/platform/core/TempDir.h"
#include "ui/images/RepoData.h"
#include "ui/images/qt/ImageLists.h"
#include "ui/images/qt/MasterRepos.h"

namespace kv::test {

// Windows of a program: a base window and one derived from it.
class TfBazowa : public QDialog {
    Q_OBJECT
public:
    TfBazowa() {
        auto* save = new QPushButton(this);
        // The name B_Zapisz is what the picture relocation below is keyed on, together with the
        // base window's class.
        save->setObjectName(QStringLiteral("B_Zapisz"));
    }
};

// TfPochodna adds nothing; Q_OBJECT gives it a class name of its own, different from the base
// window's.
class TfPochodna : public TfBazowa {
    Q_OBJECT
};

namespace {

using platform::test::TempDir;

class ImagesQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    // The compiled-in pictures: no package file beside this test.
    TMasterRepos repos{"/nonexistent/kvorvana.repo", "/nonexistent"};
};

// A square ARGB32 image of one colour, used as a picture whose pixels the tests can check.
QImage Solid(int size, QColor color) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST_F(ImagesQtTest, EveryPictureTheSuiteNamesIsThereInThreeSizes) {
    // NoRepoData is false when the compiled-in data loaded.
    ASSERT_FALSE(repos.NoRepoData());
    const char* names[] = {
        "Checkmark w10", "Delete_2 w10", "Help w10", "Replace w10", "Minus w10", "Gears", "diskette_24",
        "printer_24", "mail_out_24", "door3_24", "NBBOK_N", "NBBCANCEL_N", "NBBHELP_N", "NBBYES_N", "NBBNO_N",
        "NBBCLOSE_N", "NBBABORT_N", "NBBRETRY_N", "NBBIGNORE_N", "NBBALL_N", "NBARCHIW", "NBBOK_N_PNG",
        "NBBCANCEL_N_PNG", "NBBHELP_N_PNG", "NBBYES_N_PNG", "NBBNO_N_PNG", "NBBCLOSE_N_PNG", "NBBABORT_N_PNG",
        "NBBRETRY_N_PNG", "NBBIGNORE_N_PNG", "NBBALL_N_PNG", "NBARCHIW_PNG", "NBBHELP_ICON", "NBBCANCEL_ICON",
        "NBBATTENTION_ICON", "NBBINFO_ICON", "NBBHELP_ICON_PNG", "NBBCANCEL_ICON_PNG", "NBBATTENTION_ICON_PNG",
        "NBBINFO_ICON_PNG",
    };
    for (const char* name : names)
        for (const TRepoImageSize size : {TRepoImageSize::is24pix, TRepoImageSize::is32pix, TRepoImageSize::is48pix}) {
            // Each name must give a square picture of exactly the requested pixel size, in all
            // three sizes.
            const QImage picture = repos.GetPngImage(name, size, true);
            ASSERT_FALSE(picture.isNull()) << name << " " << PixelSize(size);
            EXPECT_EQ(picture.size(), QSize(PixelSize(size), PixelSize(size))) << name;
        }
}

TEST_F(ImagesQtTest, PicturesAreValuesACallerMayKeep) {
    // Three pictures held at once, each still the picture of its name.
    const QImage a = repos.GetPngImage("Gears", TRepoImageSize::is48pix);
    const QImage b = repos.GetPngImage("printer_24", TRepoImageSize::is48pix);
    QImage c = repos.GetPngImage("door3_24", TRepoImageSize::is48pix);
    // A second repository serves as the reference, so the kept pictures are compared with pictures
    // decoded separately.
    TMasterRepos fresh("/nonexistent/kvorvana.repo", "/nonexistent");
    EXPECT_EQ(a, fresh.GetPngImage("Gears", TRepoImageSize::is48pix));
    EXPECT_EQ(b, fresh.GetPngImage("printer_24", TRepoImageSize::is48pix));
    EXPECT_EQ(c, fresh.GetPngImage("door3_24", TRepoImageSize::is48pix));
    // Changing a copy changes nothing in the repository.
    c.fill(Qt::red);
    EXPECT_EQ(repos.GetPngImage("door3_24", TRepoImageSize::is48pix), fresh.GetPngImage("door3_24", TRepoImageSize::is48pix));
}

TEST_F(ImagesQtTest, AControlInheritedFromABaseWindowFindsTheBaseWindowsPicture) {
    const std::int64_t disk = *repos.GetREPO().FindRepo("diskette_24");
    // The relocation maps the base window's control to diskette_24; the derived window's button of
    // the same name finds it through the base class.
    repos.GetREPORELOC().InsertReloc({disk, "TfBazowa", "B_Zapisz", "QPushButton", "@TfBazowa.B_Zapisz(QPushButton)"});
    TfPochodna window;
    const auto* button = window.findChild<QPushButton*>(QStringLiteral("B_Zapisz"));
    ASSERT_NE(button, nullptr);
    const QImage picture = repos.GetPngImage(button);
    EXPECT_EQ(picture, repos.GetPngImage("diskette_24", TRepoImageSize::is24pix));
    QPushButton unnamed(&window);
    // A button without a name has no relocation and gives a null picture.
    EXPECT_TRUE(repos.GetPngImage(&unnamed).isNull());
}

TEST_F(ImagesQtTest, ABrokenPictureGivesNothingAndIsRememberedAsAMiss) {
    repos.SetPNGStream("this is no PNG", "Zepsuty", TRepoImageSize::is24pix);
    EXPECT_TRUE(repos.GetPngImage("Zepsuty", TRepoImageSize::is24pix).isNull());
    // The broken picture is asked for twice and is null both times; an unknown name is null as
    // well.
    EXPECT_TRUE(repos.GetPngImage("Zepsuty", TRepoImageSize::is24pix).isNull());
    EXPECT_TRUE(repos.GetPngImage("Nie ma takiego", TRepoImageSize::is24pix).isNull());
}

TEST_F(ImagesQtTest, UnreadableRepositoryDataGivesThePlaceholderOfTheRequestedSize) {
    const TempDir dir;
    // Data that is not an SQLite file leaves the repository without data, so each request below
    // gets the placeholder.
    platform::test::WriteBytes(dir.File("kvorvana.repo"), "definitely not an SQLite file......");
    TMasterRepos broken(dir.File("kvorvana.repo"), dir.Path().string());
    ASSERT_TRUE(broken.NoRepoData());
    struct Case {
        TRepoImageSize size;
        int pixels;
    };
    for (const Case c : {Case{TRepoImageSize::isAuto, 24}, Case{TRepoImageSize::is24pix, 24},
                         Case{TRepoImageSize::is32pix, 32}, Case{TRepoImageSize::is48pix, 48}}) {
        const QImage picture = broken.GetPngImage("Gears", c.size);
        EXPECT_EQ(picture.size(), QSize(c.pixels, c.pixels));
        EXPECT_EQ(picture, broken.GetNoRepoDataImage(c.size));
    }
    // Even an unknown name gets the placeholder when there is no repository data.
    EXPECT_FALSE(broken.GetPngImage("Cokolwiek", TRepoImageSize::is48pix).isNull());
    ASSERT_TRUE(broken.GetNoRepoDataImage(TRepoImageSize::is48pix).save(PictureDir() + "/RepoPlaceholder.png"));
}

TEST_F(ImagesQtTest, APackageFileBesideTheProgramReplacesTheCompiledPictures) {
    const TempDir dir;
    {
        TRepoTables tables;
        tables.InsertRepo("Gears", "PNG", TRepoImageSize::is24pix, EncodePng(Solid(24, Qt::blue)));
        tables.SavePackage(dir.File("kvorvana.repo"));
    }
    TMasterRepos packaged(dir.File("kvorvana.repo"), dir.Path().string());
    EXPECT_EQ(packaged.GetPngImage("Gears", TRepoImageSize::is24pix).pixelColor(5, 5), QColor(Qt::blue));
    // The package holds only Gears, and printer_24 is null, so the package replaces the compiled
    // pictures rather than adding to them.
    EXPECT_TRUE(packaged.GetPngImage("printer_24", TRepoImageSize::is24pix).isNull());
}

TEST_F(ImagesQtTest, ToolFilesAreCreatedSavedAndLoaded) {
    const TempDir dir;
    const std::string repo = dir.File("REPO.BIN"), reloc = dir.File("REPORELOC.BIN");
    repos.CreateDataBase(repo, reloc);
    // SaveDataBase with no arguments writes to the two files named in CreateDataBase.
    repos.SaveDataBase();  // the last names used
    TMasterRepos tool("/nonexistent/kvorvana.repo", "/nonexistent");
    tool.LoadDataBase(repo, reloc);
    EXPECT_FALSE(tool.NoRepoData());
    // The tool repository reports the file it loaded and the folder holding it.
    EXPECT_EQ(tool.GetLastReposPath(false), repo);
    EXPECT_EQ(tool.ToolsFolder(), dir.Path().string());
    EXPECT_FALSE(tool.GetPngImage("Gears", TRepoImageSize::is24pix).isNull());
}

TEST_F(ImagesQtTest, GreyscaleBitmapsAndSizes) {
    QImage png = Solid(2, QColor(200, 100, 50, 128));
    TMasterRepos::ToGrayscale(png);
    // 0.3 * 200 + 0.59 * 100 + 0.11 * 50 = 124.5, rounded.
    EXPECT_EQ(png.pixelColor(1, 1), QColor(125, 125, 125, 128));
    QPixmap bmp;
    ASSERT_TRUE(repos.AssignBmp(bmp, "Gears", TRepoImageSize::is32pix, 3));
    // Three 32-pixel pictures side by side: 3 × 32 = 96 wide, 32 high.
    EXPECT_EQ(bmp.size(), QSize(96, 32));
    EXPECT_FALSE(repos.AssignBmp(bmp, "Brak", TRepoImageSize::is32pix, 2));
    // 16 is not one of the stored sizes and maps to isAuto.
    EXPECT_EQ(TMasterRepos::SizeFromInteger(16), TRepoImageSize::isAuto);
    EXPECT_EQ(TMasterRepos::SizeFromInteger(48), TRepoImageSize::is48pix);
    // The offscreen screen is 800 x 600 device pixels.
    EXPECT_EQ(TMasterRepos::ImageSizeFromResolution(nullptr), TRepoImageSize::is24pix);
}

TEST_F(ImagesQtTest, TheStoreReplacesInTheMiddleAndKnowsOnlyItsTwoCurrentPictures) {
    TkvPNGBuff buff;
    buff.AddPng(Solid(8, Qt::red));
    buff.AddPng(Solid(8, Qt::green));
    buff.AddPng(Solid(8, Qt::blue));
    // Index 2 is read, and so cached, before index 1 is replaced; it stays blue after the
    // replacement and after the cache is cleared.
    EXPECT_EQ(buff.GetPng(2).pixelColor(0, 0), QColor(Qt::blue));  // cached before the change
    buff.ReplacePng(Solid(40, Qt::yellow), 1);
    EXPECT_EQ(buff.GetPng(1).size(), QSize(40, 40));
    EXPECT_EQ(buff.GetPng(2).pixelColor(0, 0), QColor(Qt::blue));
    buff.ClearCache();
    EXPECT_EQ(buff.GetPng(2).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(buff.GetPng(0).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(buff.GetCurrentBuff(2).pixelColor(0, 0), QColor(Qt::blue));
    // GetCurrentBuff answers for index 2 but throws for the replaced index 1.
    EXPECT_THROW(buff.GetCurrentBuff(1), platform::Exception);
    // Index 3 is past the three pictures and gives a null image.
    EXPECT_TRUE(buff.GetPng(3).isNull());
    // An empty stream is refused with -1.
    EXPECT_EQ(buff.AddPngStream(""), -1);
    // AddEmpty returns the new index, whose picture has the requested 5 × 7 size.
    EXPECT_EQ(buff.GetPng(buff.AddEmpty(5, 7)).size(), QSize(5, 7));
}

TEST_F(ImagesQtTest, InTheWin10LookAnImageListDrawsTheRepositorysPicturesOfItsEntries) {
    // The shared repository is process-wide; clearing it before and after keeps this test's
    // relocation out of other tests.
    TMasterRepos::ClearMasterRepos();
    TMasterRepos& shared = TMasterRepos::GetMasterRepos("/nonexistent");
    const std::int64_t gears = *shared.GetREPO().FindRepo("Gears");
    shared.GetREPORELOC().InsertReloc(
        {gears, "TfBazowa", "IL_Akcje", "TkvImageList", "@TfBazowa.IL_Akcje(TkvImageList)_1"});
    TfPochodna window;
    TkvImageList list(&window);
    list.setObjectName(QStringLiteral("IL_Akcje"));
    list.Add(Solid(24, Qt::red));
    list.Add(Solid(24, Qt::green));
    const auto draw = [&list](int index) {
        QImage canvas(24, 24, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        list.Draw(p, 0, 0, index);
        p.end();
        return canvas;
    };
    // Without the Win10 look, the list draws its own entries.
    list.SetWin10Look(false);
    EXPECT_EQ(draw(1).pixelColor(12, 12), QColor(Qt::green));  // its own entry
    list.SetWin10Look(true);
    // The repository picture is converted to ARGB32 so it compares equal with the canvas drawn on.
    EXPECT_EQ(draw(1), shared.GetPngImage("Gears", TRepoImageSize::is24pix).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(draw(0).pixelColor(12, 12), QColor(Qt::red));  // no picture in the repository: its own
    TMasterRepos::ClearMasterRepos();
}

TEST_F(ImagesQtTest, AFormFilesBitmapBecomesAPng) {
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Solid(16, Qt::darkCyan).save(&buffer, "BMP"));
    }
    // Glyph.Data: the bitmap's size in four bytes, then the bitmap file.
    const quint32 size = static_cast<quint32>(bmp.size());
    // The four size bytes are copied from memory, so they are in the machine's byte order.
    std::string glyph(reinterpret_cast<const char*>(&size), 4);
    glyph += bmp.toStdString();
    const std::optional<std::string> png = DfmPictureToPng(glyph);
    ASSERT_TRUE(png.has_value());
    const QImage image = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::darkCyan));
    // Picture.Data of a PNG: the class name as a short string first.
    const std::string picture = std::string("\x09TPngImage", 10) + *png;
    EXPECT_EQ(DfmPictureToPng(picture), png);
    // Data in neither form gives no PNG.
    EXPECT_FALSE(DfmPictureToPng("no picture at all").has_value());
}

TEST_F(ImagesQtTest, SqlOverTheTables) {
    // 40 is the number of names the first test checks.
    EXPECT_GE(repos.ExecuteSQL("SELECT count(*) FROM REPO").AsInt64(), 40);
    // A query without rows gives an empty value.
    EXPECT_TRUE(repos.ExecuteSQL("SELECT IDENT FROM REPO WHERE 1 = 0").IsEmpty());
    // Gears has one row, and its DATA48 column holds PNG data.
    const auto rows = repos.GetFromLSQL("SELECT IDENT, DATA48 FROM REPO WHERE IDENT = 'Gears'");
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->FieldByName("IDENT").AsString(), "Gears");
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(rows->FieldByName("DATA48").AsString()), "PNG").isNull());
}

TEST_F(ImagesQtTest, AReposImageListNeedsAnOwner) {
    try {
        // Without an owner the constructor throws, and the exact message is checked.
        TkvPngReposImageList list(nullptr);
        FAIL() << "created without an owner";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "TkvPngReposImageList - można utworzyć tylko dla pochodnych TComponent!!");
    }
}

}  // namespace
}  // namespace kv::test

#include "ImagesQtTest.moc"
