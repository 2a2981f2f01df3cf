#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace Ovin {

/// An owning array of fixed length that starts zero-filled. It may be null, which is not the same as empty.
template <class T>
class Array {
public:
    Array() = default;
    explicit Array(int length) : elements_(std::max(length, 0)), present_(true) {}
    Array(std::initializer_list<T> elements) : elements_(elements), present_(true) {}
    explicit Array(std::vector<T> elements) : elements_(std::move(elements)), present_(true) {}

    explicit operator bool() const { return present_; }
    void reset() { *this = Array(); }
    int size() const { return static_cast<int>(elements_.size()); }
    bool empty() const { return elements_.empty(); }

    T& operator[](int index) { return elements_[index]; }
    const T& operator[](int index) const { return elements_[index]; }
    T* data() { return elements_.data(); }
    const T* data() const { return elements_.data(); }
    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }
    bool operator==(const Array&) const = default;

private:
    std::vector<T> elements_;
    bool present_ = false;
};

}  // namespace Ovin

/// The element count of an array or container; 0 for a null array.
template <class Container>
constexpr int ARRLEN(const Container& array) {
    return static_cast<int>(std::size(array));
}
