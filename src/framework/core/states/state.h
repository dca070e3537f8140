#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "framework/namespace.h"

namespace Torvex {

/// The rules between the states of one owner. Only the first rule of each kind given for a state counts.
template <class T>
class StateHelper {
public:
    /// While `state` is held, none of `states` may be added.
    void AddMutex(T state, std::vector<T> states) { AddRule(mutexRules_, state, std::move(states)); }
    /// Adding `state` throws out those of `states` that are held.
    void AddCoexist(T state, std::vector<T> states) { AddRule(coexistRules_, state, std::move(states)); }
    /// `state` may be added again while it is held.
    void AddStackable(T state) { stackable_.push_back(state); }

    bool IsStackable(T state) const { return Holds(stackable_, state); }

    bool CanAddState(T state, int held) const {
        return std::none_of(mutexRules_.begin(), mutexRules_.end(), [&](const Rule& rule) {
            return (held & static_cast<int>(rule.state)) != 0 && Holds(rule.others, state);
        });
    }

    std::vector<T> ThrownOutBy(T state) const {
        const Rule* rule = Find(coexistRules_, state);
        return rule ? rule->others : std::vector<T>();
    }

private:
    struct Rule {
        T state;
        std::vector<T> others;
    };

    static bool Holds(const std::vector<T>& states, T state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    }

    static const Rule* Find(const std::vector<Rule>& rules, T state) {
        for (const Rule& rule : rules) {
            if (rule.state == state) return &rule;
        }
        return nullptr;
    }

    static void AddRule(std::vector<Rule>& rules, T state, std::vector<T> others) {
        if (!Find(rules, state)) rules.push_back({state, std::move(others)});
    }

    std::vector<Rule> mutexRules_;
    std::vector<Rule> coexistRules_;
    std::vector<T> stackable_;
};

/// A base for whatever holds several states at once, as the bits of the flags enumeration T.
template <class T>
class IState {
public:
    T State{};

    /// False, with no callback, when a held state forbids it or it is held already and not stackable.
    bool AddStation(T state, const Args& args = {}) {
        if (!helper_.CanAddState(state, GetSelfValue())) return false;

        if (!ContainsState(state)) {
            State = static_cast<T>(GetSelfValue() | GetTargetValue(state));
            OnAddStation(state);
        } else if (!helper_.IsStackable(state)) {
            return false;
        }
        OnAddStateSuccess(state, args);
        return true;
    }

    bool RemoveStation(T state, const Args& args = {}) {
        if (!ContainsState(state)) return false;
        State = static_cast<T>(GetSelfValue() & ~GetTargetValue(state));
        OnRemoveStateSuccess(state, args);
        return true;
    }

    /// Despite its name this clears only the lowest state held, and without a callback.
    bool RemoveAllStation() {
        const auto held = static_cast<unsigned>(GetSelfValue());
        State = static_cast<T>(held & (held - 1));
        return true;
    }

    bool ContainsState(T state) const { return (GetSelfValue() & GetTargetValue(state)) != 0; }
    int GetSelfValue() const { return static_cast<int>(State); }
    static int GetTargetValue(T state) { return static_cast<int>(state); }

    void AddMutex(T state, std::vector<T> states) { helper_.AddMutex(state, std::move(states)); }
    void AddCoexist(T state, std::vector<T> states) { helper_.AddCoexist(state, std::move(states)); }
    void AddStackable(std::initializer_list<T> states) {
        for (const T state : states) {
            helper_.AddStackable(state);
        }
    }

protected:
    ~IState() = default;

    /// Runs after the states thrown out by `state` have had their own callbacks.
    virtual void OnAddStateSuccess(T state, const Args& args) {}
    virtual void OnRemoveStateSuccess(T state, const Args& args) {}

private:
    void OnAddStation(T state) {
        for (const T other : helper_.ThrownOutBy(state)) {
            RemoveStation(other);
        }
    }

    StateHelper<T> helper_;
};

}  // namespace Torvex
