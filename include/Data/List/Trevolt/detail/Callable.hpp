// SPDX-License-Identifier: BSL-1.0
// What the operations that take a caller's function ask of it, as concepts named for the
// requirement. An operation lists them in its requires-clause, the call first and then its result,
// ahead of anything else that a function that does not fit could fail, so that the message a
// compiler gives names them: Clang prints the first that fails with its types ("because
// 'std::is_invocable_v<(lambda) &, const int &>' evaluated to false"), GCC prints the whole
// requires-clause with the candidate and then the failed concept. Each is one constraint of its
// own rather than a wrapper of a standard concept, which would add a level of notes before the
// types are shown.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// F can be called with arguments of the types Args: the forms in which the operation hands them
// over, such as `const T&` for an element that is lent.
template <class F, class... Args>
concept function_callable_with = std::is_invocable_v<F, Args...>;

// What the function returned, R, can be tested as a bool, as a predicate's answer is (the
// standard's boolean-testable: converts to bool, and so does its negation).
template <class R>
concept function_result_testable_as_bool = std::is_convertible_v<R, bool> && requires(R&& r) {
  { !std::forward<R>(r) } -> std::convertible_to<bool>;
};

// What the function returned, R, gives the element U of a new value: an object type made from R.
// U is R decayed, unless the operation says otherwise.
template <class R, class U = std::decay_t<R>>
concept function_result_is_an_element = std::is_object_v<U> && std::is_constructible_v<U, R>;

// What the function returned, R, converts to the element type T it replaces.
template <class R, class T>
concept function_result_converts_to =
    std::is_convertible_v<R, T> && requires { static_cast<T>(std::declval<R>()); };

} // namespace detail
} // namespace v1
} // namespace trevolt
