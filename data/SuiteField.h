#pragma once
// The common behaviour of the suite's field classes on top of a platform field class: the
// mask of sensitive values in every getter that gives a text or a variant (and the mask
// written back leaving the value alone), the description of an rpDataSet code as the text,
// and the texts for grids and print-outs. Each class adds its own display rules in
// TekstPola.

#include <string>
#include <string_view>

#include "data/FieldInfo.h"
#include "platform/core/Exceptions.h"

namespace kv {

// The rpDataSet description of a field's value (AsCalcString) and its reverse.
std::string OpisKodu(const platform::TField& field, const TPoleExtInfo& info, const TdefPola* def);
void UstawKodWgOpisu(platform::TField& field, const TPoleExtInfo& info, std::string_view opis);

template <class Base>
class TmyPole : public Base, public TmyPoleInfo {
public:
    using Base::Base;

    // ---- getters: a sensitive value is always the mask
    std::string AsString() const override { return Wrazliwe() ? kMaskaDanych : Base::AsString(); }
    platform::TVariant AsVariant() const override {
        return Wrazliwe() ? platform::TVariant(kMaskaDanych) : Base::AsVariant();
    }
    platform::TVariant OldValue() const override {
        return Wrazliwe() ? platform::TVariant(kMaskaDanych) : Base::OldValue();
    }
    // The record's cell as it is: no class's getter (mask, memo's space) in between.
    platform::TVariant WartoscZapisana() const override { return this->platform::TField::AsVariant(); }

    // ---- setters: the mask written back (a grid's edit text) changes nothing
    void SetAsString(std::string_view value) override {
        if (Maska(value)) return;
        Base::SetAsString(value);
    }
    void SetAsVariant(const platform::TVariant& value) override {
        if (value.IsString() && Maska(value.AsString())) return;
        Base::SetAsVariant(value);
    }

    // rpDataSet: the description of the stored code; empty for NULL or an unknown code.
    std::string AsCalcString() const {
        if (Wrazliwe()) return kMaskaDanych;
        return OpisKodu(*this, PoleExtInfo(), defPola().get());
    }
    // Clears the code first, then stores the code of that description (when there is one).
    void SetAsCalcString(std::string_view opis) { UstawKodWgOpisu(*this, PoleExtInfo(), opis); }

    std::string asGridString() const { return this->DisplayText(); }
    virtual std::string asdruk() const { return this->DisplayText(); }

protected:
    std::string GetText(bool displayText) const override {
        if (Wrazliwe()) return kMaskaDanych;
        if (PoleExtInfo().rodzajPola == rpDataSet) return AsCalcString();
        return TekstPola(displayText);
    }
    void SetText(std::string_view text) override {
        if (Maska(text)) return;
        UstawTekstPola(text);
    }
    // The class's own texts (neither sensitive nor rpDataSet).
    virtual std::string TekstPola(bool displayText) const { return Base::GetText(displayText); }
    virtual void UstawTekstPola(std::string_view text) { Base::SetText(text); }

    bool Maska(std::string_view value) const { return Wrazliwe() && value == kMaskaDanych; }
};

}  // namespace kv
