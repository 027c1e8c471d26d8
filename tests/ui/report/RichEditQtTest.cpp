// The converter's runs written into a Qt rich-text edit.

#include <gtest/gtest.h>

#include "tests/support/QtWindows.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/core/Color.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

using test::App;

struct Fragment {
    QString text;
    QTextCharFormat format;
};

std::vector<Fragment> Fragments(const QTextBlock& block) {
    std::vector<Fragment> out;
    for (auto it = block.begin(); !it.atEnd(); ++it) out.push_back({it.fragment().text(), it.fragment().charFormat()});
    return out;
}

TEST(RichEditQtTest, RunsBecomeBlocksAndCharFormats) {
    App();
    QTextEdit edit;
    TkvQtRichEdit richEdit(edit);
    TkvKonwerterTextToRtf converter(richEdit, 100);
    converter.WyswietlZformatowanyTekst("<FONT:Courier New><SIZE:12>zwykły <B><C:clRed>czerwony</B><A:CENTER><I>środek^lewo");

    QTextDocument& doc = *edit.document();
    ASSERT_EQ(doc.blockCount(), 3);
    const QTextBlock first = doc.begin();
    EXPECT_EQ(first.text(), "zwykły czerwony");
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const auto fragments = Fragments(first);
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_FALSE(fragments[0].format.font().bold());
    EXPECT_EQ(fragments[0].format.font().family(), "Courier New");
    EXPECT_EQ(fragments[0].format.font().pixelSize(), 16);  // 12 pt at 96 pixels per inch
    EXPECT_TRUE(fragments[1].format.font().bold());
    EXPECT_EQ(fragments[1].format.foreground().color(), QColor(255, 0, 0));

    const QTextBlock second = first.next();
    EXPECT_EQ(second.text(), "środek");
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(Fragments(second).at(0).format.font().italic());
    EXPECT_EQ(Fragments(second).at(0).format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(second.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    converter.WyswietlZformatowanyTekst("nowy");
    EXPECT_EQ(doc.toPlainText(), "nowy");  // cleared first
}

// One entry of the platform's system colour table replaced while the object lives.
class SystemColorOverride {
public:
    SystemColorOverride(platform::TColor systemColor, platform::TColor rgb)
        : index_(systemColor & 0xFF), saved_(platform::ColorToRGB(systemColor)) {
        platform::SetSystemColor(index_, rgb);
    }
    ~SystemColorOverride() { platform::SetSystemColor(index_, saved_); }
    SystemColorOverride(const SystemColorOverride&) = delete;
    SystemColorOverride& operator=(const SystemColorOverride&) = delete;

private:
    int index_;
    platform::TColor saved_;
};

TEST(RichEditQtTest, ColoursResolveWithFallbackForDefault) {
    App();
    EXPECT_EQ(ToQColor(0x00FF8040, Qt::black), QColor(0x40, 0x80, 0xFF));  // $BBGGRR
    EXPECT_EQ(ToQColor(platform::clDefault, Qt::green), QColor(Qt::green));
    EXPECT_EQ(ToQColor(platform::clNone, Qt::green), QColor(Qt::green));
    // A system colour is whatever the platform's table holds for it now.
    const SystemColorOverride windowText(platform::clWindowText, platform::RGB(0x12, 0x34, 0x56));
    const SystemColorOverride buttonFace(platform::clBtnFace, platform::RGB(0xC8, 0xD0, 0xE0));
    EXPECT_EQ(ToQColor(platform::clWindowText, Qt::green), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(ToQColor(platform::clBtnFace, Qt::green), QColor(0xC8, 0xD0, 0xE0));
}

}  // namespace
}  // namespace kv
