/*
 * Gives the suite's bitmap and plain buttons a shared logged click path through RunLoggedClick.
 * The bitmap button also derives its modal result from its kind and builds a picture request from
 * its own fields.
 */
#include "ui/controls/kvButtons.h"

namespace kv {

void TkvBitBtn::Click() { RunLoggedClick(Action, OnClick); }

void TkvBitBtn::SetKind(TBitBtnKind kind) {
    Kind = kind;
    switch (kind) {
        case bkOK: ModalResult = TModalResult::mrOk; break;
        case bkCancel: ModalResult = TModalResult::mrCancel; break;
        case bkYes: ModalResult = TModalResult::mrYes; break;
        case bkNo: ModalResult = TModalResult::mrNo; break;
        case bkAbort: ModalResult = TModalResult::mrAbort; break;
        case bkRetry: ModalResult = TModalResult::mrRetry; break;
        case bkIgnore: ModalResult = TModalResult::mrIgnore; break;
        case bkClose: ModalResult = TModalResult::mrClose; break;
        case bkHelp:
        case bkCustom:
        // Help, custom and all have no matching modal result, so they get mrNone.
        case bkAll: ModalResult = TModalResult::mrNone; break;
    }
}

TButtonPictureRequest TkvBitBtn::PictureRequest() const {
    TButtonPictureRequest request;
    request.Class = TButtonClass::bcBitBtn;
    request.RepoName = RepoName;
    request.RepoSize = RepoSize;
    // HasOwnPicture is true only when PngImage holds bytes.
    request.HasOwnPicture = !PngImage.empty();
    request.Kind = Kind;
    return request;
}

void TkvButton::Click() { RunLoggedClick(Action, OnClick); }

}  // namespace kv
