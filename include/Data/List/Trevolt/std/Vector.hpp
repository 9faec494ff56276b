// SPDX-License-Identifier: BSL-1.0
// `std::vector` in the library's families: a context of several answers in order (mapping and
// application), ordered as lists are, rendered in its elements' list form.
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/Pure.hpp>
#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/ShowStd.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace trevolt {
inline namespace v1 {

namespace detail {

template <class C>
inline constexpr bool is_vector_context = false;
template <class A, class Alloc>
inline constexpr bool is_vector_context<std::vector<A, Alloc>> = true;

// The lexicographic walk over two containers that are not contiguous (std::vector<bool>).
template <class R>
[[nodiscard]] constexpr Ordering compareRanges(const R& a, const R& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    if (const Ordering o = detail::compareElements<typename R::value_type>(*i, *j);
        o != Ordering::EQ)
      return o;
  }
  if (i == a.end())
    return j == b.end() ? Ordering::EQ : Ordering::LT;
  return Ordering::GT;
}

} // namespace detail

/// `std::vector` is the context of several answers in order: mapping maps each, in order.
template <class A, class Alloc>
struct FunctorTraits<std::vector<A, Alloc>> {
  template <class G, class C>
  requires std::invocable<G&, detail::handed_t<C>>
  static constexpr auto fmap(G&& g, C&& c) {
    using Elem = detail::handed_t<C>;
    std::vector<typename detail::mapped<G&, Elem>::type> out;
    out.reserve(c.size());
    // auto&&: std::vector<bool> hands out proxies, which an auto& cannot bind.
    for (auto&& x : c)
      out.push_back(detail::invoke(g, static_cast<Elem>(x)));
    return out;
  }
};

/// `std::vector` combines every answer with every other: `pure(x)` is `{x}`; `combine(g, a, b)`
/// holds, for each element x of a in order and within that for each element y of b in order,
/// `g(x, y)` (nested loops, a's outermost), the order of `apply`'s cross product.
///
/// g is called |a| * |b| times; the result is allocated once, with exactly that length (throws
/// `std::length_error` first if that is beyond its `max_size()`). The elements are lent to g as
/// const lvalues, but an element of a vector passed as a non-const rvalue is handed over as an
/// rvalue at its last call, so g must accept both (and answer the same type).
template <class A, class Alloc>
struct ApplicativeTraits<std::vector<A, Alloc>> {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X> && std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] static constexpr std::vector<std::decay_t<X>> pure(X&& x) {
    std::vector<std::decay_t<X>> out;
    out.reserve(1);
    out.emplace_back(std::forward<X>(x));
    return out;
  }

  template <class G, class CA, class CB>
  requires detail::is_vector_context<std::remove_cvref_t<CA>> &&
           detail::is_vector_context<std::remove_cvref_t<CB>> && detail::meets_all_ways<G, CA, CB>
  [[nodiscard]] static constexpr auto combine(G&& g, CA&& a, CB&& b) {
    using X = typename std::remove_cvref_t<CA>::value_type;
    using Y = typename std::remove_cvref_t<CB>::value_type;
    using R = detail::met_t<G, X, Y>;
    std::vector<R> out;
    out.reserve(detail::checkedProduct(a.size(), b.size(), out.max_size(), "combine"));
    const auto cell = detail::meetingCell<CA, CB>(g, a, b);
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
      for (std::size_t j = 0; j < nb; ++j) {
        // auto&&: std::vector<bool> hands out proxies.
        auto&& x = a[i];
        auto&& y = b[j];
        out.push_back(cell(x, y, j + 1 == nb, i + 1 == na));
      }
    }
    return out;
  }
};

// The standard containers that render their elements through the elements' own hooks compare
// them through their own comparison too, so an element's `compare` holds inside them as it does
// inside a `List`, and wins over its `<=>` as it does there.

/// Vectors compare as lists do.
template <class T, class Alloc>
requires detail::element_compare<T>
struct CompareTraits<std::vector<T, Alloc>> {
  static constexpr Ordering compare(const std::vector<T, Alloc>& a,
                                    const std::vector<T, Alloc>& b) {
    if constexpr (std::same_as<T, bool>) {
      return detail::compareRanges(a, b);
    } else {
      return detail::compareRuns(detail::runsOf(ListView<T>(a)), detail::runsOf(ListView<T>(b)));
    }
  }
};

/// A vector renders in its elements' list form, as a `List` does: `[1,2,3]`, `[]` when empty,
/// `"ab"` for `char`.
template <Show U, class Alloc>
struct ShowTraits<std::vector<U, Alloc>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, const std::vector<U, Alloc>& xs,
                                                 std::string& out) {
    if constexpr (std::same_as<U, bool>) {
      // std::vector<bool> is not contiguous; bool has the standard list form.
      out += '[';
      for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i != 0)
          out += ',';
        detail::appendPrec(0, static_cast<bool>(xs[i]), out);
      }
      out += ']';
    } else {
      detail::appendList(ListView<U>(xs), out);
    }
  }
};

} // namespace v1
} // namespace trevolt
