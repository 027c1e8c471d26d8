#pragma once
// The repository-building tools' reading of form files: the text form of a form file is walked
// object by object, and every picture property (Glyph.Data, Picture.Data, PngImage.Data,
// Icon.Data) becomes a REPORELOC row for the control pointing to its REPO row.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/images/ReposLookup.h"

namespace kv {

struct TDfmPicture {
    std::string FormClass;
    std::string ObjectName;
    std::string ObjectClass;
    std::string Property;
    std::string Bytes;  // the property's binary value as written in the file
};

class EDfmParse : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// Every picture property of a text form file; EDfmParse on a malformed file.
std::vector<TDfmPicture> ParseDfmPictures(std::string_view text);

// A picture property's bytes as a PNG (a bitmap is converted); none when it holds no picture.
using TToPng = std::function<std::optional<std::string>(std::string_view bytes)>;

// Scans one form file into the tables. A binary form file records "Error: -123" and
// "Błąd konwersji DFM (BIN -> TXT) dla pliku: " + file; a parse failure "Problem z analizą DFM -
// Plik: " + file with the error. Returns the number of pictures added.
int ScanDFM(TReposLookup& repos, const std::string& file, const TToPng& toPng);
// Every *.dfm file of the folders; the progress gets the file name.
int ScanDirAllDFM(TReposLookup& repos, const std::vector<std::string>& dirs, const TToPng& toPng,
                  const TRepoProgress& progress = {});

}  // namespace kv
