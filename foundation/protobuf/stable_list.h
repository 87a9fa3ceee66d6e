// A list field whose elements keep their addresses while the list grows,
// shrinks or moves: each element has its own allocation. For the battle
// state's lists that rules hold references into while other rules of the same
// step add to them. On the wire, in equality, copies and text it is the same
// repeated field as a std::vector of its elements; a copy is deep.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace protobuf {

// The vector holds owning pointers, and the accessors dereference them so that callers see plain
// elements. When the vector reallocates or shifts, only the pointers move. References to elements
// therefore survive growth, but iterators do not: they wrap vector iterators and are invalidated
// by the vector's own rules.
template <class T>
class StableList {
  using Boxes = std::vector<std::unique_ptr<T>>;

  // V carries the constness of the element. It has to be separate from Base, because a constant
  // unique_ptr still gives access to a mutable T.
  template <class Base, class V>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<V>;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;

    Iter() = default;
    explicit Iter(Base at) : at_(at) {}
    // A mutable iterator converts to a constant one.
    template <class B2, class V2>
      requires std::is_convertible_v<V2*, V*> && std::is_convertible_v<B2, Base>
    Iter(const Iter<B2, V2>& o) : at_(o.base()) {}

    // The first dereference reaches the box, the second the element in it.
    V& operator*() const { return **at_; }
    V* operator->() const { return at_->get(); }
    V& operator[](difference_type n) const { return *at_[n]; }
    Iter& operator++() { ++at_; return *this; }
    Iter operator++(int) { return Iter(at_++); }
    Iter& operator--() { --at_; return *this; }
    Iter operator--(int) { return Iter(at_--); }
    Iter& operator+=(difference_type n) { at_ += n; return *this; }
    Iter& operator-=(difference_type n) { at_ -= n; return *this; }
    friend Iter operator+(Iter i, difference_type n) { return i += n; }
    friend Iter operator+(difference_type n, Iter i) { return i += n; }
    friend Iter operator-(Iter i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.at_ - b.at_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.at_ <=> b.at_; }
    // Gives insert and erase the underlying vector position.
    Base base() const { return at_; }

   private:
    Base at_{};
  };

 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = Iter<typename Boxes::iterator, T>;
  using const_iterator = Iter<typename Boxes::const_iterator, const T>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  StableList() = default;
  StableList(std::initializer_list<T> values) { insert(end(), values.begin(), values.end()); }
  template <class It>
  StableList(It first, It last) {
    insert(end(), first, last);
  }
  StableList(const StableList& o) { insert(end(), o.begin(), o.end()); }
  // Takes over the vector's buffer, so references into the source stay valid and now refer to
  // elements of this list.
  StableList(StableList&& o) noexcept = default;
  // Element by element, so the elements already here are assigned in place.
  StableList& operator=(const StableList& o) {
    if (this == &o) return *this;
    const size_t common = std::min(size(), o.size());
    // Assigns through the box, so references to the first `common` elements stay valid and see the
    // new values. Copying 3 elements over 5 assigns three and destroys two; copying 5 over 3
    // assigns three and adds two.
    for (size_t i = 0; i < common; ++i) *boxes_[i] = *o.boxes_[i];
    if (o.size() < size()) {
      // Resizing the vector directly is right only for shrinking; growing it this way would add
      // null boxes.
      boxes_.resize(o.size());
    } else {
      insert(end(), o.begin() + static_cast<difference_type>(common), o.end());
    }
    return *this;
  }
  // Unlike copy assignment, this destroys the elements that were here, so references to them end.
  StableList& operator=(StableList&& o) noexcept = default;
  StableList& operator=(std::initializer_list<T> values) {
    // The old elements are destroyed first, so no address carries over, even when the lengths
    // match.
    clear();
    insert(end(), values.begin(), values.end());
    return *this;
  }
  ~StableList() = default;

  size_t size() const { return boxes_.size(); }
  bool empty() const { return boxes_.empty(); }
  size_t capacity() const { return boxes_.capacity(); }
  // Reserves room for the pointers only; each element is still allocated when it is added.
  void reserve(size_t n) { boxes_.reserve(n); }

  // The index is not checked here, while at() throws std::out_of_range.
  T& operator[](size_t i) { return *boxes_[i]; }
  const T& operator[](size_t i) const { return *boxes_[i]; }
  T& at(size_t i) { return *boxes_.at(i); }
  const T& at(size_t i) const { return *boxes_.at(i); }
  T& front() { return *boxes_.front(); }
  const T& front() const { return *boxes_.front(); }
  T& back() { return *boxes_.back(); }
  const T& back() const { return *boxes_.back(); }

  iterator begin() { return iterator(boxes_.begin()); }
  iterator end() { return iterator(boxes_.end()); }
  const_iterator begin() const { return const_iterator(boxes_.begin()); }
  const_iterator end() const { return const_iterator(boxes_.end()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // The new element is complete before the vector can grow, so the argument may be an element of
  // this same list.
  void push_back(const T& value) { boxes_.push_back(std::make_unique<T>(value)); }
  void push_back(T&& value) { boxes_.push_back(std::make_unique<T>(std::move(value))); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    // The returned reference stays valid through later additions, until the element itself is
    // removed.
    return *boxes_.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
  }
  void pop_back() { boxes_.pop_back(); }

  iterator insert(const_iterator at, const T& value) {
    return iterator(boxes_.insert(at.base(), std::make_unique<T>(value)));
  }
  iterator insert(const_iterator at, T&& value) {
    return iterator(boxes_.insert(at.base(), std::make_unique<T>(std::move(value))));
  }
  template <class It>
  iterator insert(const_iterator at, It first, It last) {
    // The position is kept as an index because the insertion may reallocate and invalidate `at`.
    // Inserting three elements at index 2 returns an iterator to index 2, the first new one; an
    // empty range returns the position passed in.
    const auto offset = at.base() - boxes_.cbegin();
    // Copies are made in a separate vector first. The source range may thus lie in this list, and
    // a copy that throws leaves the list as it was.
    Boxes made;
    for (; first != last; ++first) made.push_back(std::make_unique<T>(*first));
    // A unique_ptr cannot be copied, so the boxes are moved across.
    boxes_.insert(at.base(), std::make_move_iterator(made.begin()),
                  std::make_move_iterator(made.end()));
    return iterator(boxes_.begin() + offset);
  }
  // Later boxes shift down by one, but their elements stay at the same addresses.
  iterator erase(const_iterator at) { return iterator(boxes_.erase(at.base())); }
  iterator erase(const_iterator first, const_iterator last) {
    return iterator(boxes_.erase(first.base(), last.base()));
  }
  void clear() { boxes_.clear(); }
  void resize(size_t n) {
    if (n <= size()) {
      boxes_.resize(n);
      return;
    }
    // Growth builds each element, since a plain vector resize would leave null boxes that the
    // accessors dereference. New elements are value-initialised, so an int starts at 0.
    boxes_.reserve(n);
    while (size() < n) boxes_.push_back(std::make_unique<T>());
  }
  // Only the buffers are exchanged: a reference keeps its element, which then belongs to the other
  // list.
  void swap(StableList& o) noexcept { boxes_.swap(o.boxes_); }

  // Written out because comparing the vectors would compare pointers, and two deep copies would
  // never be equal.
  friend bool operator==(const StableList& a, const StableList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

  // Removes the elements that match; the others keep their order and addresses.
  template <class Pred>
  friend size_t erase_if(StableList& list, Pred pred) {
    const size_t before = list.size();
    // The predicate is given the element, not its box, and only pointers are shifted to close the
    // gaps.
    std::erase_if(list.boxes_, [&pred](const std::unique_ptr<T>& box) { return pred(*box); });
    return before - list.size();
  }

 private:
  // No box is null: additions go through make_unique, and every accessor relies on it without a
  // check.
  Boxes boxes_;
};

}  // namespace protobuf
