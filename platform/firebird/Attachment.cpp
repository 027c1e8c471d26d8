#include "platform/firebird/Attachment.h"

#include <ibase.h>

#include <array>
#include <utility>

#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/InfoBuffer.h"
#include "platform/firebird/ParamBlocks.h"
#include "platform/firebird/Transaction.h"

namespace platform::fb {

Attachment::Attachment() noexcept = default;

Attachment::Attachment(Firebird::IAttachment* handle, WireText coding, NetworkLink link)
    : handle_(handle), coding_(coding), link_(link), status_(detail::NewStatus()) {}

Attachment::~Attachment() {
    if (handle_ == nullptr) return;
    handle_->detach(status_->Quiet());
    // detach releases the interface when it succeeds; otherwise only our reference goes.
    if (status_->Failed()) handle_->release();
    handle_ = nullptr;
}

Attachment::Attachment(Attachment&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      coding_(other.coding_),
      link_(std::exchange(other.link_, NetworkLink())),
      status_(std::move(other.status_)) {}

Attachment& Attachment::operator=(Attachment&& other) noexcept {
    if (this != &other) {
        Attachment old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        coding_ = other.coding_;
        link_ = std::exchange(other.link_, NetworkLink());
        status_ = std::move(other.status_);
    }
    return *this;
}


Attachment Attachment::Attach(const std::string& database, std::string_view dpb) {
    detail::Status status;
    const NetworkLink::Watch watch;
    Firebird::IAttachment* handle = detail::Provider()->attachDatabase(
        &status, database.c_str(), static_cast<unsigned>(dpb.size()), reinterpret_cast<const unsigned char*>(dpb.data()));
    return Attachment(handle, WireTextOf(FindDpbString(dpb, isc_dpb_lc_ctype)), watch.Found(database));
}

Attachment Attachment::Create(const std::string& database, std::string_view dpb) {
    detail::Status status;
    const NetworkLink::Watch watch;
    Firebird::IAttachment* handle = detail::Provider()->createDatabase(
        &status, database.c_str(), static_cast<unsigned>(dpb.size()), reinterpret_cast<const unsigned char*>(dpb.data()));
    return Attachment(handle, WireTextOf(FindDpbString(dpb, isc_dpb_lc_ctype)), watch.Found(database));
}

void Attachment::RequireConnected() const {
    if (handle_ == nullptr) throw FbClientError("The database is not connected");
}

void Attachment::Detach() {
    if (handle_ == nullptr) return;
    try {
        handle_->detach(&*status_);
    } catch (const FbError& e) {
        detail::Release(handle_);
        if (!e.IsConnectionLost()) throw;
        return;
    }
    handle_ = nullptr;  // released by the successful detach
}

void Attachment::Drop() {
    RequireConnected();
    handle_->dropDatabase(&*status_);
    handle_ = nullptr;
}

void Attachment::Sever() noexcept {
    if (handle_ != nullptr) link_.Sever();
}

void Attachment::Ping() {
    RequireConnected();
    handle_->ping(&*status_);
}

bool Attachment::IsAlive() {
    if (handle_ == nullptr) return false;
    handle_->ping(status_->Quiet());
    if (!status_->Failed()) return true;
    if (ErrorFromStatus(status_->Errors()).IsConnectionLost()) return false;
    RaiseStatus(status_->Errors());
}

DatabaseInfo Attachment::Info() {
    RequireConnected();
    const std::array<unsigned char, 8> items{isc_info_version,     isc_info_firebird_version, isc_info_ods_version,
                                             isc_info_ods_minor_version, isc_info_sweep_interval, isc_info_forced_writes,
                                             isc_info_page_size,   isc_info_end};
    std::array<unsigned char, 2048> answer{};
    handle_->getInfo(&*status_, items.size(), items.data(), answer.size(), answer.data());
    DatabaseInfo info;
    auto asStrings = [](std::string_view data) {
        std::vector<std::string> lines;
        for (const std::string& line : detail::InfoStrings(data)) lines.push_back(ServerTextToUtf8(line));
        return lines;
    };
    for (const auto& item : detail::ParseInfo({reinterpret_cast<const char*>(answer.data()), answer.size()})) {
        const auto number = [&] { return static_cast<int>(detail::InfoInteger(item.data)); };
        switch (item.tag) {
            case isc_info_version: info.versionLines = asStrings(item.data); break;
            case isc_info_firebird_version: info.firebirdVersionLines = asStrings(item.data); break;
            case isc_info_ods_version: info.odsMajor = number(); break;
            case isc_info_ods_minor_version: info.odsMinor = number(); break;
            case isc_info_sweep_interval: info.sweepInterval = number(); break;
            case isc_info_forced_writes: info.forcedWrites = number() != 0; break;
            case isc_info_page_size: info.pageSize = number(); break;
            default: break;
        }
    }
    return info;
}

void Attachment::ExecuteImmediate(Transaction& transaction, std::string_view sql) {
    RequireConnected();
    const std::string text = ToWire(coding_, sql);
    handle_->execute(&*status_, transaction.Handle(), static_cast<unsigned>(text.size()), text.c_str(),
                     SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace platform::fb
