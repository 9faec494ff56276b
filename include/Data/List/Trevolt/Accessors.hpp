// Field accessors: read, replace or change one field through a function and a context of the
// caller's choosing.
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace trevolt {
namespace detail {

// The rebuild functions own the two fields they keep, so a context that stores one (or calls it
// later, or several times) cannot dangle. Called as an rvalue they move the fields into the new
// value; called as an lvalue they copy, and can be called again, which needs a copyable T.
template <class T>
struct RebuildBefore {
  T keptCurrent;
  List<T> keptAfter;
  constexpr Trevolt<T> operator()(List<T> n) const&
  requires std::copy_constructible<T>
  {
    return Trevolt<T>(std::move(n), keptCurrent, keptAfter);
  }
  constexpr Trevolt<T> operator()(List<T> n) && {
    return Trevolt<T>(std::move(n), std::move(keptCurrent), std::move(keptAfter));
  }
};

template <class T>
struct RebuildCurrent {
  List<T> keptBefore;
  List<T> keptAfter;
  constexpr Trevolt<T> operator()(T n) const&
  requires std::copy_constructible<T>
  {
    return Trevolt<T>(keptBefore, std::move(n), keptAfter);
  }
  constexpr Trevolt<T> operator()(T n) && {
    return Trevolt<T>(std::move(keptBefore), std::move(n), std::move(keptAfter));
  }
};

template <class T>
struct RebuildAfter {
  List<T> keptBefore;
  T keptCurrent;
  constexpr Trevolt<T> operator()(List<T> n) const&
  requires std::copy_constructible<T>
  {
    return Trevolt<T>(keptBefore, keptCurrent, std::move(n));
  }
  constexpr Trevolt<T> operator()(List<T> n) && {
    return Trevolt<T>(std::move(keptBefore), std::move(keptCurrent), std::move(n));
  }
};

} // namespace detail

inline namespace fn {

// The caller's function runs before the other two fields are taken from z, so when it throws
// they are still in z. On an rvalue z the accessed field is handed over as an rvalue, which a
// context that keeps it (reading with `Const`) takes without a copy.

/// `before(f, z)`: f applied to `_before`, giving a context c; the result is
/// `fmap(n -> z with _before = n, c)`. f is called once; O(1) besides f and the context's mapping,
/// plus a copy of the two other fields when z is an lvalue.
///
/// Laws (for the identity context): setting what was read changes nothing; reading what was set
/// gives it back; setting twice is setting the second value.
struct before_fn {
  template <class T, class F>
  requires std::copy_constructible<T> && std::invocable<F, const List<T>&> &&
           Mappable<std::invoke_result_t<F, const List<T>&>, detail::RebuildBefore<T>>
  [[nodiscard]] constexpr auto operator()(F&& f, const Trevolt<T>& z) const {
    auto c = std::invoke(std::forward<F>(f), z._before);
    return trevolt::fmap(detail::RebuildBefore<T>{z._current, z._after}, std::move(c));
  }
  template <class T, class F>
  requires std::invocable<F, List<T>&&> &&
           Mappable<std::invoke_result_t<F, List<T>&&>, detail::RebuildBefore<T>>
  [[nodiscard]] constexpr auto operator()(F&& f, Trevolt<T>&& z) const {
    auto c = std::invoke(std::forward<F>(f), std::move(z._before));
    return trevolt::fmap(detail::RebuildBefore<T>{std::move(z._current), std::move(z._after)},
                         std::move(c));
  }
};
inline constexpr before_fn before{};

/// `current(f, z)`: f applied to `_current`, giving a context c; the result is
/// `fmap(n -> z with _current = n, c)`. f is called once; O(1) besides f and the context's
/// mapping, plus a copy of the two lists when z is an lvalue.
struct current_fn {
  template <class T, class F>
  requires std::copy_constructible<T> && std::invocable<F, const T&> &&
           Mappable<std::invoke_result_t<F, const T&>, detail::RebuildCurrent<T>>
  [[nodiscard]] constexpr auto operator()(F&& f, const Trevolt<T>& z) const {
    auto c = std::invoke(std::forward<F>(f), z._current);
    return trevolt::fmap(detail::RebuildCurrent<T>{z._before, z._after}, std::move(c));
  }
  template <class T, class F>
  requires std::invocable<F, T&&> &&
           Mappable<std::invoke_result_t<F, T&&>, detail::RebuildCurrent<T>>
  [[nodiscard]] constexpr auto operator()(F&& f, Trevolt<T>&& z) const {
    auto c = std::invoke(std::forward<F>(f), std::move(z._current));
    return trevolt::fmap(detail::RebuildCurrent<T>{std::move(z._before), std::move(z._after)},
                         std::move(c));
  }
};
inline constexpr current_fn current{};

/// `after(f, z)`: f applied to `_after`, giving a context c; the result is
/// `fmap(n -> z with _after = n, c)`. f is called once; O(1) besides f and the context's mapping,
/// plus a copy of the two other fields when z is an lvalue.
struct after_fn {
  template <class T, class F>
  requires std::copy_constructible<T> && std::invocable<F, const List<T>&> &&
           Mappable<std::invoke_result_t<F, const List<T>&>, detail::RebuildAfter<T>>
  [[nodiscard]] constexpr auto operator()(F&& f, const Trevolt<T>& z) const {
    auto c = std::invoke(std::forward<F>(f), z._after);
    return trevolt::fmap(detail::RebuildAfter<T>{z._before, z._current}, std::move(c));
  }
  template <class T, class F>
  requires std::invocable<F, List<T>&&> &&
           Mappable<std::invoke_result_t<F, List<T>&&>, detail::RebuildAfter<T>>
  [[nodiscard]] constexpr auto operator()(F&& f, Trevolt<T>&& z) const {
    auto c = std::invoke(std::forward<F>(f), std::move(z._after));
    return trevolt::fmap(detail::RebuildAfter<T>{std::move(z._before), std::move(z._current)},
                         std::move(c));
  }
};
inline constexpr after_fn after{};

} // namespace fn
} // namespace trevolt
