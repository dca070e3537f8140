#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/core/value.h"
#include "framework/core/collections/list_ex.h"

namespace Torvex {

/// Calls back when enough votes have come in.
class IVoter : public Object {
public:
    explicit IVoter(int count) : maxCount_(count) {}

    /// Takes the id and stays registered under it for good, unless another voter has it.
    IVoter& SetId(const Value& id);
    /// Replaces all listeners.
    void OnComplete(const Action& callback);

    const Value& Id() const { return id_; }
    int count() const { return count_; }
    int maxCount() const { return maxCount_; }

    Signal<> onComplete;

protected:
    /// True when the votes are now enough.
    bool CountVote() { return ++count_ >= maxCount_; }

private:
    Value id_;
    int count_ = 0;
    int maxCount_;
};

/// Counts distinct voters, and calls back on each new one from the threshold on.
template <class T = void>
class Voter final : public IVoter {
public:
    using IVoter::IVoter;

    void Add(const T& obj) {
        if (ListEx::IndexOf(coutList_, obj) >= 0) return;
        coutList_.push_back(obj);
        if (CountVote()) onComplete.Raise();
    }

    const std::vector<T>& coutList() const { return coutList_; }

private:
    std::vector<T> coutList_;
};

/// Counts anonymous votes, and calls back once.
template <>
class Voter<void> final : public IVoter {
public:
    using IVoter::IVoter;

    void Add();

private:
    bool isActive_ = true;
};

}  // namespace Torvex
