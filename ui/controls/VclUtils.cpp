/*
 * Walks the control tree. Queries follow the Parent chain upward, searches descend through owned
 * components, child controls or both, and GetControlSplitter probes the siblings beside an aligned
 * control. The busy cursor is one process-wide nesting counter shared by ShowHourglass and
 * HourglassCount.
 */
#include "ui/controls/VclUtils.h"

#include <algorithm>

#include "platform/core/Cursor.h"
#include "platform/core/TextCase.h"
#include "ui/controls/kvSplitter.h"

namespace kv {
namespace {

int& Hourglass() {
    static int count = 0;  // the nesting of the one screen cursor
    return count;
}

// A half-open test: the Right and Bottom edges lie outside the rectangle, which is why the probe
// to the right of a left-aligned control uses b.Right itself.
bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Searches depth-first. At each level the candidates are the owned components first, then the
// child controls, and each match is appended before its subtree is searched. The find keeps a
// component reached both as owned and as child only once. With firstOnly, every level returns as
// soon as anything has been found.
void Collect(const platform::TComponent& root, const TVclUtils::TTest& test, TSearchMode mode, TSearchDepth depth,
             bool firstOnly, std::vector<platform::TComponent*>& found) {
    std::vector<platform::TComponent*> next;
    if (mode != TSearchMode::smControls)
        for (int i = 0; i < root.ComponentCount(); ++i) next.push_back(root.Components(i));
    if (mode != TSearchMode::smComponents)
        if (const auto* control = dynamic_cast<const TControl*>(&root))
            for (TControl* child : control->Children()) next.push_back(child);
    for (platform::TComponent* c : next) {
        if (firstOnly && !found.empty()) return;
        if (test(*c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        if (depth == TSearchDepth::sdRecursive) Collect(*c, test, mode, depth, firstOnly, found);
    }
}

platform::TComponent* First(const std::vector<platform::TComponent*>& found) {
    return found.empty() ? nullptr : found.front();
}

}  // namespace

bool TVclUtils::IsVisible(const TControl& control, bool ignoreForm) {
    for (const TControl* c = &control; c; c = c->Parent()) {
        // With ignoreForm, the walk stops at the first form and does not ask whether that form is
        // visible. Without it, the walk goes on past forms to the topmost parent.
        if (ignoreForm && c->Is<TCustomForm>()) return true;
        if (!c->Visible()) return false;
    }
    return true;
}

bool TVclUtils::IsEnabled(const TControl& control) {
    for (const TControl* c = &control; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

bool TVclUtils::IsInParentTree(const TControl& control, const TControl& parent) {
    // Starts at the parent, so a control is not counted as being in its own parent tree.
    for (const TControl* c = control.Parent(); c; c = c->Parent())
        if (c == &parent) return true;
    return false;
}

std::vector<TControl*> TVclUtils::ParentOrder(const TControl& control) {
    std::vector<TControl*> parents;
    for (TControl* c = control.Parent(); c; c = c->Parent()) {
        parents.push_back(c);
        // The form is included as the last entry. A control with no form above it lists every
        // parent up to the root.
        if (c->Is<TCustomForm>()) break;
    }
    return parents;
}

TRect TVclUtils::ScreenBounds(const TControl& control, bool includeParentOffsets) {
    if (control.Parent() == nullptr) return {};
    return includeParentOffsets ? control.ScreenBounds() : control.BoundsRect();
}

int TVclUtils::Width(const std::vector<platform::TComponent*>& components) {
    int sum = 0;
    for (const platform::TComponent* c : components)
        if (const auto* control = dynamic_cast<const TControl*>(c)) sum += control->Width();
    return sum;
}

int TVclUtils::Height(const std::vector<platform::TComponent*>& components) {
    int sum = 0;
    for (const platform::TComponent* c : components)
        if (const auto* control = dynamic_cast<const TControl*>(c)) sum += control->Height();
    return sum;
}

TkvSplitter* TVclUtils::GetControlSplitter(const TControl& control) {
    const TControl* parent = control.Parent();
    if (parent == nullptr) return nullptr;
    const TRect b = control.BoundsRect();
    int x = 0;
    int y = 0;
    switch (control.Align()) {
        // Example: a left-aligned control at Left 0, Top 0, Right 150, Bottom 400 is probed at
        // (150, 200), the first column to its right, halfway down.
        case TAlign::alLeft: x = b.Right; y = b.Top + b.Height() / 2; break;
        case TAlign::alRight: x = b.Left - 1; y = b.Top + b.Height() / 2; break;
        case TAlign::alTop: x = b.Left + b.Width() / 2; y = b.Bottom; break;
        case TAlign::alBottom: x = b.Left + b.Width() / 2; y = b.Top - 1; break;
        default: return nullptr;
    }
    // Only a visible splitter among the same parent's other children counts, and the first one
    // that contains the probe point is returned.
    for (TControl* sibling : parent->Children())
        if (sibling != &control && sibling->Visible() && sibling->Is<TkvSplitter>() &&
            Contains(sibling->BoundsRect(), x, y))
            return static_cast<TkvSplitter*>(sibling);
    return nullptr;
}

void TVclUtils::MoveControls(TControl& from, TControl& to) {
    const std::vector<TControl*> children = from.Children();  // a copy: the list changes
    for (TControl* child : children) child->SetParent(&to);
}

void TVclUtils::ShowHourglass(bool show) {
    int& count = Hourglass();
    // Example: true, true, false leaves the count at 1 with the wait cursor still on. A false at 0
    // keeps the count at 0 and shows the default cursor.
    count = show ? count + 1 : std::max(0, count - 1);
    platform::SetScreenCursor(count > 0 ? platform::CursorShape::Wait : platform::CursorShape::Default);
}

int TVclUtils::HourglassCount() { return Hourglass(); }

std::string TVclUtils::GetComponentInfo(const platform::TComponent*, bool) { return {}; }

std::vector<platform::TComponent*> TVclUtils::FindComponents(const platform::TComponent& root, const TTest& test,
                                                             TSearchMode mode, TSearchDepth depth, bool firstOnly) {
    std::vector<platform::TComponent*> found;
    Collect(root, test, mode, depth, firstOnly, found);
    return found;
}

platform::TComponent* TVclUtils::FindComponentByClassName(const platform::TComponent& root,
                                                          std::string_view className, TSearchMode mode,
                                                          TSearchDepth depth) {
    // firstOnly is passed, so the search stops at the first match in search order.
    return First(FindComponents(
        root, [&](const platform::TComponent& c) { return c.InheritsFrom(className); }, mode, depth, true));
}

std::vector<platform::TComponent*> TVclUtils::FindComponentsByClassName(const platform::TComponent& root,
                                                                        std::string_view className,
                                                                        TSearchMode mode, TSearchDepth depth) {
    return FindComponents(
        root, [&](const platform::TComponent& c) { return c.InheritsFrom(className); }, mode, depth);
}

platform::TComponent* TVclUtils::FindComponentByName(const platform::TComponent& root, std::string_view name,
                                                     TSearchMode mode, TSearchDepth depth) {
    // Both sides are upper-cased with AnsiUpperCase, so the name comparison ignores case.
    const std::string wanted = platform::AnsiUpperCase(name);
    return First(FindComponents(
        root, [&](const platform::TComponent& c) { return platform::AnsiUpperCase(c.Name()) == wanted; }, mode,
        depth, true));
}

std::vector<platform::TComponent*> TVclUtils::FindComponentsByAlign(const platform::TComponent& root, TAlign align,
                                                                    TSearchMode mode, TSearchDepth depth) {
    return FindComponents(
        root,
        [&](const platform::TComponent& c) {
            const auto* control = dynamic_cast<const TControl*>(&c);
            // Components that are not controls never match, whatever the align.
            return control != nullptr && control->Align() == align;
        },
        mode, depth);
}

}  // namespace kv
