/*
 * Keeps one process-wide set of hooks in a function-local static and fills it with lambdas. Two of
 * them answer from a field's definition; the third loads the definitions' translations.
 */
#include "data/FieldHooks.h"

#include "data/DefFields.h"
#include "data/FieldInfo.h"
#include "data/Translations.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// RegisterFieldHooks writes here directly, without the DefFields call that FieldHooks makes first.
TFieldHooks& Slots() {
    static TFieldHooks hooks;
    return hooks;
}

}  // namespace

TFieldHooks& FieldHooks() {
    DefFields();  // the start-up fills the slots
    return Slots();
}

void RegisterFieldHooks() {
    TFieldHooks& hooks = Slots();
    hooks.NazwaPolaDef = [](const platform::TField& field) {
        const PdefPola def = DefPolaPola(field);
        // Both name hooks give an empty string when DefPolaPola finds no definition.
        return def ? platform::AnsiUpperCase(def->FieldName) : std::string();
    };
    hooks.NazwaTabeliPola = [](const platform::TField& field) {
        const PdefPola def = DefPolaPola(field);
        return def ? platform::AnsiUpperCase(def->NazwaTabeli()) : std::string();
    };
    hooks.WczytajTlumaczenia = [](std::string_view jezyk, platform::TDataSet* tlumaczenia) {
        WczytajTlumaczeniaDefinicji(jezyk, tlumaczenia);
    };
}

}  // namespace kv
