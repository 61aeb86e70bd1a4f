#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace game::prefs {

namespace detail {

// Value equality as the store sees it: a NaN is the same as a NaN, so writing one twice is a
// no-op rather than a save per call.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

// Removes or probes one key of the platform store (defined with the concrete wrappers).
bool StoreHasKey(const std::string& key);
void StoreDeleteKey(const std::string& key);

}  // namespace detail

// One persisted value: read once when built, answered from memory, written through to the store
// (and saved) only when it really changes. The loader and saver decide how T is stored.
template <class T>
class PersistentValue {
  public:
    using Loader = std::function<T(const std::string& key, const T& defaultValue)>;
    using Saver = std::function<void(const std::string& key, const T& value)>;

    PersistentValue(std::string key, T defaultValue, Loader getValue, Saver setValue)
        : getValue_(std::move(getValue)),
          setValue_(std::move(setValue)),
          key_(std::move(key)),
          defaultValue_(std::move(defaultValue)) {
        RefreshValue();
    }
    virtual ~PersistentValue() = default;
    PersistentValue(const PersistentValue&) = delete;
    PersistentValue& operator=(const PersistentValue&) = delete;

    const T& RefreshValue() {
        currentValue_ = getValue_(key_, defaultValue_);
        return currentValue_;
    }

    [[nodiscard]] const T& GetValue() const { return currentValue_; }

    // True once the value is in force (also when it already was); the non-negative wrappers
    // answer false for a value they refuse.
    virtual bool SetValue(T value) {
        if (detail::SameValue(value, currentValue_)) {
            return true;
        }
        setValue_(key_, value);
        currentValue_ = std::move(value);
        OnChange.Invoke(currentValue_);
        return true;
    }

    // Removes the key without a save of its own; the next changing write saves the removal.
    void Delete() {
        detail::StoreDeleteKey(key_);
        currentValue_ = defaultValue_;
    }

    [[nodiscard]] bool HasValue() const { return detail::StoreHasKey(key_); }

    [[nodiscard]] const std::string& Key() const { return key_; }
    [[nodiscard]] const T& DefaultValue() const { return defaultValue_; }

    engine::Event<T> OnChange;

  private:
    Loader getValue_;
    Saver setValue_;
    std::string key_;
    T defaultValue_;
    T currentValue_{};
};

// A fixed number of persisted elements under one key prefix, all read when built.
template <class T>
class PersistentArray {
  public:
    using ElementLoader = std::function<T(const std::string& key, int index, const T& defaultValue)>;
    using ElementSaver = std::function<void(const std::string& key, int index, const T& value)>;

    PersistentArray(std::string key, int size, T defaultValue, ElementLoader getElement,
                    ElementSaver setElement)
        : getElement_(std::move(getElement)),
          setElement_(std::move(setElement)),
          key_(std::move(key)),
          size_(size < 0 ? 0 : size),
          defaultValue_(std::move(defaultValue)) {
        RefreshValues();
    }
    PersistentArray(const PersistentArray&) = delete;
    PersistentArray& operator=(const PersistentArray&) = delete;

    const std::vector<T>& RefreshValues() {
        std::vector<T> values;
        values.reserve(static_cast<std::size_t>(size_));
        for (int i = 0; i < size_; ++i) {
            values.push_back(getElement_(key_, i, defaultValue_));
        }
        currentValues_ = std::move(values);
        return currentValues_;
    }

    // Throws std::out_of_range for an index outside [0, size).
    [[nodiscard]] T GetValueAt(int index) const { return currentValues_.at(Checked(index)); }

    bool SetValueAt(int index, T value) {
        const std::size_t at = Checked(index);
        const T current = currentValues_[at];  // vector<bool> hands out proxies
        if (detail::SameValue(value, current)) {
            return true;
        }
        setElement_(key_, index, value);
        currentValues_[at] = value;
        if (OnChange) {
            OnChange(index, value);
        }
        return true;
    }

    void ResetValues() {
        for (int i = 0; i < size_; ++i) {
            SetValueAt(i, defaultValue_);
        }
    }

    [[nodiscard]] int GetSize() const { return size_; }
    [[nodiscard]] const std::string& Key() const { return key_; }

    // One optional listener (index, new value).
    std::function<void(int, const T&)> OnChange;

  private:
    [[nodiscard]] std::size_t Checked(int index) const {
        if (index < 0 || index >= size_) {
            throw std::out_of_range("PersistentArray " + key_ + ": index " + std::to_string(index) +
                                    " outside [0, " + std::to_string(size_) + ")");
        }
        return static_cast<std::size_t>(index);
    }

    ElementLoader getElement_;
    ElementSaver setElement_;
    std::string key_;
    int size_;
    T defaultValue_;
    std::vector<T> currentValues_;
};

// Persisted entries under a name prefix, read from the store on every query (no cache).
template <class K, class V>
class PersistentDictionary {
  public:
    using HasEntry = std::function<bool(const std::string& name, const K& key)>;
    using EntryLoader = std::function<V(const std::string& name, const K& key)>;
    using EntrySaver = std::function<void(const std::string& name, const K& key, const V& value)>;

    PersistentDictionary(std::string name, HasEntry hasValue, EntryLoader getValue, EntrySaver setValue)
        : hasValue_(std::move(hasValue)),
          getValue_(std::move(getValue)),
          setValue_(std::move(setValue)),
          name_(std::move(name)) {}
    PersistentDictionary(const PersistentDictionary&) = delete;
    PersistentDictionary& operator=(const PersistentDictionary&) = delete;

    [[nodiscard]] bool HasValue(const K& key) const { return hasValue_(name_, key); }
    [[nodiscard]] V GetValue(const K& key) const { return getValue_(name_, key); }

    // An absent entry never counts as equal, so writing the default creates it.
    bool SetValue(const K& key, const V& value) {
        if (HasValue(key) && detail::SameValue(GetValue(key), value)) {
            return true;
        }
        setValue_(name_, key, value);
        if (OnChange) {
            OnChange(key, value);
        }
        return true;
    }

    [[nodiscard]] const std::string& Name() const { return name_; }

    std::function<void(const K&, const V&)> OnChange;

  private:
    HasEntry hasValue_;
    EntryLoader getValue_;
    EntrySaver setValue_;
    std::string name_;
};

}  // namespace game::prefs
