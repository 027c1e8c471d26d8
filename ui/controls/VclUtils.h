#pragma once
// TVclUtils on the control tree: visibility and enabling along the parent chain, the parents in
// order, sizes of several controls, the splitter beside an aligned control, moving children,
// the nested busy cursor and the component searches. The rows that need real windows (monitors,
// fonts, focus, pop-ups) live in qt/VclUtilsQt.h.

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/Control.h"

namespace kv {

class TkvSplitter;

enum class TSearchMode { smComponents, smControls, smAll };
enum class TSearchDepth { sdDirect, sdRecursive };

class TVclUtils {
public:
    // The control and every parent up to its form visible (the form itself not asked when told).
    static bool IsVisible(const TControl& control, bool ignoreForm = false);
    // Enabled along the whole parent chain.
    static bool IsEnabled(const TControl& control);
    // Whether `parent` lies on the control's parent chain.
    static bool IsInParentTree(const TControl& control, const TControl& parent);
    // The control's parents from the nearest to the form.
    static std::vector<TControl*> ParentOrder(const TControl& control);
    // The control's area on the screen (empty without a parent); without the parents' offsets,
    // relative to its parent.
    static TRect ScreenBounds(const TControl& control, bool includeParentOffsets = true);
    // Sums of the widths or heights of the controls among the components.
    static int Width(const std::vector<platform::TComponent*>& components);
    static int Height(const std::vector<platform::TComponent*>& components);
    // The suite splitter lying directly beyond an aligned control's free edge, probed one pixel
    // outside that edge; none for a control aligned none or client.
    static TkvSplitter* GetControlSplitter(const TControl& control);
    // Re-parents every child control of `from` onto `to`.
    static void MoveControls(TControl& from, TControl& to);
    // Nested busy cursor: raised by true, lowered (never below 0) by false; the wait cursor
    // while positive, the default one at 0.
    static void ShowHourglass(bool show);
    static int HourglassCount();
    // A component's description for logs: empty in this system.
    static std::string GetComponentInfo(const platform::TComponent* component, bool detailed = false);

    // --- searches among owned components, child controls or both, unique, in search order
    using TTest = std::function<bool(const platform::TComponent&)>;
    static std::vector<platform::TComponent*> FindComponents(const platform::TComponent& root, const TTest& test,
                                                             TSearchMode mode, TSearchDepth depth,
                                                             bool firstOnly = false);
    // By ancestor class name (case-insensitive, the class itself included).
    static platform::TComponent* FindComponentByClassName(const platform::TComponent& root,
                                                          std::string_view className, TSearchMode mode,
                                                          TSearchDepth depth);
    static std::vector<platform::TComponent*> FindComponentsByClassName(const platform::TComponent& root,
                                                                        std::string_view className,
                                                                        TSearchMode mode, TSearchDepth depth);
    static platform::TComponent* FindComponentByName(const platform::TComponent& root, std::string_view name,
                                                     TSearchMode mode, TSearchDepth depth);
    static std::vector<platform::TComponent*> FindComponentsByAlign(const platform::TComponent& root, TAlign align,
                                                                    TSearchMode mode, TSearchDepth depth);
};

}  // namespace kv
