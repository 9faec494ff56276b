// SPDX-License-Identifier: BSL-1.0
// `std::optional` in the library's families: the context of at most one answer (mapping and
// application), ordered with the empty one first, rendered as `Nothing` or `Just x`.
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Pure.hpp>
#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {

namespace detail {

template <class C>
inline constexpr bool is_optional_context = false;
template <class A>
inline constexpr bool is_optional_context<std::optional<A>> = true;

} // namespace detail

/// `std::optional` is the context of at most one answer.
template <class A>
struct FunctorTraits<std::optional<A>> {
  template <class G, class C>
  requires std::invocable<G, decltype(*std::declval<C>())>
  static constexpr auto fmap(G&& g, C&& c) {
    using B = typename detail::mapped<G, decltype(*std::forward<C>(c))>::type;
    if (!c)
      return std::optional<B>();
    return std::optional<B>(detail::invoke(std::forward<G>(g), *std::forward<C>(c)));
  }
};

/// `std::optional` combines all or nothing: `pure(x)` holds x; `combine(g, a, b)` holds
/// `g(*a, *b)` when both hold a value, and is empty, without calling g, otherwise. O(1) besides
/// the call.
template <class A>
struct ApplicativeTraits<std::optional<A>> {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X>
  [[nodiscard]] static constexpr std::optional<std::decay_t<X>> pure(X&& x) {
    return std::optional<std::decay_t<X>>(std::forward<X>(x));
  }

  template <class G, class CA, class CB>
  requires detail::is_optional_context<std::remove_cvref_t<CA>> &&
           detail::is_optional_context<std::remove_cvref_t<CB>> &&
           std::invocable<G, decltype(*std::declval<CA>()), decltype(*std::declval<CB>())>
  [[nodiscard]] static constexpr auto combine(G&& g, CA&& a, CB&& b) {
    using R = std::decay_t<
        std::invoke_result_t<G, decltype(*std::forward<CA>(a)), decltype(*std::forward<CB>(b))>>;
    if (!a || !b)
      return std::optional<R>();
    return std::optional<R>(
        detail::invoke(std::forward<G>(g), *std::forward<CA>(a), *std::forward<CB>(b)));
  }
};

/// An empty optional is less than any other; two others compare by their contents.
template <class T>
requires detail::element_compare<T>
struct CompareTraits<std::optional<T>> {
  static constexpr Ordering compare(const std::optional<T>& a, const std::optional<T>& b) {
    if (!a || !b)
      return a ? Ordering::GT : b ? Ordering::LT : Ordering::EQ;
    return detail::compareElements(*a, *b);
  }
};

/// `Nothing`, `Just 5`, `Just (-5)`, `Just (Just 5)` (the content at precedence 11); `Just ...`
/// in parentheses at d >= 11, `(Just 5)`.
template <Show U>
struct ShowTraits<std::optional<U>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int d, const std::optional<U>& x,
                                                 std::string& out) {
    if (!x) {
      out += "Nothing";
      return;
    }
    const bool parenthesized = d >= 11;
    if (parenthesized)
      out += '(';
    out += "Just ";
    detail::appendPrec(11, *x, out);
    if (parenthesized)
      out += ')';
  }
};

} // namespace v1
} // namespace trevolt
