// Fixed-size tables indexed from 1, as every table of the engine is numbered (soil row 1 is the
// first row, segment end 1 is the top). Every index is checked: an index outside the table throws
// std::out_of_range, which the entry turns into a failed run, so that no input can make the
// engine read or write outside its storage. Index 0 is valid storage too (it holds the "before
// the first" value that some recurrences read, and is 0 unless written).
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace quarn {

[[noreturn]] void throwIndexError(const char* what, long index, long limit);

template <class T, int N>
class Table1 {
 public:
  T& operator()(int i) {
    check(i);
    return data_[static_cast<std::size_t>(i)];
  }
  const T& operator()(int i) const {
    check(i);
    return data_[static_cast<std::size_t>(i)];
  }
  static constexpr int size() { return N; }
  void fill(const T& v) { data_.fill(v); }
  // Entries first .. first + count - 1 as one contiguous view (both ends checked); empty when
  // count is not positive. Lets a table feed the chart look-up directly (the CPT profile).
  std::span<const T> view(int first, int count) const {
    if (count <= 0) return {};
    check(first);
    check(first + count - 1);
    return std::span<const T>(data_.data() + first, static_cast<std::size_t>(count));
  }

 private:
  static void check(int i) {
    if (i < 0 || i > N) throwIndexError("table index", i, N);
  }
  std::array<T, static_cast<std::size_t>(N) + 1> data_{};
};

// A Table1 cleared as it grows rather than all at once: every entry reads as a value-initialised
// T (all zero) until written, as in Table1, but a run that uses the first few entries of a large
// table clears only those (clearing whole tables of nodes and rows on every run cost more than the
// analysis of a small input).
template <class T, int N>
class GrowingTable1 {
  static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);

 public:
  GrowingTable1() {}  // the storage stays unset: entries are made as the table grows
  T& operator()(int i) {
    check(i);
    if (i >= cleared_) clearThrough(i);
    return entries()[i];
  }
  const T& operator()(int i) const {
    check(i);
    return i < cleared_ ? entries()[i] : kUnwritten;
  }
  static constexpr int size() { return N; }

 private:
  static void check(int i) {
    if (i < 0 || i > N) throwIndexError("table index", i, N);
  }
  T* entries() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* entries() const { return std::launder(reinterpret_cast<const T*>(storage_)); }
  void clearThrough(int i) {
    for (; cleared_ <= i; ++cleared_) {
      ::new (static_cast<void*>(storage_ + sizeof(T) * static_cast<std::size_t>(cleared_))) T{};
    }
  }
  static inline const T kUnwritten{};
  int cleared_ = 0;  // entries 0 .. cleared_ - 1 are made (cleared or written); the rest are not
  alignas(T) std::byte storage_[sizeof(T) * (static_cast<std::size_t>(N) + 1)];
};

template <class T, int R, int C>
class Table2 {
 public:
  T& operator()(int r, int c) { return data_[offset(r, c)]; }
  const T& operator()(int r, int c) const { return data_[offset(r, c)]; }
  void fill(const T& v) { data_.fill(v); }

 private:
  static std::size_t offset(int r, int c) {
    if (r < 0 || r > R) throwIndexError("row index", r, R);
    if (c < 0 || c > C) throwIndexError("column index", c, C);
    return static_cast<std::size_t>(r) * (C + 1) + static_cast<std::size_t>(c);
  }
  std::array<T, (static_cast<std::size_t>(R) + 1) * (C + 1)> data_{};
};

// A Table2 whose entries are each written before anything reads them (results kept for
// inspection): its storage starts unset rather than zeroed, which saves clearing it on every run.
template <class T, int R, int C>
class UnfilledTable2 {
 public:
  T& operator()(int r, int c) { return data_[offset(r, c)]; }
  const T& operator()(int r, int c) const { return data_[offset(r, c)]; }

 private:
  static std::size_t offset(int r, int c) {
    if (r < 0 || r > R) throwIndexError("row index", r, R);
    if (c < 0 || c > C) throwIndexError("column index", c, C);
    return static_cast<std::size_t>(r) * (C + 1) + static_cast<std::size_t>(c);
  }
  std::array<T, (static_cast<std::size_t>(R) + 1) * (C + 1)> data_;
};

template <class T, int A, int B, int C>
class Table3 {
 public:
  T& operator()(int a, int b, int c) { return data_[offset(a, b, c)]; }
  const T& operator()(int a, int b, int c) const { return data_[offset(a, b, c)]; }
  void fill(const T& v) { data_.fill(v); }

 private:
  static std::size_t offset(int a, int b, int c) {
    if (a < 0 || a > A) throwIndexError("first index", a, A);
    if (b < 0 || b > B) throwIndexError("second index", b, B);
    if (c < 0 || c > C) throwIndexError("third index", c, C);
    return (static_cast<std::size_t>(a) * (B + 1) + static_cast<std::size_t>(b)) * (C + 1) +
           static_cast<std::size_t>(c);
  }
  std::array<T, (static_cast<std::size_t>(A) + 1) * (B + 1) * (C + 1)> data_{};
};

}  // namespace quarn
