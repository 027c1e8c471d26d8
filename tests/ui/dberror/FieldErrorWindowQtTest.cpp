// The query's field error window as a real modal Qt window (offscreen): its caption, size and
// buttons, "Pokaż SQL" showing the query's SELECT, and a picture.

#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QLabel>
#include <QPushButton>

#include "data/kvQueryHooks.h"
#include "tests/db/DbErrorSupport.h"
#include "ui/dberror/qt/FieldErrorWindowQt.h"

namespace kv::test {
namespace {

class FieldErrorWindowQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
    // The installed window goes again at the end of the test.
    TFieldErrorWindowScope scope{nullptr};
};

TEST_F(FieldErrorWindowQtTest, ShowsTheTextAndTheSqlOnRequest) {
    InstallFieldErrorWindowQt();
    ASSERT_TRUE(FieldErrorWindow());
    RedirectScope shownBoxes;  // the information box's text instead of a second window
    const std::string text =
        "Klasa Exception  zgłosiła wyjątek o treści : Cena ujemna\r\n\r\nNazwa: QTowary\r\nNazwa klasy: TkvQuery\r\n"
        "Nazwa klasy rodzica: TpFIBDataSet\r\nNazwa pola (TField)= QTowaryCENA\r\n";
    const std::string sql = "SELECT ID, NAZWA, CENA FROM TOWARY ORDER BY ID ";
    ModalPoll<TFieldErrorDialog> poll(
        [&](TFieldErrorDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Błąd");
            EXPECT_EQ(d.height(), 200);
            EXPECT_TRUE(d.Message()->text().startsWith("Klasa Exception  zgłosiła wyjątek o treści : Cena ujemna"));
            ASSERT_TRUE(d.BPokazSql()->isVisible());
            EXPECT_EQ(d.BPokazSql()->geometry().topLeft(), QPoint(8, 150));
            EXPECT_EQ(d.BPokazSql()->height(), 20);
            SavePicture(d, "FieldErrorWindow");
            QTest::mouseClick(d.BPokazSql(), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());  // the window stays
            QTest::mouseClick(d.BOk(), Qt::LeftButton);
        },
        [](TFieldErrorDialog& d) { d.reject(); });
    FieldErrorWindow()(text, sql);
    ASSERT_EQ(shownBoxes.texts.size(), 1u);
    EXPECT_EQ(shownBoxes.texts[0], sql);
}

TEST_F(FieldErrorWindowQtTest, NoSqlNoButton) {
    TFieldErrorDialog dialog("Błąd pola", "");
    dialog.show();
    EXPECT_FALSE(dialog.BPokazSql()->isVisible());
    EXPECT_TRUE(dialog.BOk()->isVisible());
}

}  // namespace
}  // namespace kv::test
