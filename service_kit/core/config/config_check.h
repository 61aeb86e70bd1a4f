#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit {

// One section of the remote configuration, checked where it is read. A value outside the range
// the game can use is brought to the nearer end of it; a section that cannot be used at all is
// refused as well, and its feature then stays off. Whatever was found is logged as one error for
// the section. Element checks are found by argument lookup: CheckRanges(T&, ConfigCheck&).
class ConfigCheck {
  public:
    explicit ConfigCheck(std::string section);

    void Clamp(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view name);
    // NaN becomes low.
    void Clamp(float& value, float low, float high, std::string_view name);
    template <class E>
    requires std::is_enum_v<E>
    void Clamp(E& value, E low, E high, std::string_view name) {
        auto raw = static_cast<std::int32_t>(value);
        Clamp(raw, static_cast<std::int32_t>(low), static_cast<std::int32_t>(high), name);
        value = static_cast<E>(raw);
    }
    // As Clamp, and a value that had to be moved also refuses the section.
    void Require(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view name);
    // The section, or the entry being checked by EachOrLeaveOut, cannot be used.
    void Refuse(std::string_view why);

    // Keeps the first `most` entries.
    template <class T>
    void Cap(std::vector<T>& list, std::size_t most, std::string_view name) {
        if (list.size() > most) {
            NoteCap(name, list.size(), most);
            list.resize(most);
        }
    }
    // Cap, then every entry clamped into [low, high].
    template <class T>
    void EachClamped(std::vector<T>& list, std::size_t most, T low, T high, std::string_view name) {
        Cap(list, most, name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Clamp(list[i], low, high, Indexed(name, i));
        }
    }
    // A record below the current one.
    template <class T>
    void Record(T& record, std::string_view name) {
        const std::size_t size = Enter(name);
        CheckRanges(record, *this);
        path_.resize(size);
    }
    // Cap, then every entry checked as a record.
    template <class T>
    void Each(std::vector<T>& list, std::size_t most, std::string_view name) {
        Cap(list, most, name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Record(list[i], Indexed(name, i));
        }
    }
    // As Each, but an entry that its check refuses is left out instead of refusing the section.
    template <class T>
    void EachOrLeaveOut(std::vector<T>& list, std::size_t most, std::string_view name) {
        Cap(list, most, name);
        std::vector<T> kept;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool before = std::exchange(refused_, false);
            Record(list[i], Indexed(name, i));
            if (refused_) {
                Note(Named(Indexed(name, i)) + " is left out");
            } else {
                kept.push_back(std::move(list[i]));
            }
            refused_ = before;
        }
        list = std::move(kept);
    }

    [[nodiscard]] bool Refused() const { return refused_; }
    [[nodiscard]] bool Clean() const { return noted_ == 0; }
    // One error naming the section and what was found in it, ending with `whenRefused` if the
    // section was refused; nothing when everything was in range.
    void Report(std::string_view whenRefused) const;

    // The most notes one report spells out; the rest are counted.
    static constexpr std::size_t NotesShown = 8;

  private:
    std::size_t Enter(std::string_view name);
    [[nodiscard]] std::string Named(std::string_view name) const;
    [[nodiscard]] static std::string Indexed(std::string_view name, std::size_t index);
    void NoteCap(std::string_view name, std::size_t size, std::size_t most);
    void Note(std::string text);

    std::string section_;
    std::string path_;  // the record being checked, below the section
    std::vector<std::string> notes_;
    std::size_t noted_ = 0;
    bool refused_ = false;
};

}  // namespace kit
