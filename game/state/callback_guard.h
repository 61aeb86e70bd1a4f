#pragma once

#include <memory>
#include <utility>

namespace game {

// Wraps callbacks of a plain object so that an answer arriving after the object is gone does
// nothing. The object holds the guard; each wrapped callback holds only a weak view of it.
class CallbackGuard {
  public:
    CallbackGuard() = default;
    // A copy watches an object of its own.
    CallbackGuard(const CallbackGuard&) : CallbackGuard() {}
    CallbackGuard& operator=(const CallbackGuard&) { return *this; }

    template <class F>
    auto operator()(F f) const {
        return [life = std::weak_ptr<const char>(token_), f = std::move(f)](auto&&... args) {
            if (life.lock()) {
                f(std::forward<decltype(args)>(args)...);
            }
        };
    }

    // Expires with the object.
    [[nodiscard]] std::weak_ptr<const char> Watch() const { return token_; }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace game
