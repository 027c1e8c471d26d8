// The host's picture hooks with their defaults while nothing is installed.
#include "ui/controls/RepoImageHooks.h"

#include "ui/look/Themes.h"

namespace kv {

// A null pointer means nothing is installed. The helpers below test it on every call, so
// installing or removing a service takes effect at the next lookup.
IRepoImageService* TMenuPanelHooks::RepoImageService = nullptr;
IRepoImageColorService* TMenuPanelHooks::RepoImageColorService = nullptr;
std::vector<std::string> TMenuPanelHooks::CustomActionImageNames;

int TMenuPanelHooks::RepoSize(const TControl& control) {
    return RepoImageService ? RepoImageService->GetRepoSize(control) : kDefaultRepoSize;
}

std::string TMenuPanelHooks::Image(const std::string& repoName, int size) {
    return RepoImageService ? RepoImageService->GetImage(repoName, size) : std::string();
}

std::uint32_t TMenuPanelHooks::ImageColor(const std::string& repoName) {
    return RepoImageColorService ? RepoImageColorService->GetImageColor(repoName) : static_cast<std::uint32_t>(CurrentTheme().GetDefaultImageColor());
}

// Saves the current hooks in the members before installing the new ones. The previous name list is
// moved out rather than copied, and the destructor puts it back intact.
TMenuPanelHooksScope::TMenuPanelHooksScope(IRepoImageService* images, IRepoImageColorService* colors,
                                           std::vector<std::string> customActionImageNames)
    : images_(TMenuPanelHooks::RepoImageService),
      colors_(TMenuPanelHooks::RepoImageColorService),
      names_(std::move(TMenuPanelHooks::CustomActionImageNames)) {
    TMenuPanelHooks::RepoImageService = images;
    TMenuPanelHooks::RepoImageColorService = colors;
    TMenuPanelHooks::CustomActionImageNames = std::move(customActionImageNames);
}

// Restores exactly what the constructor saved, so nested scopes unwind in reverse order back to
// the state before the outermost one.
TMenuPanelHooksScope::~TMenuPanelHooksScope() {
    TMenuPanelHooks::RepoImageService = images_;
    TMenuPanelHooks::RepoImageColorService = colors_;
    TMenuPanelHooks::CustomActionImageNames = std::move(names_);
}

}  // namespace kv
