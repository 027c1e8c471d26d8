/*
 * Storing and display rules for the string fields. SetAsString applies its rules in order before
 * calling the inherited setter. A written-back mask is dropped, and apostrophes become double
 * quotes unless NieZmieniajApostrofu is set. A pseudo-memo then loses its trailing blanks, and a
 * valid IBAN loses its spaces.
 */
#include "data/StringFields.h"

#include "common/Global.h"
#include "db/access/FieldExtensions.h"
#include "platform/core/TextCase.h"

namespace kv {

std::string ObetnijKoniecWierszy(std::string_view text) {
    // Example: ab, a space and two CR LF pairs give ab and one CR LF.
    const bool crlf = text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
    std::string out = platform::TrimRight(text);
    if (crlf) out += "\r\n";
    return out;
}

template <class Base>
void TmyPoleTekstowe<Base>::SetAsString(std::string_view value) {
    if (this->Maska(value)) return;
    std::string text(value);
    // O'Brien is stored as O"Brien.
    if (!NieZmieniajApostrofu) ReplaceAll("'", "\"", text);
    const TPoleExtInfo& info = this->PoleExtInfo();
    if (info.PseudoMemoField) text = ObetnijKoniecWierszy(text);
    // Spaces are removed only when IsValidIban accepts the text as it stands.
    if (info.rodzajWysw == rwIBAN && IsValidIban(text)) ReplaceAll(" ", "", text);
    TmyPole<Base>::SetAsString(text);
}

template <class Base>
std::string TmyPoleTekstowe<Base>::TekstPola(bool displayText) const {
    std::string text = TmyPole<Base>::TekstPola(displayText);
    // Only one trailing CR LF is cut, and this happens before the pseudo-memo's breaks become
    // spaces.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    if (displayText && this->PoleExtInfo().PseudoMemoField) {
        ReplaceAll("\r\n", " ", text);
        ReplaceAll("\r", " ", text);
        ReplaceAll("\n", " ", text);
    }
    return text;
}

template <class Base>
void TmyPoleTekstowe<Base>::SprawdzDlugoscJeden() const {
    if (this->Size() != 1) throw platform::Exception("Nie można używać \"asChar\" dla pola o długości <> 1");
}

template <class Base>
char32_t TmyPoleTekstowe<Base>::AsChar() const {
    SprawdzDlugoscJeden();
    const std::u32string text = platform::Utf8ToU32(this->AsString());
    return text.empty() ? U'\0' : text.front();
}

template <class Base>
void TmyPoleTekstowe<Base>::SetAsChar(char32_t c) {
    SprawdzDlugoscJeden();
    SetAsString(platform::U32ToUtf8(std::u32string(1, c)));
}

template <class Base>
std::string TmyPoleTekstowe<Base>::AsString_N() const {
    return FIBAsString(*this);
}

template <class Base>
void TmyPoleTekstowe<Base>::SetAsString_N(std::string_view value) {
    // An empty text clears the field to NULL instead of storing an empty string.
    if (value.empty()) return this->Clear();
    SetAsString(value);
}

template class TmyPoleTekstowe<platform::TStringField>;
template class TmyPoleTekstowe<platform::TWideStringField>;

}  // namespace kv
