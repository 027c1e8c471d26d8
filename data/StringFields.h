#pragma once
// The suite's string fields: TmySF (string) and TmyWSF (wide string).

#include <string>
#include <string_view>

#include "data/SuiteField.h"
#include "platform/dataset/Fields.h"

namespace kv {

template <class Base>
class TmyPoleTekstowe : public TmyPole<Base> {
public:
    using TmyPole<Base>::TmyPole;

    // Apostrophes are stored as they are typed (else each becomes a double quote).
    bool NieZmieniajApostrofu = false;

    // Stores the text after the field's rules: apostrophes, a pseudo-memo's trailing blanks,
    // an IBAN's spaces.
    void SetAsString(std::string_view value) override;
    // The one character of a field of size 1; other sizes: platform::Exception.
    char32_t AsChar() const;
    void SetAsChar(char32_t c);
    // Read: the text with the Boolean rule; write: an empty text clears the field.
    std::string AsString_N() const;
    void SetAsString_N(std::string_view value);

protected:
    // Without one trailing CR LF; a pseudo-memo shows its line breaks as spaces.
    std::string TekstPola(bool displayText) const override;

private:
    void SprawdzDlugoscJeden() const;
};

class TmySF : public TmyPoleTekstowe<platform::TStringField> {
public:
    PLATFORM_COMPONENT_CLASS(TmySF, platform::TStringField)
    explicit TmySF(platform::TComponent* owner = nullptr) : TmyPoleTekstowe(owner, platform::ftString) {}
};

class TmyWSF : public TmyPoleTekstowe<platform::TWideStringField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyWSF, platform::TWideStringField)
    explicit TmyWSF(platform::TComponent* owner = nullptr) : TmyPoleTekstowe(owner) {}
};

// Trailing blanks removed; a text that ended in CR LF keeps exactly one.
std::string ObetnijKoniecWierszy(std::string_view text);

extern template class TmyPoleTekstowe<platform::TStringField>;
extern template class TmyPoleTekstowe<platform::TWideStringField>;

}  // namespace kv
