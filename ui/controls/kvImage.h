#pragma once
// The suite's image on the control tree: the repository picture by name and size, with the
// automatic size fitted to the control; a picture the repository does not have switches the
// repository off and leaves the stored one.

#include <functional>
#include <optional>
#include <string>

#include "ui/controls/Control.h"
#include "ui/images/RepoTypes.h"

namespace kv {

// The largest of 48 and 32 that fits both width and height, else 24.
[[nodiscard]] TRepoImageSize FittingImageSize(int width, int height);

class TkvImage : public TControl {
public:
    PLATFORM_COMPONENT_CLASS(TkvImage, TControl)
    using TControl::TControl;

    // The repository's answer: the picture's PNG bytes, none when it has no such picture.
    using TLookup = std::function<std::optional<std::string>(const std::string& name, TRepoImageSize size)>;

    std::string RepoName() const { return repoName_; }
    // Takes the picture anew when the repository is on.
    void SetRepoName(const std::string& name, const TLookup& lookup);
    TRepoImageSize RepoSize = TRepoImageSize::isAuto;
    bool LoadFromRepo = true;
    bool Win10Look = false;
    // The picture shown (PNG bytes).
    std::string PngImage;

    // After loading or a new name: with the repository on and a name set, the picture in
    // RepoSize (isAuto: fitted to the control).
    void LoadPicture(const TLookup& lookup);
    [[nodiscard]] TRepoImageSize EffectiveSize() const;

private:
    std::string repoName_;
};

}  // namespace kv
