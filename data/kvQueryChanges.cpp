// Change tracking: the display texts of chosen fields before and after an edit, and the change
// description built from them.

#include "data/kvQuery.h"

#include "db/access/FieldExtensions.h"
#include "platform/core/Exceptions.h"

namespace kv {

namespace {

// The text of a tracked value: ":" separates the parts of the description.
std::string TrackedText(const platform::TField& field) {
    // A null value gives an empty text, so a change between null and an empty display text
    // compares as no change.
    if (field.IsNull()) return {};
    std::string text = field.DisplayText();
    // Colons are replaced so that a value cannot add separators to the label:before:after layout;
    // for example, "12:30" is stored as "12.30".
    for (char& c : text)
        if (c == ':') c = '.';
    return text;
}

}  // namespace

// SledzZmiany must be called before any snapshot. Names are appended, so a second call extends the
// list; a null field keeps an empty name, which TrackedField turns into nullptr.
void TkvQuery::SledzZmiany(int AIdZmian, const std::vector<platform::TField*>& FieldToSledz, int AIdentyfyFieldCount,
                           bool aDodZawszePoF5, const std::string& AWymuszoneId_Gdzie) {
    // The first AIdentyfyFieldCount tracked fields identify the row, and F5 reports them even when
    // they are unchanged.
    KV_ASSERT(AIdentyfyFieldCount >= 1, "FIdentyfyFieldCount < 1 !!! - Trzeba określić pola do identyfikacji");
    FSledzenieZmian = true;
    FIdZmian = AIdZmian;
    FIdentyfyFieldCount = AIdentyfyFieldCount;
    FWymuszoneId_Gdzie = AWymuszoneId_Gdzie;
    for (const platform::TField* field : FieldToSledz) FFieldToSledz.push_back(field != nullptr ? field->FieldName() : std::string());
    // One value per tracked field, also when an earlier call tracked some already.
    FSledzBeforeValues.assign(FFieldToSledz.size(), std::string());
    FSledzAfterValues.assign(FFieldToSledz.size(), std::string());
    FZawszeJestZmianaPoF5 = aDodZawszePoF5;
}

void TkvQuery::SledzZmianyExt(int AIdZmian, const std::vector<platform::TField*>& FieldToSledz,
                              int AIdentyfyFieldCount, bool aDodZawszePoF5, const std::string& AWymuszoneId_Gdzie) {
    // Clearing first makes this call replace the tracked list instead of extending it.
    FFieldToSledz.clear();
    SledzZmiany(AIdZmian, FieldToSledz, AIdentyfyFieldCount, aDodZawszePoF5, AWymuszoneId_Gdzie);
}

platform::TField* TkvQuery::TrackedField(std::size_t i) const {
    // The names stored by SledzZmiany, not the pointers passed to it, are resolved on each call.
    return FFieldToSledz[i].empty() ? nullptr : FindField(FFieldToSledz[i]);
}

void TkvQuery::SnapshotTracked(std::vector<std::string>& values) const {
    if (!FSledzenieZmian) return;
    // Resizing covers names added since the last assign. An inactive query or a missing field
    // records an empty text.
    values.resize(FFieldToSledz.size());
    for (std::size_t i = 0; i < FFieldToSledz.size(); ++i) {
        const platform::TField* field = TrackedField(i);
        values[i] = field != nullptr && Active() ? TrackedText(*field) : std::string();
    }
}

void TkvQuery::ZapamietajWartosciPrzedEdit() { SnapshotTracked(FSledzBeforeValues); }

void TkvQuery::ZapamietajWartosciPoEdit() { SnapshotTracked(FSledzAfterValues); }

std::string TkvQuery::GetCiagLastZmian(Tklawisz kl, bool AZczytajZmianyTeraz) {
    // With AZczytajZmianyTeraz set, the after-values are read from the current row now; otherwise
    // the last ZapamietajWartosciPoEdit snapshot is used.
    if (AZczytajZmianyTeraz) ZapamietajWartosciPoEdit();
    std::string items;
    for (std::size_t i = 0; i < FFieldToSledz.size() && FSledzenieZmian; ++i) {
        platform::TField* field = TrackedField(i);
        const std::string label = field != nullptr ? field->DisplayLabel() : FFieldToSledz[i];
        const auto text = [&](const std::vector<std::string>& values) {
            const std::string value = i < values.size() ? values[i] : std::string();
            return OnFormatFldValue && field != nullptr ? OnFormatFldValue(*field, value) : value;
        };
        std::string item;
        // F3 lists the after-values and F8 the before-values. F5 lists changed fields as
        // label:before:after and unchanged identifying fields as label:before; for example, with
        // ID=7 identifying and NAME changed from A to B, the result is "ID:7;  NAME:A:B".
        switch (kl) {
            case F3:
                item = label + ":" + text(FSledzAfterValues);
                break;
            case F5:
                if (FSledzBeforeValues[i] != FSledzAfterValues[i])
                    item = label + ":" + text(FSledzBeforeValues) + ":" + text(FSledzAfterValues);
                else if (static_cast<int>(i) < FIdentyfyFieldCount)
                    item = label + ":" + text(FSledzBeforeValues);
                break;
            case F8:
                item = label + ":" + text(FSledzBeforeValues);
                break;
            default:
                break;
        }
        // Empty items are skipped, so separators appear only between reported fields.
        if (item.empty()) continue;
        if (!items.empty()) items += ";  ";
        items += item;
    }
    return CiagPrzedCiagLastZmian + items + CiagPoCiagLastZmian;
}

bool TkvQuery::CzyJestZmiana() {
    // Without tracking, JestZmiana decides. With tracking, an insert always counts as a change and
    // any state other than edit never does.
    if (!FSledzenieZmian) return JestZmiana();
    if (State() == platform::dsInsert) return true;
    if (State() != platform::dsEdit) return false;
    for (std::size_t i = 0; i < FFieldToSledz.size(); ++i) {
        platform::TField* field = TrackedField(i);
        if (field == nullptr) continue;
        // Only tracked fields are compared, each current value against its value before the edit,
        // so edits to untracked fields do not count as a change.
        if (!platform::VarSameValue(field->platform::TField::AsVariant(), FIBOldValue(*field))) return true;
    }
    return false;
}

}  // namespace kv
