#pragma once
// Helpers of the data dictionary's tests: the registry emptied before and after a test, the
// message service replaced by a recorder for a scope, and a memory dataset with fields made
// from definitions.

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "data/DefFields.h"
#include "data/FieldFormats.h"
#include "data/UtworzPole.h"
#include "platform/dataset/MemDataSet.h"

namespace kv::test {

// Empties the registry and puts the start-up formats back, on entry and on every way out.
class CleanDictionary {
public:
    CleanDictionary() { Reset(); }
    ~CleanDictionary() { Reset(); }
    CleanDictionary(const CleanDictionary&) = delete;
    CleanDictionary& operator=(const CleanDictionary&) = delete;

private:
    static void Reset() {
        DefFields().Clear();
        ResetFormatyPol();
    }
};

// Records what would be shown; the previous service comes back at the end of the scope.
class RecordedMessages : public IMessages {
public:
    void Inf_OLite(const std::string& text) override { shown.push_back("inf: " + text); }
    void BladOk_OLite(const std::string& text) override { shown.push_back("error: " + text); }
    bool PYTTN_Lite(const std::string& text) override {
        shown.push_back("question: " + text);
        return false;
    }
    std::vector<std::string> shown;
};

class ScopedMessages {
public:
    ScopedMessages() : previous_(GlobalMessages()), messages_(std::make_shared<RecordedMessages>()) {
        SetGlobalMessages(messages_);
    }
    ~ScopedMessages() { SetGlobalMessages(previous_); }
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;
    const std::vector<std::string>& Shown() const { return messages_->shown; }

private:
    std::shared_ptr<IMessages> previous_;
    std::shared_ptr<RecordedMessages> messages_;
};

// A field of one definition in a memory dataset of its own, opened with one empty row in
// insert state.
template <class Field>
struct OneField {
    explicit OneField(PdefPola def, const std::string& alias = {}) {
        field = dynamic_cast<Field*>(UtworzPole(ds, def, alias));
        ds.CreateDataSet();
        ds.Append();
    }
    platform::TMemDataSet ds;
    Field* field = nullptr;
};

inline PdefPola Def(const std::string& name, platform::TFieldType type, TrodzajWysw kind, int size = 0) {
    TdefPolaArgs args;
    args.FieldName = name;
    args.FieldType = type;
    args.size = size;
    args.rodzajWysw = kind;
    return NowyDefPola(args);
}

}  // namespace kv::test
