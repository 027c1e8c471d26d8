#pragma once
// TkvStyle: the process-wide style object with the Windows 10 look switch, the default font of
// the user interface and the guard against running out of handles. There is one at a time,
// reached only through Instance(); installing another frees the previous one, and everyone who
// subscribed is told, as when the Win10 look changes.

#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

class TkvStyle;

// Held by whoever must hear of a new style or a change of the Win10 look; the call stops when
// it goes.
class [[nodiscard]] TStyleSubscription {
public:
    TStyleSubscription() = default;
    explicit TStyleSubscription(int id) : id_(id) {}
    ~TStyleSubscription();
    TStyleSubscription(TStyleSubscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    TStyleSubscription& operator=(TStyleSubscription&& other) noexcept;
    TStyleSubscription(const TStyleSubscription&) = delete;
    TStyleSubscription& operator=(const TStyleSubscription&) = delete;

private:
    int id_ = 0;
};

class TkvStyle {
public:
    TkvStyle() = default;
    virtual ~TkvStyle() = default;
    TkvStyle(const TkvStyle&) = delete;
    TkvStyle& operator=(const TkvStyle&) = delete;

    // The style in force; a plain TkvStyle is made on the first call when none was installed.
    static TkvStyle& Instance();
    // Frees the previous style and tells the subscribers. Empty puts a plain one in its place.
    static void Install(std::unique_ptr<TkvStyle> style);
    static TStyleSubscription Subscribe(std::function<void()> changed);

    // False while the global switch forbids it, else DefaultWin10Look().
    bool Win10Look() const;
    static void SetWin10LookForbidden(bool forbidden);
    static bool Win10LookForbidden();

    // "Segoe UI" when installed, else "Tahoma" when installed, else "MS Sans Serif".
    static std::string DefaultFontName();
    // How installed fonts are found (the Qt binding asks the font database); none: no font.
    static void SetInstalledFontQuery(std::function<bool(std::string_view face)> query);

    // The handle guard: the quota is the registry value GDIProcessHandleQuota under
    // Software\Microsoft\Windows NT\CurrentVersion\Windows (10000 when missing), 80 % of it is
    // acceptable, and the process's handles are its open file descriptors.
    static int HandleQuota();
    static int AcceptableHandles();
    virtual int HandlesInUse() const;
    // Above the acceptable number: ClearBuffers, and when still above, ShowExceededInfo.
    void CheckGDIObjectsExceeded();

    // The log line of a newly active control (level 200).
    static void LogActiveControl(const std::string& description);

protected:
    virtual bool DefaultWin10Look() const { return false; }
    virtual void ClearBuffers() {}
    virtual void ShowExceededInfo() {}

private:
    friend class TStyleSubscription;
    static void Notify();
    static void Unsubscribe(int id);
};

}  // namespace kv
