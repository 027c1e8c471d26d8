/*
 * Builds a dataset field from a definition in numbered steps. It picks the class by data type,
 * copies the definition's properties and default, sets formats by display kind, applies an
 * optional new name, and adds a field definition for datasets other than TFIBQuery. The field
 * stays in a unique_ptr until SetDataSet attaches it, and the caller receives the released raw
 * pointer.
 */
#include "data/UtworzPole.h"

#include <memory>

#include "catalogue/OrvanaString.h"
#include "common/Global.h"
#include "db/access/FIBQuery.h"
#include "platform/core/Exceptions.h"

namespace kv {

using namespace platform;

namespace {

// Apostrophes are doubled and the text is wrapped: a'b gives 'a''b'.
std::string Quoted(const std::string& text) {
    std::string inner = text;
    ReplaceAll("'", "''", inner);
    return "'" + inner + "'";
}

// Step 1: the class of the data type, with its own rules for the default and the formats.
std::unique_ptr<TField> NowePole(TDataSet& dataSet, const TdefPola& fd) {
    switch (fd.FieldType) {
        case ftString:
        case ftFixedChar: return std::make_unique<TmySF>(&dataSet);
        case ftWideString:
        case ftFixedWideChar: return std::make_unique<TmyWSF>(&dataSet);
        case ftSmallint: return std::make_unique<TmySIF>(&dataSet);
        case ftInteger: return std::make_unique<TmyIF>(&dataSet);
        case ftLargeint: return std::make_unique<TmyIF64>(&dataSet);
        case ftFloat: return std::make_unique<TmyFF>(&dataSet);
        case ftCurrency: return std::make_unique<TmyCF>(&dataSet);
        case ftBCD: return std::make_unique<TmyBCDF>(&dataSet);
        case ftDateTime: return std::make_unique<TmyDTF>(&dataSet);
        case ftBlob:
        case ftMemo: return std::make_unique<TmyMF>(&dataSet, fd.FieldType);
        case ftGraphic: return std::make_unique<TmyGF>(&dataSet);
        // Auto-increment gets a plain read-only TIntegerField, so it has no suite definition and
        // no mask.
        case ftAutoInc: {
            auto field = std::make_unique<TIntegerField>(&dataSet, ftAutoInc);
            field->SetReadOnly(true);
            return field;
        }
        default:
            // Any other data type throws with the field's name and the type's name.
            throw Exception("Nieobsługiwany typ pola " + fd.FieldName + ": " + std::string(FieldTypeName(fd.FieldType)));
    }
}

std::string DomyslnaPola(const TField& field, const TdefPola& fd) {
    if (fd.DefaultExpression.empty()) return {};
    // String defaults are quoted twice through PodwojnieCytowane.
    if (dynamic_cast<const TmySF*>(&field) || dynamic_cast<const TmyWSF*>(&field))
        return PodwojnieCytowane(fd.DefaultExpression);
    if (dynamic_cast<const TmyDTF*>(&field) && fd.DefaultExpression == "0") return SqlDateText("", 0);
    return fd.DefaultExpression;
}

void FormatyRodzaju(TField& field, const TdefPola& fd) {
    if (auto* dtf = dynamic_cast<TmyDTF*>(&field)) {
        if (fd.rodzajWysw == rwCzasGodzMin) dtf->SetDisplayFormat("hh:nn");
        if (fd.rodzajWysw == rwCzasGodzMinSek) dtf->SetDisplayFormat("hh:nn:ss");
    }
    // Step 3.
    if (auto* ff = dynamic_cast<TmyFF*>(&field)) ff->SetFormatW();
    if (auto* kwota = dynamic_cast<TmyPoleKwoty*>(&field)) kwota->SetFormatW();
    // Step 4.
    const TrodzajWysw kind = fd.rodzajWysw;
    // Step 4 applies only to these four kinds, and only smallint fields may carry them.
    if (kind != rwTak && kind != rwNie && kind != rwTakNie && kind != rwMiesiac) return;
    if (dynamic_cast<TmySIF*>(&field) == nullptr)
        AssertFailed("Pole " + fd.FieldName +
                         " - rodzaj wyświetlania rwTakNie, rwTak, rwNie, rwMiesiac działa tylko dla pól typu SmallInt!!!",
                     __FILE__, __LINE__);
    if (kind == rwMiesiac) {
        field.SetEditFormat("##0");
        field.SetDisplayFormat(",##0 m-c");
        return;
    }
    field.SetAlignment(taCenter);
    field.SetEditFormat("1;;0");
    const std::string tak = TekstTak(), nie = TekstNie();
    // rwTakNie gives the yes text, two semicolons and the no text; rwTak puts a space where the no
    // text would be, and rwNie puts one where the yes text would be.
    field.SetDisplayFormat(kind == rwTak ? tak + ";; " : kind == rwNie ? " ;;" + nie : tak + ";;" + nie);
}

}  // namespace

std::string PodwojnieCytowane(const std::string& defaultExpression) {
    std::string text = defaultExpression;
    // One apostrophe is removed from each end, then the text is quoted twice: 'abc' gives abc,
    // then 'abc', then '''abc'''.
    if (!text.empty() && text.front() == '\'') text.erase(0, 1);
    if (!text.empty() && text.back() == '\'') text.pop_back();
    return Quoted(Quoted(text));
}

TField* UtworzPole(TDataSet& dataSet, const PdefPola& fd, const std::string& AliasTab, const std::string& name) {
    if (!fd) throw Exception("Brak definicji pola.");
    std::unique_ptr<TField> field = NowePole(dataSet, *fd);
    // Only suite classes take the definition; the auto-increment field skips this step.
    if (auto* suite = dynamic_cast<TmyPoleInfo*>(field.get())) suite->PrzypiszDefinicje(fd, AliasTab);
    // Step 2.
    field->SetSize(fd->size);
    field->SetFieldName(fd->FieldName);
    field->SetRequired(fd->required);
    field->SetVisible(fd->visible);
    field->SetDisplayLabel(fd->DisplayLabel);
    field->SetDefaultExpression(DomyslnaPola(*field, *fd));
    // rpDataSet fields stay data fields; only rpCalc becomes calculated.
    field->SetFieldKind(fd->rodzajPola == rpCalc ? fkCalculated : fkData);
    if (fd->rodzajPola == rpDataSet) field->SetAlignment(taLeftJustify);
    // Formats are set before the optional rename, so step 6 checks and adds the final name rather
    // than the definition's.
    FormatyRodzaju(*field, *fd);
    // Step 5.
    if (!name.empty()) field->SetFieldName(name);
    // Step 6.
    if (dynamic_cast<TFIBQuery*>(&dataSet) == nullptr && field->FieldKind() == fkData &&
        dataSet.FieldDefs().IndexOf(field->FieldName()) < 0)
        dataSet.FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
    // The FieldDefs entry, added above only for a data field of a dataset other than TFIBQuery
    // whose name is not yet listed, exists before the field joins the dataset.
    field->SetDataSet(&dataSet);
    return field.release();
}

}  // namespace kv
