// A BMP and a JPEG stored in a BLOB through TmyGF, read back from the server and drawn offscreen:
// format recognition, the stretch-to-fit sizes, the drawing. The composed picture is saved into
// KV_PICTURE_DIR as data_TmyGF_bmp_jpeg.png.

#include <gtest/gtest.h>

#include <sstream>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "data/UtworzPole.h"
#include "data/qt/GraphicFieldDrawing.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "tests/data/DataTestSupport.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

// QGuiApplication keeps references to argc and argv, so they are statics that outlive it; the
// application is made once on the first call and never deleted, so every test in the process
// shares it.
QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "kv_data_qt_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);  // lives until the process ends
    return *app;
}

// KV_PICTURE_DIR, when set and non-empty, overrides the compile-time default directory; mkpath's
// result is not checked, so a directory that cannot be made shows up only when canvas.save returns
// false.
QString PictureDir() {
    const QByteArray fromEnv = qgetenv("KV_PICTURE_DIR");
    const QString dir = fromEnv.isEmpty() ? QStringLiteral(KV_DEFAULT_PICTURE_DIR) : QString::fromLocal8Bit(fromEnv);
    QDir().mkpath(dir);
    return dir;
}

// Encodes into an in-memory buffer so the bytes can feed an istringstream. Quality 95 matters only
// for the lossy JPEG. A failed save is recorded by EXPECT_TRUE, and whatever bytes were written
// are still returned.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, 95));
    return bytes.toStdString();
}

// 120 x 80: red left half, blue right half.
QImage BmpSource() {
    QImage image(120, 80, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 60, 80, Qt::red);
    p.fillRect(60, 0, 60, 80, Qt::blue);
    return image;
}

// 400 x 200: green with a yellow square in the middle.
QImage JpegSource() {
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(0, 160, 0));
    p.fillRect(150, 50, 100, 100, QColor(255, 230, 0));
    return image;
}

// A tolerance of 40 per channel absorbs JPEG artefacts and the smoothing from scaling, so sampled
// pixels need not match the source colours exactly.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

class GraphicFieldPictureTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE OBRAZ (ID INTEGER NOT NULL PRIMARY KEY, FOTO BLOB SUB_TYPE 0)");
    }
    void SetUp() override {
        App();
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
    }
    void TearDown() override {
        if (t.Active()) t.Rollback();
        db->Close();
    }

    // The fields are created before Open so that FOTO is a TmyGF rather than a default field;
    // dynamic_cast yields null if it is not. The INSERT statement is what Post runs for appended
    // rows.
    TmyGF* Open(TFIBQuery& q) {
        q.SetTransaction(&t);
        q.SelectSQL().SetText("SELECT ID, FOTO FROM OBRAZ ORDER BY ID");
        q.InsertSQL().SetText("INSERT INTO OBRAZ (ID, FOTO) VALUES (:ID, :FOTO)");
        UtworzPole(q, test::Def("ID", platform::ftInteger, rwInne), "");
        auto* foto = dynamic_cast<TmyGF*>(UtworzPole(q, test::Def("FOTO", platform::ftGraphic, rwInne, 1), ""));
        q.Open();
        return foto;
    }

    test::CleanDictionary clean;
    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
};

TEST_F(GraphicFieldPictureTest, BmpAndJpegFromABlobDrawnOffscreen) {
    {
        TFIBQuery q;
        TmyGF* foto = Open(q);
        int id = 0;
        // Row 1 goes through LoadBMPFromStream and row 2 through LoadFromStream, so ORDER BY ID
        // reads the BMP first and the JPEG second.
        for (const std::string& data : {Encoded(BmpSource(), "BMP"), Encoded(JpegSource(), "JPG")}) {
            q.Append();
            q.FBN("ID").SetAsInteger(++id);
            std::istringstream stream(data);
            if (id == 1)
                foto->LoadBMPFromStream(stream);
            else
                foto->LoadFromStream(stream);
            q.Post();
        }
        // These bytes are not a BMP, so the load throws; Cancel drops the appended row, leaving
        // exactly two committed rows.
        std::istringstream notBmp("GIF89a");
        q.Append();
        EXPECT_THROW(foto->LoadBMPFromStream(notBmp), platform::Exception);
        q.Cancel();
        q.Close();
        t.Commit();
    }
    // A fresh query after the commit reads the pictures back from the server, not from the first
    // query's buffers.
    TFIBQuery q;
    TmyGF* foto = Open(q);
    ASSERT_EQ(foto->RodzajObrazu(), TRodzajObrazu::BMP);
    QImage bmp;
    ASSERT_TRUE(qt::DrawBMPToImage(*foto, bmp, 200, 200));
    EXPECT_EQ(bmp.size(), QSize(120, 80));  // fits: its own size
    QImage none;
    // A JPEG call on the BMP row fails, leaves the image null and reports an empty size.
    EXPECT_FALSE(qt::DrawJPEGToImage(*foto, none, 200, 200));
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(qt::SizeJPEGToImage(*foto, 200, 200), QSize());

    QImage canvas(460, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(Qt::gray);
    painter.drawRect(10, 10, 200, 160);
    painter.drawRect(240, 10, 200, 160);
    ASSERT_TRUE(qt::DrawBMPToCanvas(*foto, painter, QRect(10, 10, 200, 160)));

    q.Next();
    ASSERT_EQ(foto->RodzajObrazu(), TRodzajObrazu::JPEG);
    // 400x200 into 200x160 scales by min(200/400, 160/200) = 0.5, giving 200x100.
    EXPECT_EQ(qt::SizeJPEGToImage(*foto, 200, 160), QSize(200, 100));  // read from the header, no decoding
    QImage jpeg;
    ASSERT_TRUE(qt::DrawJPEGToImage(*foto, jpeg, 200, 160));
    EXPECT_EQ(jpeg.size(), QSize(200, 100));
    EXPECT_FALSE(qt::DrawBMPToCanvas(*foto, painter, QRect(0, 0, 10, 10)));
    // Centred in the right frame: x = 240 + (200-200)/2 = 240, y = 10 + (160-100)/2 = 40.
    painter.drawImage(240 + (200 - jpeg.width()) / 2, 10 + (160 - jpeg.height()) / 2, jpeg);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 172, 200, 24), Qt::AlignCenter, "BMP 120x80 z BLOB-a");
    painter.drawText(QRect(240, 172, 200, 24), Qt::AlignCenter, "JPEG 400x200 -> 200x100");
    painter.end();
    ASSERT_TRUE(canvas.save(PictureDir() + "/data_TmyGF_bmp_jpeg.png"));

    // The BMP centred in its frame: red left, blue right, white around it.
    EXPECT_TRUE(Near(canvas.pixelColor(10 + 40 + 20, 10 + 40 + 40), Qt::red));
    EXPECT_TRUE(Near(canvas.pixelColor(10 + 40 + 100, 10 + 40 + 40), Qt::blue));
    // The BMP sits at (50,50) after centring by (200-120)/2 and (160-80)/2. (70,90) is its red
    // half and (150,90) its blue half, while (30,30) is inside the frame but outside the picture.
    EXPECT_EQ(canvas.pixelColor(30, 30), QColor(Qt::white));
    // The JPEG scaled by half: the yellow square in its middle, green at its sides.
    EXPECT_TRUE(Near(canvas.pixelColor(240 + 100, 10 + 80), QColor(255, 230, 0)));
    // (340,90) maps to source (200,100), inside the yellow square; (250,90) maps to source x 20,
    // which is green.
    EXPECT_TRUE(Near(canvas.pixelColor(240 + 10, 10 + 80), QColor(0, 160, 0)));
    // y 30 lies above the JPEG's top edge at 40, so it is still the white background.
    EXPECT_EQ(canvas.pixelColor(240 + 100, 10 + 20), QColor(Qt::white));
}

}  // namespace
}  // namespace kv
