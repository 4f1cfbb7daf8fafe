// Generation-counted handles. A Ref to an object or component reads as null once the engine has
// destroyed its target, so game code can poll for objects that remove themselves. Slots are reused;
// the generation makes a stale handle detectable instead of dangling.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object;
class Component;

class HandleRegistry {
public:
    struct Id {
        uint32_t slot = 0;
        uint32_t generation = 0;
    };
    static HandleRegistry& instance();
    Id acquire(void* target);
    void release(Id id);
    void* resolve(Id id) const {
        if (id.slot == 0 || id.slot >= entries_.size()) return nullptr;
        const Entry& e = entries_[id.slot];
        return e.generation == id.generation ? e.target : nullptr;
    }

private:
    HandleRegistry();
    struct Entry {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) id_ = target->handleId();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        void* p = HandleRegistry::instance().resolve(id_);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(p));
        } else {
            return static_cast<T*>(p);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    void reset() { id_ = {}; }

private:
    HandleRegistry::Id id_{};
};

}  // namespace eng
