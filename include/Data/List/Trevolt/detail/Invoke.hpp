// SPDX-License-Identifier: BSL-1.0
// Calling a caller's function as std::invoke would, without <functional>, which costs a
// translation unit more than most of what the library takes from the standard library.
#pragma once

#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

template <class M>
struct member_class;
template <class T, class C>
struct member_class<T C::*> {
  using type = C;
};

// The member of an object, of a reference to one, or of what a pointer points to.
template <class M, class Object, class... Args>
constexpr decltype(auto) invokeMember(M member, Object&& object, Args&&... args) {
  using C = typename member_class<M>::type;
  if constexpr (std::is_base_of_v<C, std::remove_cvref_t<Object>>) {
    if constexpr (std::is_member_function_pointer_v<M>) {
      return (std::forward<Object>(object).*member)(std::forward<Args>(args)...);
    } else {
      return std::forward<Object>(object).*member;
    }
  } else if constexpr (std::is_member_function_pointer_v<M>) {
    return ((*std::forward<Object>(object)).*member)(std::forward<Args>(args)...);
  } else {
    return (*std::forward<Object>(object)).*member;
  }
}

// f(args...), or for a pointer to member the member of the first argument, as std::invoke does,
// so that std::is_invocable and std::invoke_result (of <type_traits>) describe the call. The one
// form left out is a std::reference_wrapper as the object of a member pointer, which would need
// <functional>.
template <class F, class... Args>
constexpr decltype(auto) invoke(F&& f,
                                Args&&... args) noexcept(std::is_nothrow_invocable_v<F, Args...>) {
  if constexpr (std::is_member_pointer_v<std::remove_cvref_t<F>>) {
    return detail::invokeMember(std::remove_cvref_t<F>(f), std::forward<Args>(args)...);
  } else {
    return std::forward<F>(f)(std::forward<Args>(args)...);
  }
}

// What std::identity does, without <functional>, which declares it: `sequence` traverses with it.
struct Itself {
  template <class T>
  [[nodiscard]] constexpr T&& operator()(T&& x) const noexcept {
    return std::forward<T>(x);
  }
};

} // namespace detail
} // namespace v1
} // namespace trevolt
