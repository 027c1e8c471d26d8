#pragma once
// Observers of a query's marks: every change of the marked rows is told to the query's two
// notify events and then to each registered listener, with the kind of the change.

#include <memory>
#include <vector>

namespace kv {

class TkvQuery;

// The kinds of a mark change.
enum TMarkChangeKind {
    mcMarkAll = 0,     // MarkAllRows
    mcUnMarkAll = 1,   // UnMarkAllRows
    mcMarkRow = 2,     // MarkRow
    mcUnMarkRow = 3,   // UnMarkRow
    mcReverseRow = 4,  // ReverseMarkRow
    mcReverseAll = 5,  // ReverseMarkAllRows
};

class IMarkListener {
public:
    virtual ~IMarkListener() = default;
    virtual void MarkChanged(TkvQuery& Sender, int Kind) = 0;
};

// One registration: holds its listener (a counted reference).
class TMarkListenerOb {
public:
    explicit TMarkListenerOb(std::shared_ptr<IMarkListener> listener) : FMarkListener(std::move(listener)) {}
    [[nodiscard]] const std::shared_ptr<IMarkListener>& MarkListener() const { return FMarkListener; }

private:
    std::shared_ptr<IMarkListener> FMarkListener;
};

// The registrations in order; the same listener may be registered more than once.
class TMarkListenerObList {
public:
    [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
    // The registration at AIndex, or null outside 0 .. Count-1.
    [[nodiscard]] TMarkListenerOb* GetMarkListenerOb(int AIndex) const {
        return AIndex < 0 || AIndex >= Count() ? nullptr : items_[static_cast<std::size_t>(AIndex)].get();
    }
    void Add(std::shared_ptr<IMarkListener> listener) {
        items_.push_back(std::make_unique<TMarkListenerOb>(std::move(listener)));
    }
    // Removes every registration of listener, from the last to the first.
    void Remove(const IMarkListener* listener) {
        for (int i = Count() - 1; i >= 0; --i)
            if (items_[static_cast<std::size_t>(i)]->MarkListener().get() == listener)
                items_.erase(items_.begin() + i);
    }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TMarkListenerOb>> items_;
};

}  // namespace kv
