// The look on Qt: faces that are not installed become an installed sans-serif face, the style
// answers with the installed faces, and a focus change writes the log line.
#include "tests/support/QtWindows.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "tests/diagnostics/RecordingLogger.h"
#include "tests/ui/look/LookFixture.h"
#include "ui/look/qt/LookQt.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv::test {
namespace {

class LookQtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }
};

TEST_F(LookQtTest, AFaceThatIsNotInstalledBecomesAnInstalledSansSerifFace) {
    ASSERT_FALSE(FontInstalled("MS Sans Serif"));
    const QFont font = ToQFont(MakeFont("MS Sans Serif", 8, platform::clWindowText));
    EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << font.family().toStdString();
    EXPECT_FALSE(QFontDatabase::isFixedPitch(font.family()));
    EXPECT_EQ(font.pixelSize(), 11);
    const QFont dejavu = ToQFont(MakeFont("DejaVu Serif", 10, platform::clWindowText));
    EXPECT_EQ(dejavu.family(), QStringLiteral("DejaVu Serif"));  // an installed face stays
}

TEST_F(LookQtTest, TheRuntimeLoadsThePropertiesWithTheInstalledFaceAndLogsFocusChanges) {
    const PrivateRegistry registry;
    const StyleRestorer restore;
    RecordingLogger logger;
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    {
        TLookRuntime look;
        ASSERT_EQ(InterfaceProperties(), &look.Properties());
        // Neither "Segoe UI" nor "Tahoma" is installed here.
        EXPECT_EQ(look.Properties().GridFont().Def.Name, "MS Sans Serif");
        first->setFocus();
        second->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(logger.Contains("[LV200] Aktywowano kontrolkę "));
    }
    EXPECT_EQ(InterfaceProperties(), nullptr);
    const auto lines = logger.Count();
    first->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(logger.Count(), lines);  // the hook went with the runtime
}

TEST_F(LookQtTest, TheSystemColourMappingLeavesRichTextAlone) {
    const SystemColorMappingOn mapping;
    const platform::TColor native = platform::ColorToNativeRGB(platform::clBtnFace);
    ASSERT_NE(native, 0xF7F7F7);
    EXPECT_EQ(ToQColor(platform::clBtnFace, Qt::black), QColor(0xF7, 0xF7, 0xF7));  // a control's colour is mapped
    TRtfDocument document;
    document.Paragraphs.push_back({TRtfAlignment::Left, {{"tekst", TkvFontDef{}, platform::clBtnFace}}});
    QTextDocument target;
    WriteRtfDocument(document, target);
    const QColor shown = target.begin().begin().fragment().charFormat().foreground().color();
    EXPECT_EQ(shown, QColor(platform::GetRValue(native), platform::GetGValue(native), platform::GetBValue(native)));
}

}  // namespace
}  // namespace kv::test
