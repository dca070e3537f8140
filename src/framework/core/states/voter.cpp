/*
 * Keeps the list of voters registered by id and counts anonymous votes.
 */
#include "framework/core/states/voter.h"

namespace Torvex {
namespace {

constinit std::vector<Ptr<IVoter>> registeredVoters;

}  // namespace

IVoter& IVoter::SetId(const Value& id) {
    if (ListEx::Contains(registeredVoters, [&](const Ptr<IVoter>& voter) { return voter->id_ == id; })) return *this;
    id_ = id;
    registeredVoters.push_back(this);
    return *this;
}

void IVoter::OnComplete(const Action& callback) {
    onComplete.Clear();
    onComplete.Add(callback);
}

void Voter<>::Add() {
    // The flag is cleared only once the threshold is reached: with a maximum of 3, votes 1 and 2
    // are silent, vote 3 raises, and vote 4 is just counted.
    if (CountVote() && std::exchange(isActive_, false)) onComplete.Raise();
}

}  // namespace Torvex
