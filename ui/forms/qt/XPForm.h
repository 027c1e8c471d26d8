#pragma once
// TXPForm: the base window every suite window derives from. It adds the class-wide switches
// that suppress the showing of a window class and answer for it, a before-show event once per
// showing, the after-show hook, focus repair after activation, the correction of designed
// widths, re-laying-out when the window moves to a screen of another size or scale, the
// form-wide hot keys, the window's snapshot, the private messages 1690 (close with OK) and the
// count of open modal suite windows.

#include <functional>
#include <memory>
#include <string>

#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include "ui/forms/FormGeometry.h"
#include "ui/forms/FormSettings.h"
#include "ui/forms/HotKeys.h"
#include "ui/forms/qt/GraphicalPreview.h"

class QScreen;

namespace kv {

class TXPForm;

// Handlers of a window class, found by class name with the fallback to "TXPForm".
using TFormHandler = std::function<void(TXPForm& form)>;

enum class TFormStyle { fsNormal, fsStayOnTop };

class TXPForm : public QDialog {
    Q_OBJECT
public:
    // Border icons of a dialog border: the system menu (with its close box) or none at all.
    enum class TBorderIcons { SystemMenu, None };

    explicit TXPForm(QWidget* parent = nullptr);
    ~TXPForm() override;

    // The class name the settings are kept under: the suite's name of the window class when the
    // most derived class declares one (Q_CLASSINFO("kvClassName", ...)), else that class's own
    // name without namespace.
    std::string ClassName() const;

    // Fixed dialog border: the client area cannot be resized.
    void SetClientSize(int width, int height);
    void SetBorderIcons(TBorderIcons icons);
    TBorderIcons BorderIcons() const { return icons_; }

    // --- class-wide settings (writing stores under this window's class)
    bool IgnoreShow() const;
    void SetIgnoreShow(bool ignore);
    int IgnoreShowModalResult() const;
    void SetIgnoreShowModalResult(int result);
    static void SetOnIgnoreShow(const std::string& className, TFormHandler handler);
    static void SetOnBeforeShow(const std::string& className, TFormHandler handler);
    static void ClearClassHandlers();

    // --- showing
    // Before-show, then suppressed (the class's OnIgnoreShow runs, the stored result is returned)
    // or a counted modal loop.
    virtual int ShowModal();
    int exec() override { return ShowModal(); }
    void setVisible(bool visible) override;
    void WywolajOnBeforeShow();
    static int OpenModalCount();

    // --- hooks filled from outside (none by default); each gets the window
    static void SetFormCreatedHook(TFormHandler hook);
    static void SetAfterShowHook(TFormHandler hook);
    static void SetInterfaceRescaler(TFormHandler hook);
    // Hides the suite's balloon hint; called when a window is destroyed (the hint's owner installs it).
    static void SetBalloonHintHider(std::function<void()> hide);

    // The private "close with OK" message; Message1690 sets the modal result to OK.
    static QEvent::Type Message1690Type();
    void Post1690();

    // RescaleInterface: every main menu panel on the window (a widget of suite class
    // "TkvMenuPanel": its class name, or its "kvClass" class information) gets RefreshAll.

    // --- geometry
    // After the window is built: corrects the designed widths by the frame Qt reports (0 when
    // unknown). Right-anchored controls are marked with SetAnchors.
    void Loaded();
    static void SetAnchors(QWidget& control, unsigned anchors);
    bool ConstraintsCorrected() const { return constraintsCorrected_; }
    virtual void RescaleInterface();
    virtual void RefreshTheme() {}
    void RepaintCaptionPanel() {}

    // --- form style as window flags (stay-on-top kept or dropped)
    void SetFormStyle(TFormStyle style);
    TFormStyle FormStyle() const { return formStyle_; }

    // --- hot keys: the process-wide list, entries owned by `owner` go with it
    static TFromEventKeyDownLista& GetFromEventKeyDownLista();
    static void AddHotKey(QObject& owner, int qtKey, Qt::KeyboardModifiers modifiers, std::function<void()> run);
    // A key's modifiers as the hot keys' shift bits (TShiftKind).
    static unsigned ShiftOf(Qt::KeyboardModifiers modifiers);

    // --- snapshot
    void UpdateGraphicalPreview();
    TGraphicalPreview* GraphicalPreview() const { return preview_.get(); }

    // --- state kept for the host
    bool ExecutePluginOnce() const { return executePluginOnce_; }
    void SetExecutePluginOnce(bool value);
    bool FromShowMdiWindow = false;
    std::string GetAdditionalDockCaption() const { return additionalDockCaption_; }
    void SetAdditionalDockCaption(const std::string& caption);
    QDateTime CreateShowTime;
    bool LockClose = false;
    bool DoNotDock = false;
    bool CloseOnActivate = false;
    virtual QVariant GetDotNetObject() const { return dotNetObject_; }
    virtual bool SetDotNetObject(const QVariant& value);
    int PluginExecutionCount() const { return pluginExecutions_; }
    int PluginCloseCount() const { return pluginCloses_; }
    int GetXPLastCloseAction() const { return lastCloseAction_; }
    bool IsClosing() const { return closing_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void done(int result) override;
    // Runs just before the platform shows the window.
    virtual void BeforePlatformShow() {}
    virtual void Message1690();
    // Whether the class-wide suppression (and the rule of the terminating application) governs
    // this window's showing.
    virtual bool ClassSuppressionApplies() const { return true; }
    virtual void AfterShow();
    static bool Terminating();

private:
    TShowDecision Decision() const;
    void FocusRepair();
    void ScreenMaybeChanged();

    TBorderIcons icons_ = TBorderIcons::SystemMenu;
    bool centred_ = false;
    bool constraintsCorrected_ = false;
    QTimer* focusTimer_ = nullptr;  // made on the first activation
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    QPointer<QScreen> lastScreen_;
    bool executePluginOnce_ = false;
    bool beforeShowDone_ = false;
    std::string additionalDockCaption_;
    std::unique_ptr<TGraphicalPreview> preview_;
    QTimer afterShowTimer_;
    QVariant dotNetObject_;
    int pluginExecutions_ = 0;
    int pluginCloses_ = 0;
    int lastCloseAction_ = 0;
    bool closing_ = false;
};

}  // namespace kv
