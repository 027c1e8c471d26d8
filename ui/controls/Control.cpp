/*
 * Maintains a control tree with geometry and edge alignment. SetParent, SetVisible, SetAlign and
 * SetBounds ask the parent to run AlignControls when an aligned child changes. AlignControls sets
 * each child's bounds through SetBounds, and a child whose size changed then aligns its own
 * children through Resized. The aligning_ flag stops re-entry, and the nested
 * DisableAlign/EnableAlign counter holds batches; TAlignSuspension drives that counter over a
 * whole subtree.
 */
#include "ui/controls/Control.h"

#include <algorithm>

#include "platform/dataset/DbErrors.h"

namespace kv {

TControl::TControl(platform::TComponent* owner) : platform::TComponent(owner) {}

TControl::~TControl() {
    // Children are only detached, not freed, so they do not later reach back to this destroyed
    // parent.
    for (TControl* child : children_) child->parent_ = nullptr;
    children_.clear();
    // No re-alignment here: a window frees its controls one by one, and the parent aligns
    // again at its next change.
    for (TControl* ancestor = parent_; ancestor; ancestor = ancestor->parent_) ancestor->DescendantDestroyed(this);
    if (parent_) std::erase(parent_->children_, this);
}

void TControl::SetParent(TControl* parent) {
    // Setting itself or the current parent as parent does nothing.
    if (parent == parent_ || parent == this) return;
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->AddChild(this);
}

void TControl::AddChild(TControl* child) {
    children_.push_back(child);
    // Only aligned children change the layout, so adding an alNone child leaves its siblings where
    // they are.
    if (child->align_ != TAlign::alNone) AlignControls();
}

void TControl::RemoveChild(TControl* child) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    if (child->align_ != TAlign::alNone) AlignControls();
}

TControl* TControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) throw platform::EListError::OutOfBounds(index);
    return children_[static_cast<std::size_t>(index)];
}

void TControl::SetVisible(bool visible) {
    // Only showing can be refused by CanShow; hiding always goes ahead.
    if (visible == visible_ || (visible && !CanShow())) return;
    visible_ = visible;
    if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
    VisibleChanged();
    if (OnVisibleChanged) OnVisibleChanged(*this);
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->AlignControls();
}

static int Clamp(int value, int minimum, int maximum) {
    // Maximum is applied first and then minimum, so the minimum wins when they conflict: Clamp(50,
    // 100, 80) gives 100 and Clamp(500, 100, 300) gives 300; zero bounds are skipped.
    if (maximum > 0 && value > maximum) value = maximum;
    if (minimum > 0 && value < minimum) value = minimum;
    return value;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = Clamp(width, Constraints.MinWidth, Constraints.MaxWidth);
    height = Clamp(height, Constraints.MinHeight, Constraints.MaxHeight);
    const bool moved = left != left_ || top != top_;
    const int oldWidth = width_;
    const int oldHeight = height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const bool resized = width != oldWidth || height != oldHeight;
    // A move alone does not re-align the children, because their bounds are relative to this
    // control.
    if (resized) Resized(oldWidth, oldHeight);
    // Aligned siblings must make room again; when this call comes from the parent's own pass, the
    // parent's aligning_ flag stops it.
    if ((moved || resized) && parent_ && align_ != TAlign::alNone && visible_) parent_->AlignControls();
}

void TControl::Resized(int, int) {
    AlignControls();
    if (OnResize) OnResize(*this);
}

TPoint TControl::ClientOrigin() const {
    // Children's positions count from the control's top-left corner, border included.
    if (!parent_) return screenOrigin_;
    // For a parent origin of (100, 50), left 10 and top 20, the children count from (110, 70).
    const TPoint p = parent_->ClientOrigin();
    return {p.X + left_, p.Y + top_};
}

TRect TControl::ScreenBounds() const {
    TPoint p = parent_ ? parent_->ClientOrigin() : screenOrigin_;
    if (parent_) {
        p.X += left_;
        p.Y += top_;
    }
    return {p.X, p.Y, p.X + width_, p.Y + height_};
}

void TControl::EnableAlign() {
    // Calls made at zero do nothing; only the call that brings the count down to zero aligns.
    if (alignLock_ > 0 && --alignLock_ == 0) AlignControls();
}

void TControl::AlignControls() {
    if (alignLock_ > 0 || aligning_) return;
    aligning_ = true;
    // Clears aligning_ on every way out, including an exception from a child's SetBounds or
    // handler.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{aligning_};

    // The free area shrinks as each edge-aligned child takes its strip; alClient children all
    // receive what is left and overlap one another.
    TRect rest{BorderWidth, BorderWidth, width_ - BorderWidth, height_ - BorderWidth};
    const TAlign sequence[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                               TAlign::alClient};
    for (TAlign align : sequence) {
        std::vector<TControl*> line;
        for (TControl* c : children_)
            if (c->visible_ && c->align_ == align) line.push_back(c);
        std::stable_sort(line.begin(), line.end(),
                         [](const TControl* a, const TControl* b) { return a->AlignOrder < b->AlignOrder; });
        for (TControl* c : line) {
            const TMargins m = c->AlignWithMargins ? c->Margins : TMargins{0, 0, 0, 0};
            const int innerHeight = rest.Height() - m.Top - m.Bottom;
            const int innerWidth = rest.Width() - m.Left - m.Right;
            switch (align) {
                case TAlign::alTop:
                    c->SetBounds(rest.Left + m.Left, rest.Top + m.Top, innerWidth, c->height_);
                    // Uses height_ after SetBounds, so a height clamped by constraints is what
                    // gets reserved. For an area 200 wide, margins of 3 each and height 20, the
                    // bounds are (3, 3, 194, 20) and rest.Top moves to 26.
                    rest.Top += c->height_ + m.Top + m.Bottom;
                    break;
                case TAlign::alBottom:
                    c->SetBounds(rest.Left + m.Left, rest.Bottom - m.Bottom - c->height_, innerWidth, c->height_);
                    rest.Bottom -= c->height_ + m.Top + m.Bottom;
                    break;
                case TAlign::alLeft:
                    c->SetBounds(rest.Left + m.Left, rest.Top + m.Top, c->width_, innerHeight);
                    rest.Left += c->width_ + m.Left + m.Right;
                    break;
                case TAlign::alRight:
                    c->SetBounds(rest.Right - m.Right - c->width_, rest.Top + m.Top, c->width_, innerHeight);
                    rest.Right -= c->width_ + m.Left + m.Right;
                    break;
                case TAlign::alClient:
                    c->SetBounds(rest.Left + m.Left, rest.Top + m.Top, innerWidth, innerHeight);
                    break;
                case TAlign::alNone:
                    break;
            }
        }
    }
}

std::optional<int> TControl::IntProperty(std::string_view name) const {
    const auto it = intProperties_.find(name);
    if (it == intProperties_.end()) return std::nullopt;
    return it->second;
}

void TControl::SetIntProperty(std::string_view name, int value) {
    // Looks the name up first, so a key string is built only when the name is new; the std::less<>
    // comparator allows the string_view lookup.
    const auto it = intProperties_.find(name);
    if (it != intProperties_.end())
        it->second = value;
    else
        intProperties_.emplace(std::string(name), value);
}

TAlignSuspension::TAlignSuspension(TControl& control) {
    held_.push_back(&control);
    // Uses an indexed loop because held_ grows while it is walked, giving a breadth-first walk;
    // only controls that have children are held.
    for (std::size_t i = 0; i < held_.size(); ++i)
        for (TControl* child : held_[i]->Children())
            if (child->ControlCount() > 0) held_.push_back(child);
    for (TControl* c : held_) c->DisableAlign();
}

TAlignSuspension::~TAlignSuspension() {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) (*it)->EnableAlign();
}

// Walks upward starting from the control itself and matches by class name through InheritsFrom.
TCustomForm* GetParentForm(const TControl& control) {
    for (const TControl* c = &control; c; c = c->Parent())
        if (c->InheritsFrom("TCustomForm")) return const_cast<TCustomForm*>(static_cast<const TCustomForm*>(c));
    return nullptr;
}

}  // namespace kv
