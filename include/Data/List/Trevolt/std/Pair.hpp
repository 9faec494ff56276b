// SPDX-License-Identifier: BSL-1.0
// `std::pair` in the library's families: ordered by its first component, then by its second;
// rendered as `(a,b)`.
#pragma once

#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <string>
#include <utility>

namespace trevolt {
inline namespace v1 {

/// Pairs compare by their first components, then by their second.
template <class A, class B>
requires detail::element_compare<A> && detail::element_compare<B>
struct CompareTraits<std::pair<A, B>> {
  static constexpr Ordering compare(const std::pair<A, B>& a, const std::pair<A, B>& b) {
    if (const Ordering o = detail::compareElements(a.first, b.first); o != Ordering::EQ)
      return o;
    return detail::compareElements(a.second, b.second);
  }
};

/// `(1,2)`, `("a",'b')`: both components at precedence 0, and never more parentheses.
template <Show A, Show B>
struct ShowTraits<std::pair<A, B>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, const std::pair<A, B>& p, std::string& out) {
    out += '(';
    detail::appendPrec(0, p.first, out);
    out += ',';
    detail::appendPrec(0, p.second, out);
    out += ')';
  }
};

} // namespace v1
} // namespace trevolt
