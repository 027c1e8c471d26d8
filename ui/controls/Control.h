#pragma once
// The control tree without windows: components with a parent and children, visibility,
// enabling, bounds and screen origin, alignment with margins, size constraints and named
// integer properties (such as "MenuOrder"). The menu panel computes its order, layout and
// fitting on this tree; a Qt binding copies the resulting geometry onto widgets.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dataset/Component.h"
#include "ui/look/Themes.h"  // TAlign

namespace kv {

struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

struct TMargins {
    int Left = 3;
    int Top = 3;
    int Right = 3;
    int Bottom = 3;
};

// 0 means no limit.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
};

class TControl : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TControl, platform::TComponent)

    explicit TControl(platform::TComponent* owner = nullptr);
    // Leaves its parent (which is not re-aligned); its children lose their parent (their owner
    // frees them).
    ~TControl() override;

    // --- parent and children
    TControl* Parent() const { return parent_; }
    void SetParent(TControl* parent);
    int ControlCount() const { return static_cast<int>(children_.size()); }
    TControl* Controls(int index) const;  // EListError when out of range
    const std::vector<TControl*>& Children() const { return children_; }

    // --- state
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Loading: set while a window is being built; the menu panel does nothing then.
    bool Loading = false;
    std::string Caption;
    std::string Hint;

    // --- geometry (relative to the parent's client area)
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    // Clamped by the constraints; a changed size runs Resized and re-aligns the children.
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    int BorderWidth = 0;
    TSizeConstraints Constraints;

    // Screen position of the control's top-left corner, where its children's positions count
    // from: the top-level control's origin plus every parent's offset.
    TPoint ClientOrigin() const;
    void SetScreenOrigin(TPoint origin) { screenOrigin_ = origin; }
    TRect ScreenBounds() const;

    // --- alignment
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    bool AlignWithMargins = false;
    TMargins Margins;
    // Place among the children aligned to the same edge: smaller comes first from that edge
    // (from the left edge for alLeft, from the right edge for alRight). Ties keep child order.
    std::int64_t AlignOrder = 0;
    // Our alignment step: stacks the aligned children along their edges inside the client
    // area; children aligned none keep their bounds.
    void AlignControls();
    void DisableAlign() { ++alignLock_; }
    void EnableAlign();

    // --- named integer properties (run-time lookup; a control without one yields nothing)
    std::optional<int> IntProperty(std::string_view name) const;
    void SetIntProperty(std::string_view name, int value);
    bool HasIntProperty(std::string_view name) const { return IntProperty(name).has_value(); }

    // --- drawing suspension, nested
    void LockDraw() { ++drawLock_; }
    void UnlockDraw() {
        if (drawLock_ > 0) --drawLock_;
    }
    bool DrawLocked() const { return drawLock_ > 0; }

    // Called after the visibility changed (not when it was set to the same value).
    std::function<void(TControl&)> OnVisibleChanged;
    std::function<void(TControl&)> OnResize;

    // Whether the control's class is T or descends from it (by class link, without names).
    template <class T>
    bool Is() const {
        for (const platform::TypeInfo* t = &ClassType(); t; t = t->parent)
            if (t == &T::StaticType()) return true;
        return false;
    }

protected:
    // Whether the control may be shown now; a refused SetVisible(true) changes nothing.
    virtual bool CanShow() const { return true; }
    virtual void VisibleChanged() {}
    // Told to every ancestor while a control below it is destroyed (only its address is usable).
    virtual void DescendantDestroyed(TControl*) {}
    virtual void Resized(int oldWidth, int oldHeight);

private:
    void AddChild(TControl* child);
    void RemoveChild(TControl* child);

    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    bool visible_ = true;
    bool enabled_ = true;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = TAlign::alNone;
    TPoint screenOrigin_;
    int alignLock_ = 0;
    int drawLock_ = 0;
    bool aligning_ = false;
    std::map<std::string, int, std::less<>> intProperties_;
};

// Controls that are whole windows: the menu panel needs its form, whether it is visible, active
// and in the middle of being shown.
class TCustomForm : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TCustomForm, TControl)
    using TControl::TControl;
    bool Active = false;
    bool Showing = false;
};

// The form a control lies on (itself when it is one), or none.
TCustomForm* GetParentForm(const TControl& control);

// Holds the drawing of a control suspended for a scope, resumed on every way out.
class TDrawLock {
public:
    explicit TDrawLock(TControl& control) : control_(control) { control_.LockDraw(); }
    ~TDrawLock() { control_.UnlockDraw(); }
    TDrawLock(const TDrawLock&) = delete;
    TDrawLock& operator=(const TDrawLock&) = delete;

private:
    TControl& control_;
};

// Holds the alignment of a control and of every container below it for a scope (many children
// shown or hidden at once); each aligns once at the end, inner ones first.
class TAlignSuspension {
public:
    explicit TAlignSuspension(TControl& control);
    ~TAlignSuspension();
    TAlignSuspension(const TAlignSuspension&) = delete;
    TAlignSuspension& operator=(const TAlignSuspension&) = delete;

private:
    std::vector<TControl*> held_;
};

}  // namespace kv
