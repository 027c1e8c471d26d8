#pragma once
// The host's picture hooks shared by the controls and the menu panel: a picture service by
// repository name and size, a colour service for colourised pictures, and the pictures of the
// menu panel's custom action slots. Every caller goes through TMenuPanelHooks, which gives the
// defaults while nothing is installed.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/Control.h"

namespace kv {

// The host's picture services (none installed by default).
class IRepoImageService {
public:
    virtual ~IRepoImageService() = default;
    // The picture of a repository name at a size in pixels, as PNG bytes; empty for none.
    virtual std::string GetImage(const std::string& repoName, int size) = 0;
    // The repository size in pixels to use for a control.
    virtual int GetRepoSize(const TControl& control) = 0;
};

class IRepoImageColorService {
public:
    virtual ~IRepoImageColorService() = default;
    // The colour ($BBGGRR) a colourised picture of this name is drawn with.
    virtual std::uint32_t GetImageColor(const std::string& repoName) = 0;
};

// Hooks a host program fills; every caller goes through the helpers, which give the defaults
// while nothing is installed.
struct TMenuPanelHooks {
    // Not owned; the host keeps them alive while they are installed.
    static IRepoImageService* RepoImageService;
    static IRepoImageColorService* RepoImageColorService;
    // Repository names of the pictures of the custom action slots; none by default.
    static std::vector<std::string> CustomActionImageNames;

    static constexpr int kDefaultRepoSize = 24;
    // The service's size for the control, else 24.
    static int RepoSize(const TControl& control);
    // The service's picture, else none.
    static std::string Image(const std::string& repoName, int size);
    // The service's colour, else the current theme's default image colour.
    static std::uint32_t ImageColor(const std::string& repoName);
};

// Installs the hooks for a scope and puts back what was there before on every way out.
class TMenuPanelHooksScope {
public:
    TMenuPanelHooksScope(IRepoImageService* images, IRepoImageColorService* colors,
                         std::vector<std::string> customActionImageNames);
    ~TMenuPanelHooksScope();
    TMenuPanelHooksScope(const TMenuPanelHooksScope&) = delete;
    TMenuPanelHooksScope& operator=(const TMenuPanelHooksScope&) = delete;

private:
    IRepoImageService* images_;
    IRepoImageColorService* colors_;
    std::vector<std::string> names_;
};

}  // namespace kv
