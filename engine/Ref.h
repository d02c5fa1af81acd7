#pragma once
// Intrusive reference counting. Objects start with one reference owned by the
// creator; create() functions hand that reference to the autorelease pool, which
// drops it at the end of the frame unless someone retained the object.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

    // A token that stays valid after the object dies and tells whether it lives.
    std::shared_ptr<const bool> aliveToken();

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refCount_ = 1;
    std::shared_ptr<bool> alive_;
};

// Holds every autoreleased object until drain(), which the director calls once a frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Owning smart pointer: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}  // NOLINT
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Non-owning pointer that reads as null once its object has died.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { reset(p); }  // NOLINT: implicit by design
    void reset(T* p = nullptr) {
        p_ = p;
        token_ = p ? static_cast<Ref*>(p)->aliveToken() : nullptr;
    }
    WeakPtr& operator=(T* p) { reset(p); return *this; }
    T* get() const { return (token_ && *token_) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }

private:
    T* p_ = nullptr;
    std::shared_ptr<const bool> token_;
};

// The usual factory: new (without throwing), init(args...), autorelease; null on failure.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
