/*
 * Chooses a repository picture size from the control's size and loads a named picture through the
 * caller's lookup.
 */
#include "ui/controls/kvImage.h"

namespace kv {

TRepoImageSize FittingImageSize(int width, int height) {
    // 48 is tried first, so 40×60 gets 32 and 30×100 gets 24.
    for (const auto& [pixels, size] : {std::pair{48, TRepoImageSize::is48pix}, std::pair{32, TRepoImageSize::is32pix}})
        if (width >= pixels && height >= pixels) return size;
    return TRepoImageSize::is24pix;
}

TRepoImageSize TkvImage::EffectiveSize() const {
    return RepoSize == TRepoImageSize::isAuto ? FittingImageSize(Width(), Height()) : RepoSize;
}

void TkvImage::SetRepoName(const std::string& name, const TLookup& lookup) {
    // The same name again does not reload.
    if (name == repoName_) return;
    repoName_ = name;
    LoadPicture(lookup);
}

void TkvImage::LoadPicture(const TLookup& lookup) {
    if (!LoadFromRepo || repoName_.empty() || !lookup) return;
    // A miss keeps PngImage and stops later loads until LoadFromRepo is set again.
    if (std::optional<std::string> picture = lookup(repoName_, EffectiveSize()))
        PngImage = std::move(*picture);
    else
        LoadFromRepo = false;
}

}  // namespace kv
