#pragma once
// TSlownikBtn without windows: the dictionary button's commands, their captions, shortcuts,
// visibility and enabling, the content button's hint and click, and the key handling that edits
// call. The widget shows the content button and the pop-up menu of these commands.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "ui/controls/Control.h"

namespace kv {

// The command kinds, in the table's order.
enum class TSlowBtn { btDictionary, btClear, btShow, btSetDefault, btCustom, btF3, btF5, btCtrlP };
inline constexpr int kSlowBtnCount = 8;

// A set of kinds.
class TSlowBtns {
public:
    constexpr TSlowBtns() = default;
    constexpr TSlowBtns(std::initializer_list<TSlowBtn> kinds) {
        for (TSlowBtn k : kinds) bits_ |= Bit(k);
    }
    constexpr bool Has(TSlowBtn k) const { return (bits_ & Bit(k)) != 0; }
    constexpr bool operator==(const TSlowBtns&) const = default;

private:
    static constexpr unsigned Bit(TSlowBtn k) { return 1u << static_cast<unsigned>(k); }
    unsigned bits_ = 0;
};

// A key with its shift state, as menus show and compare it. Key 0 is no shortcut.
enum TShiftFlag : unsigned { ssShift = 1, ssCtrl = 2, ssAlt = 4 };
struct TShortCut {
    int Key = 0;
    unsigned Shift = 0;
    bool operator==(const TShortCut&) const = default;
};
inline constexpr int kVkDelete = 0x2E;
constexpr int VkF(int n) { return 0x6F + n; }  // VK_F1 = 0x70
// "F6", "Del", "Ctrl+P"...; empty for no shortcut.
std::string ShortCutToText(TShortCut shortCut);

class TSlownikBtn : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TSlownikBtn, TControl)
    explicit TSlownikBtn(platform::TComponent* owner = nullptr);

    struct TStandardCaptions {
        std::string Dictionary, Clear, Show, SetDefault, F3, F5, CtrlP;
    };
    TStandardCaptions StandardCaptions;  // from the catalogue on creation
    TSlowBtns SlowButtons{TSlowBtn::btDictionary};
    TSlowBtns DisabledButtons;
    bool ReadOnly = false;
    bool WithoutShortCut = false;
    std::string CustomItemCaption;
    TShortCut CustomItemShortCut;

    std::function<void()> OnClick;
    std::array<std::function<void()>, kSlowBtnCount> Events;  // indexed by kind
    void SetEvent(TSlowBtn kind, std::function<void()> handler) { Events[Index(kind)] = std::move(handler); }

    std::string Caption(TSlowBtn kind) const;
    TShortCut ShortCut(TSlowBtn kind) const;
    bool ItemVisible(TSlowBtn kind) const { return SlowButtons.Has(kind); }
    bool ItemEnabled(TSlowBtn kind) const;
    bool AnyButtonEnabled() const;
    bool ContentEnabled() const { return AnyButtonEnabled() && Enabled(); }
    // The dictionary caption with its shortcut when it is the only command, else empty.
    std::string ContentHint() const;
    // A click on the content button: runs the dictionary command when it is the only one and
    // returns false; otherwise returns true (the widget opens the menu).
    bool ContentClick();
    // Its own event, then OnClick.
    void Run(TSlowBtn kind);
    // Runs the first command, in the table's order, that is present and enabled and whose shortcut
    // is this key: one key press runs at most one command. Whether one ran.
    bool ProcessKeyDown(int key, unsigned shift);

private:
    static std::size_t Index(TSlowBtn kind) { return static_cast<std::size_t>(kind); }
};

}  // namespace kv
