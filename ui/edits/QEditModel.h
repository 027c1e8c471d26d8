#pragma once
// TQEditModel: the rules of the suite's typed single-line edit (TQEdit) without a window. It keeps
// the edit's text, caret and selection as the widget shows them, filters every typed character
// by the data kind, keeps the minus sign in front, limits the decimals while typing, checks the
// bounds on leaving and reads and writes the typed Value. Every number is parsed and formatted
// with the format settings the model was given (never a process-wide locale). Positions count
// characters, not bytes.
//
// The widget (ui/edits/qt/QEdit.h) forwards its events here and does what the reply asks.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/Variant.h"
#include "platform/core/Locale.h"
#include "platform/dataset/FieldType.h"

namespace kv {

// Data kinds, stored in forms by ordinal.
enum TtypDanych { TWORD, TINTEGER, TDOUBLE, TSTRING, TBOOLEAN, TINTEGER_Z_SEPARATOR };

// What the widget does after an event the model could not settle alone.
struct TEditReply {
    bool Refused = false;       // leaving refused: the edit takes the focus back
    bool FlashRed = false;      // the standard red for a moment, then the window colour again
    bool Beep = false;          // the system beep
    std::string Information;    // an information box (KomInf, 100 percent) with this text
    std::string Error;          // an error box (KomBlad, 100 percent) with this text
};

class TQEditModel {
public:
    // Character code by reference (a 0 swallows it) and the shift state (ui/forms/HotKeys.h bits).
    using TFilter = std::function<void(std::uint16_t& key, unsigned shift)>;

    explicit TQEditModel(platform::FormatSettings settings = platform::DefaultFormatSettings());

    const platform::FormatSettings& Settings() const { return settings_; }

    // ---- the edit's state, as the widget shows it ----
    std::string Text() const;
    // The platform's text write: the selection is dropped and the caret goes to the start.
    void SetText(std::string_view text);
    int Caret() const { return caret_; }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    // From the widget after it moved the caret or the selection itself.
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, Length()); }
    int Length() const { return static_cast<int>(text_.size()); }
    bool Focused() const { return focused_; }

    // ---- properties ----
    TtypDanych typdanych() const { return kind_; }
    void Settypdanych(TtypDanych kind);
    std::int32_t Min() const { return min_; }
    void SetMin(std::int32_t value);
    std::int32_t Max() const { return max_; }
    void SetMax(std::int32_t value);
    bool MinCheck = false;
    bool MaxCheck = false;
    bool Wymagane = false;
    int Precision() const { return precision_; }
    void SetPrecision(int value);
    TFilter OnFilter;

    bool IsNumeric() const;
    bool RightAligned() const { return IsNumeric(); }

    // A field type of the dataset: a type the edit cannot hold answers the error box's text.
    [[nodiscard]] TEditReply ustawTyp(platform::TFieldType type);
    platform::TFieldType podajTyp() const;
    void NonZero(std::string_view text);

    // ---- events ----
    // One character message (a UTF-16 unit as the platform sends it; 3, 8, 13, 22 and 24 are copy,
    // backspace, enter, paste and cut: backspace edits the text here, the others are the widget's).
    void KeyChar(std::uint16_t key, unsigned shift = 0);
    // Clipboard text. With OnFilter assigned every character goes through KeyChar and the answer is
    // true; otherwise false: the widget pastes the ordinary way and then sends character 22.
    bool Paste(std::string_view clipboard);
    // Focus gained. A text that does not convert stays as it is.
    void Enter();
    // Focus lost. Refused: the focus goes back and Focused stays true. Exited tells whether the
    // edit's exit notification runs.
    struct TLeave {
        TEditReply Reply;
        bool Exited = false;
    };
    [[nodiscard]] TLeave Leave();

    // The typed content. The integer kinds raise EConvertError for a text that does not convert.
    Variant Value() const;
    // A value that does not convert empties the text; nothing reaches the caller.
    void SetValue(const Variant& value);

private:
    std::u32string Cleaned() const;  // without thousand separators and currency strings
    bool FilterChar(char32_t& ch) const;
    void Insert(char32_t ch);
    void Backspace();
    void NormaliseMinus();
    void TrimDecimals(int decimals, bool dropTrailingSeparator, bool keepCaret);
    void RemoveLeadingZeros();
    void RemoveAll(const std::u32string& what);
    bool WholeTextSelected() const;

    platform::FormatSettings settings_;
    std::u32string decimal_;
    std::u32string thousand_;
    std::u32string currency_;
    std::u32string text_;
    int caret_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    bool focused_ = false;
    TtypDanych kind_ = TSTRING;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    int precision_ = 0;
};

}  // namespace kv
