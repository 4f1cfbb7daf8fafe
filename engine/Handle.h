// Generation-counted handles. A Ref to an object or component reads as null once the engine has
// destroyed its target, so game code can poll for objects that remove themselves. Slots are reused;
// the generation makes a stale handle detectable instead of dangling.
// While a subtree is cloned, copying a Ref that points into the source subtree yields a Ref to the
// matching copy, so behaviours of a template keep pointing inside their own copy (raw pointers are
// copied as they are: hold references to parts of a template as Ref).
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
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
    // Points a live handle at another address (a handle acquired before its target existed).
    void retarget(Id id, void* target);
    // Handles in use (acquired and not yet released).
    std::size_t liveCount() const { return live_; }
    // With no handle in use, hands slots out again from 1 upwards, as a registry that never held any
    // would; generations keep counting, so a stale handle still reads as null. Slot numbers order
    // things (contacts), so a new engine in the same process must see the numbers a new process would.
    void restartSlots();

    // Handle translation while a clone is built (source handle -> copy handle).
    using RemapTable = std::map<uint64_t, Id>;
    static uint64_t key(Id id) { return (uint64_t{id.slot} << 32) | id.generation; }
    static Id remapped(Id id) {
        if (!remap_ || id.slot == 0) return id;
        auto it = remap_->find(key(id));
        return it == remap_->end() ? id : it->second;
    }
    // Installs a table for the lifetime of the scope (nested scopes restore the outer table).
    class RemapScope {
      public:
        explicit RemapScope(const RemapTable& table) : previous_(remap_) { remap_ = &table; }
        ~RemapScope() { remap_ = previous_; }
        RemapScope(const RemapScope&) = delete;
        RemapScope& operator=(const RemapScope&) = delete;

      private:
        const RemapTable* previous_;
    };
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
    std::size_t live_ = 0;
    static inline const RemapTable* remap_ = nullptr;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) id_ = target->handleId();
    }
    Ref(const Ref& other) : id_(HandleRegistry::remapped(other.id_)) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(HandleRegistry::remapped(other.id_)) {}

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
    template <class U>
    friend class Ref;
    HandleRegistry::Id id_{};
};

}  // namespace eng
