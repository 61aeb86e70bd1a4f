#pragma once

#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of scene objects and components: carries the token that weak handles watch.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    [[nodiscard]] const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

  private:
    std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();
};

// A weak reference to a scene object or component (or an interface one implements). Reads as
// null once the object is destroyed, so a reference kept across frames never dangles.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: lets `handle = nullptr` read naturally
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Handle(
        U* object)  // NOLINT: implicit like a pointer
        : ptr_(object), life_(object ? object->LifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Handle(U& object)  // NOLINT
        : Handle(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)  // NOLINT
        : ptr_(other.Get()), life_(other.Get() ? other.LifeToken() : nullptr) {}

    // For an interface pointer whose object is known: `Handle<IFoo>(foo, *fooObject)`.
    Handle(T* ptr, const Object& owner) : ptr_(ptr), life_(owner.LifeToken()) {}

    [[nodiscard]] T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    [[nodiscard]] const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
