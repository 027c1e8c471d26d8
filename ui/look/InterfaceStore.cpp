// The interface properties in the registry: one value per property under Software\Norvik\Wyglad.
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Registry.h"
#include "ui/look/InterfaceProperties.h"
#include "ui/look/LookCodec.h"

namespace kv {
namespace {

// Registry path used by both Load and Save. Load opens it read-only and returns quietly when it
// cannot, while Save throws when it cannot open it.
constexpr const char* kKey = "\\Software\\Norvik\\Wyglad";

using P = ITInterfaceProperties;

// One row of the table Properties() returns: the registry value name and two closures, one turning
// the property's current value into text and one parsing text back into the property. Write and
// Read of a row must agree on the format, since Save stores exactly what Write returns and Load
// passes that text to Read.
struct TStoredProperty {
    const char* Name;
    std::function<std::string(const P&)> Write;
    std::function<bool(P&, std::string_view)> Read;  // false: not a value of this property
};

// Parses the whole text as a signed decimal. A leading '+' or space, trailing characters, empty
// text or a value outside long long all give nullopt; for example "12" gives 12, while "12a" gives
// nullopt because from_chars stops at 'a' and ptr is not end.
std::optional<long long> IntFromText(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Binds a color getter and setter by member pointer. The text form comes from ColorToText and
// ColorFromText, and the setter runs only when parsing succeeds, so a rejected text leaves the
// property as it was.
TStoredProperty Color(const char* name, TColor (P::*get)() const, void (P::*set)(TColor)) {
    return {name, [get](const P& p) { return ColorToText((p.*get)()); },
            [set](P& p, std::string_view text) {
                const auto value = ColorFromText(text);
                if (value) (p.*set)(*value);
                return value.has_value();
            }};
}

// Same pattern as Color, using FontToText and FontFromText for the text form.
TStoredProperty Font(const char* name, TkvFont (P::*get)() const, void (P::*set)(const TkvFont&)) {
    return {name, [get](const P& p) { return FontToText((p.*get)()); },
            [set](P& p, std::string_view text) {
                const auto value = FontFromText(text);
                if (value) (p.*set)(*value);
                return value.has_value();
            }};
}

// Stored as exactly "0" or "1". Any other text, including "true", " 1" or an empty string, is
// rejected before the setter runs.
TStoredProperty Bool(const char* name, bool (P::*get)() const, void (P::*set)(bool)) {
    return {name, [get](const P& p) { return std::string((p.*get)() ? "1" : "0"); },
            [set](P& p, std::string_view text) {
                if (text != "0" && text != "1") return false;
                (p.*set)(text == "1");
                return true;
            }};
}

// The range check runs on the long long before the cast to int. So a text far beyond int's range,
// such as "99999999999", fails against high instead of wrapping into a valid-looking size.
TStoredProperty Int(const char* name, int (P::*get)() const, void (P::*set)(int), int low, int high) {
    return {name, [get](const P& p) { return std::to_string((p.*get)()); },
            [set, low, high](P& p, std::string_view text) {
                const auto value = IntFromText(text);
                if (!value || *value < low || *value > high) return false;
                (p.*set)(static_cast<int>(*value));
                return true;
            }};
}

// Stores the enumerator's underlying number. Read accepts every number from 0 to last inclusive
// and casts it to E, so with last = 2 the texts "0", "1" and "2" pass, while "3" or "-1" are
// rejected.
template <class E>
TStoredProperty Enum(const char* name, E (P::*get)() const, void (P::*set)(E), int last) {
    return {name, [get](const P& p) { return std::to_string(static_cast<int>((p.*get)())); },
            [set, last](P& p, std::string_view text) {
                const auto value = IntFromText(text);
                if (!value || *value < 0 || *value > last) return false;
                (p.*set)(static_cast<E>(*value));
                return true;
            }};
}

// Hundredths of a second are enough for a time-out; stored as the number of ten-thousandths.
TStoredProperty Money(const char* name, platform::Currency (P::*get)() const, void (P::*set)(platform::Currency)) {
    // Writes the raw integer and reads it back through FromRaw. Negative raw values are rejected;
    // zero is accepted.
    return {name, [get](const P& p) { return std::to_string((p.*get)().raw); },
            [set](P& p, std::string_view text) {
                const auto value = IntFromText(text);
                if (!value || *value < 0) return false;
                (p.*set)(platform::Currency::FromRaw(*value));
                return true;
            }};
}

// Built once on the first call as a function-local static and shared by Load and Save; the order
// here is the order values are read and written. Each name is the registry value name, so renaming
// an entry makes Load ignore a value still stored under the old name.
const std::vector<TStoredProperty>& Properties() {
    static const std::vector<TStoredProperty> list = {
        Color("KolorTabel", &P::KolorTabel, &P::SetKolorTabel),
        Color("KolorParzystyTabel", &P::KolorParzystyTabel, &P::SetKolorParzystyTabel),
        Color("FixedKolorTabel", &P::FixedKolorTabel, &P::SetFixedKolorTabel),
        Color("KolorEditActiv", &P::KolorEditActiv, &P::SetKolorEditActiv),
        Color("KolorEditInActiv", &P::KolorEditInActiv, &P::SetKolorEditInActiv),
        Font("GridTitleFont", &P::GridTitleFont, &P::SetGridTitleFont),
        Font("GridFont", &P::GridFont, &P::SetGridFont),
        Bool("AutoSaveOnExit", &P::AutoSaveOnExit, &P::SetAutoSaveOnExit),
        Bool("MultiLinesInPageControl", &P::MultiLinesInPageControl, &P::SetMultiLinesInPageControl),
        Bool("KolorowanieWierszyParzystych", &P::KolorowanieWierszyParzystych, &P::SetKolorowanieWierszyParzystych),
        Enum("GridDrawingStyle", &P::GridDrawingStyle, &P::SetGridDrawingStyle, 2),
        Bool("MarkBitmapDarkStyle", &P::MarkBitmapDarkStyle, &P::SetMarkBitmapDarkStyle),
        Bool("DockSets", &P::DockSets, &P::SetDockSets),
        Bool("HorizLines", &P::HorizLines, &P::SetHorizLines),
        Bool("VertLines", &P::VertLines, &P::SetVertLines),
        Bool("DarkLines", &P::DarkLines, &P::SetDarkLines),
        Color("TestLinesColor", &P::TestLinesColor, &P::SetTestLinesColor),
        Bool("HardHighlightDownIcons", &P::HardHighlightDownIcons, &P::SetHardHighlightDownIcons),
        Bool("StartDashboardDisabled", &P::StartDashboardDisabled, &P::SetStartDashboardDisabled),
        Enum("OrvanaTheme", &P::OrvanaTheme, &P::SetOrvanaTheme, 1),
        Bool("DenseGrid", &P::DenseGrid, &P::SetDenseGrid),
        Color("kvCxGrid_DataColor1", &P::kvCxGrid_DataColor1, &P::SetkvCxGrid_DataColor1),
        Color("kvCxGrid_DataColor2", &P::kvCxGrid_DataColor2, &P::SetkvCxGrid_DataColor2),
        Color("kvCxGrid_HeaderColor", &P::kvCxGrid_HeaderColor, &P::SetkvCxGrid_HeaderColor),
        Color("kvCxGrid_FooterColor", &P::kvCxGrid_FooterColor, &P::SetkvCxGrid_FooterColor),
        Color("kvCxGrid_GroupByBoxColor", &P::kvCxGrid_GroupByBoxColor, &P::SetkvCxGrid_GroupByBoxColor),
        Color("kvCxGrid_SelectionColor", &P::kvCxGrid_SelectionColor, &P::SetkvCxGrid_SelectionColor),
        Font("kvCxGrid_DataFont", &P::kvCxGrid_DataFont, &P::SetkvCxGrid_DataFont),
        Font("kvCxGrid_HeaderFont", &P::kvCxGrid_HeaderFont, &P::SetkvCxGrid_HeaderFont),
        Color("kvCxChart_BackgroundColor", &P::kvCxChart_BackgroundColor, &P::SetkvCxChart_BackgroundColor),
        Font("kvCxChart_DataFont", &P::kvCxChart_DataFont, &P::SetkvCxChart_DataFont),
        Font("kvCxChart_HeaderFont", &P::kvCxChart_HeaderFont, &P::SetkvCxChart_HeaderFont),
        Bool("kvCxGridShowRecordHorizontalLines", &P::kvCxGridShowRecordHorizontalLines,
             &P::SetkvCxGridShowRecordHorizontalLines),
        Font("AlertWindowTitleFont", &P::AlertWindowTitleFont, &P::SetAlertWindowTitleFont),
        Color("AlertWindowTitleBackground", &P::AlertWindowTitleBackground, &P::SetAlertWindowTitleBackground),
        Font("AlertTitleFont", &P::AlertTitleFont, &P::SetAlertTitleFont),
        Font("AlertTextFont", &P::AlertTextFont, &P::SetAlertTextFont),
        Color("AlertBackground", &P::AlertBackground, &P::SetAlertBackground),
        Color("AlertWindowBackground", &P::AlertWindowBackground, &P::SetAlertWindowBackground),
        Money("AlertBalloonHintHideAfter", &P::AlertBalloonHintHideAfter, &P::SetAlertBalloonHintHideAfter),
        Bool("AlertGlyphFlashing", &P::AlertGlyphFlashing, &P::SetAlertGlyphFlashing),
        Bool("PredefDenseGrid", &P::PredefDenseGrid, &P::SetPredefDenseGrid),
        Int("PredefGridFontSize", &P::PredefGridFontSize, &P::SetPredefGridFontSize, kMinFontSize, kMaxFontSize),
        Int("PredefTitleFontSize", &P::PredefTitleFontSize, &P::SetPredefTitleFontSize, kMinFontSize, kMaxFontSize),
    };
    return list;
}

}  // namespace

// Values that are missing, like a missing key, leave the current settings untouched, so whatever
// the object held before Load stays in force for them.
void TInterfaceProperties::Load() {
    platform::TRegistry registry;
    if (!registry.OpenKeyReadOnly(kKey)) return;
    for (const TStoredProperty& property : Properties()) {
        if (!registry.ValueExists(property.Name)) continue;
        const std::string text = registry.ReadString(property.Name);
        // Every Read closure calls the setter only after its text passes validation. A rejected
        // value is therefore logged at level 200 with its name and text, and the property keeps
        // its prior value.
        if (!property.Read(*this, text))
            LogMsg(std::string("[LV200] Wygląd: nieprawidłowa wartość ") + property.Name + " = \"" + text +
                       "\", zostaje domyślna",
                   200);
    }
}

// Writes every listed property, not only changed ones.
void TInterfaceProperties::Save() const {
    platform::TRegistry registry;
    // Failing to open the key is an error here, unlike in Load.
    if (!registry.OpenKey(kKey, true)) throw platform::ERegistryException("Nie można otworzyć klucza Wyglad");
    for (const TStoredProperty& property : Properties()) registry.WriteString(property.Name, property.Write(*this));
}

}  // namespace kv
