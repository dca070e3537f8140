#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Engine {

/// The answers to one question about classes, such as whether they derive from some base, kept by class for as many
/// classes as fit; the question is asked afresh for the others.
class ClassAnswers {
public:
    template <class Ask>
    bool Get(const std::type_info& type, Ask&& ask) {
        const size_t first = reinterpret_cast<std::uintptr_t>(&type) / alignof(std::type_info) % kSlots;
        for (size_t probe = 0; probe < kProbes; ++probe) {
            Entry& entry = entries_[(first + probe) % kSlots];
            if (entry.type == &type) return entry.answer;
            if (!entry.type) {
                entry = {&type, ask()};
                return entry.answer;
            }
        }
        return ask();
    }

private:
    static constexpr size_t kSlots = 128;
    static constexpr size_t kProbes = 4;

    struct Entry {
        const std::type_info* type = nullptr;
        bool answer = false;
    };

    std::array<Entry, kSlots> entries_{};
};

}  // namespace Engine
