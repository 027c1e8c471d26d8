/*
 * Converts the suite's rich-text model into Qt. Font definitions and colours become QFont and
 * QColor. Each paragraph of a TRtfDocument becomes a block of a QTextDocument, and each of its
 * runs is inserted with its own character format. TkvQtRichEdit passes the converter's Clear and
 * Write on to a QTextEdit it refers to, and sets that widget's font before it fills the widget's
 * document.
 */
#include "ui/report/qt/RichEditQt.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace kv {
namespace {

// Left, and any value the switch does not list, gives Qt::AlignLeft.
Qt::Alignment ToQtAlignment(TRtfAlignment alignment) {
    switch (alignment) {
        case TRtfAlignment::Center: return Qt::AlignHCenter;
        case TRtfAlignment::Right: return Qt::AlignRight;
        case TRtfAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

// A rich-text area keeps the system's own colours: the look's mapping of system colours
// leaves it alone.
QColor RichTextColor(platform::TColor color, const QColor& fallback) {
    if (color == platform::clDefault || color == platform::clNone) return fallback;
    const platform::TColor rgb = platform::ColorToNativeRGB(color);
    return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

// The run's colour goes through RichTextColor, so a run with clDefault or clNone takes the default
// text colour passed in.
QTextCharFormat ToCharFormat(const TRtfRun& run, const QColor& defaultColor) {
    QTextCharFormat format;
    format.setFont(ToQFont(run.Font));
    format.setForeground(RichTextColor(run.Color, defaultColor));
    return format;
}

}  // namespace

QFont ToQFont(const TkvFontDef& def) {
    QFont font(QString::fromStdString(def.Name));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(def.PixelSize());
    font.setBold(def.Bold);
    font.setItalic(def.Italic);
    font.setUnderline(def.Underline);
    font.setStrikeOut(def.StrikeOut);
    return font;
}

QColor ToQColor(platform::TColor color, const QColor& fallback) {
    if (color == platform::clDefault || color == platform::clNone) return fallback;
    const platform::TColor rgb = platform::ColorToRGB(color);
    return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

platform::TColor FromQColor(const QColor& color) { return platform::RGB(color.red(), color.green(), color.blue()); }

void WriteRtfDocument(const TRtfDocument& source, QTextDocument& target) {
    target.clear();
    target.setDefaultFont(ToQFont(source.DefaultFont));
    // Runs without a colour of their own get the system window-text colour, resolved the rich-text
    // way.
    const QColor defaultColor = RichTextColor(platform::clWindowText, Qt::black);
    QTextCursor cursor(&target);
    // One edit block makes the whole fill a single undo step.
    cursor.beginEditBlock();
    bool first = true;
    for (const TRtfParagraph& paragraph : source.Paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(ToQtAlignment(paragraph.Alignment));
        // clear() leaves one empty block, so the first paragraph only sets that block's format;
        // inserting a block for it would leave an empty line at the top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const TRtfRun& run : paragraph.Runs)
            cursor.insertText(QString::fromStdString(run.Text), ToCharFormat(run, defaultColor));
    }
    cursor.endEditBlock();
}

void TkvQtRichEdit::Clear() { edit_.clear(); }

void TkvQtRichEdit::Write(const TRtfDocument& document) {
    edit_.setFont(ToQFont(document.DefaultFont));
    WriteRtfDocument(document, *edit_.document());
}

}  // namespace kv
