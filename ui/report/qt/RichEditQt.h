#pragma once
// Qt side of the mark-up converter: a TRtfDocument written into a QTextDocument.

#include <QColor>
#include <QFont>

#include "ui/report/KonwerterTextToRtf.h"

class QTextDocument;
class QTextEdit;

namespace kv {

// The face falls back to a sans-serif one when the named font is not installed; the
// size is set in pixels so layouts do not depend on the screen's dots per inch.
QFont ToQFont(const TkvFontDef& font);

// A suite colour ($BBGGRR, system colours resolved through the platform's table);
// clDefault and clNone give the fallback.
QColor ToQColor(platform::TColor color, const QColor& fallback);
// The other way: a Qt colour as a suite colour ($BBGGRR).
platform::TColor FromQColor(const QColor& color);

// Replaces the document's content with the paragraphs and runs.
void WriteRtfDocument(const TRtfDocument& source, QTextDocument& target);

// A QTextEdit as the converter's rich edit (not owned).
class TkvQtRichEdit : public IkvRichEdit {
public:
    explicit TkvQtRichEdit(QTextEdit& edit) : edit_(edit) {}
    void Clear() override;
    void Write(const TRtfDocument& document) override;

private:
    QTextEdit& edit_;
};

}  // namespace kv
