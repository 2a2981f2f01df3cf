#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Ovin {

/// A growable list with int indices. It owns what its element type owns: a list of raw pointers borrows, a
/// list of `std::unique_ptr` deletes. Indices are not checked.
template <class T>
class Vector {
public:
    int size() const { return static_cast<int>(elements_.size()); }
    bool empty() const { return elements_.empty(); }
    T& elementAt(int index) { return elements_[index]; }
    const T& elementAt(int index) const { return elements_[index]; }
    T& operator[](int index) { return elements_[index]; }
    const T& operator[](int index) const { return elements_[index]; }
    T& firstElement() { return elements_.front(); }
    T& lastElement() { return elements_.back(); }
    auto begin() { return elements_.begin(); }
    auto end() { return elements_.end(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    /// The index of the first equal element, or -1.
    int elementIndex(const T& element) const { return indexOf(std::find(begin(), end(), element)); }

    void addElement(T element) { elements_.push_back(std::move(element)); }
    void insertElementAt(T element, int index) { elements_.insert(begin() + index, std::move(element)); }
    void removeElementAt(int index) { elements_.erase(begin() + index); }
    /// Removes the first equal element, if there is one.
    void removeElement(const T& element) { removeIfFound(elementIndex(element)); }
    void removeAllElements() { elements_.clear(); }
    void trimToSize() {}

    /// For a list of owners: deletes the object and removes its entry.
    void removeElementXObj(const void* object) {
        removeIfFound(
            indexOf(std::find_if(begin(), end(), [&](const T& owner) { return owner.get() == object; })));
    }
    /// For a list of owners: deletes the objects in index order, then empties the list.
    void xobjRemoveAllElements() {
        for (T& owner : elements_) owner.reset();
        elements_.clear();
    }
    void removeAllGameUIElements() { xobjRemoveAllElements(); }

private:
    int indexOf(typename std::vector<T>::const_iterator found) const {
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    void removeIfFound(int index) {
        if (index >= 0) removeElementAt(index);
    }

    std::vector<T> elements_;
};

}  // namespace Ovin
