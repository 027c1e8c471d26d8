#pragma once
// Shared by the report's tests: a scratch report folder, the error boxes a report shows, a view
// that records what the report asks of its window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "ui/report/Raport.h"

namespace kv::test {

// A fresh folder under the temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_raport_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Records the boxes shown through the message service while it lives.
class RecordedMessages : public IMessages {
public:
    std::vector<std::string> Errors;
    std::vector<std::string> Infos;
    void Inf_OLite(const std::string& text) override { Infos.push_back(text); }
    void BladOk_OLite(const std::string& text) override { Errors.push_back(text); }
    bool PYTTN_Lite(const std::string&) override { return true; }
};

class MessagesScope {
public:
    MessagesScope() : saved_(GlobalMessages()), messages_(std::make_shared<RecordedMessages>()) {
        SetGlobalMessages(messages_);
    }
    ~MessagesScope() { SetGlobalMessages(saved_); }
    MessagesScope(const MessagesScope&) = delete;
    MessagesScope& operator=(const MessagesScope&) = delete;
    RecordedMessages& operator*() { return *messages_; }
    RecordedMessages* operator->() { return messages_.get(); }

private:
    std::shared_ptr<IMessages> saved_;
    std::shared_ptr<RecordedMessages> messages_;
};

// What a report asked of its window.
class RecordingView : public IRaportWidok {
public:
    bool visible = false;
    bool viewerLoads = true;
    int reloads = 0;
    int loads = 0;
    int shows = 0;
    int beforeShows = 0;
    std::string caption;
    bool Visible() const override { return visible; }
    void ScheduleReload() override { ++reloads; }
    bool LoadViewer() override {
        ++loads;
        return viewerLoads;
    }
    void NoHtmlChanged(bool) override {}
    void SetCaption(const std::string& c) override { caption = c; }
    void BeforeShow() override { ++beforeShows; }
    void PokazModalnie() override { ++shows; }
};

}  // namespace kv::test
