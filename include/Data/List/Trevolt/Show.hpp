// SPDX-License-Identifier: BSL-1.0
// Text rendering of a Trevolt: its record form. The header to include for rendering: it brings
// the family's machinery (ShowBase.hpp), the renderings of the scalars and the library's lists
// (ShowStd.hpp) and the standard types' (each with its type's other instances, under std/).
//
// `Trevolt<T>`: `Trevolt {_before = [1,2], _current = 3, _after = [4,5]}`, in parentheses at
// d >= 11 (d the precedence of the surrounding text); `_before` and `_after` in T's list form,
// `_current` at precedence 0.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/ShowStd.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Runs.hpp>
#include <Data/List/Trevolt/std/Optional.hpp>
#include <Data/List/Trevolt/std/Pair.hpp>
#include <Data/List/Trevolt/std/String.hpp>
#include <Data/List/Trevolt/std/StringView.hpp>
#include <Data/List/Trevolt/std/Vector.hpp>

#include <cstddef>
#include <string>

namespace trevolt {
inline namespace v1 {

/// `Trevolt<T>`: "Trevolt {_before = ", T's list form of `_before`, ", _current = ", `_current`
/// at precedence 0, ", _after = ", T's list form of `_after`, "}"; in parentheses at d >= 11.
/// T's `showsPrec` is only ever called at precedence 0, so nothing inside is parenthesized. Lists
/// of `Trevolt` values take the standard list form. O(length of the text), plus what T's hooks
/// cost; T's list hook sees each side as the view it is, without a copy.
template <Show T>
struct ShowTraits<Trevolt<T>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int d, const Trevolt<T>& z, std::string& out) {
    TREVOLT_EXPECT_VALUE("show", z);
    const bool parenthesized = d >= 11;
    if (parenthesized)
      out += '(';
    out += "Trevolt {_before = ";
    appendSide(z, 0, detail::focusOf(z), out);
    out += ", _current = ";
    detail::appendPrec(0, detail::currentOf(z), out);
    out += ", _after = ";
    appendSide(z, detail::focusOf(z) + 1, detail::sizeOf(z), out);
    out += '}';
    if (parenthesized)
      out += ')';
  }

private:
  // The elements [from, to) of z in T's list form. Without a list hook, straight from the runs of
  // the buffer: a view of the side would be built only to be taken apart again.
  static TREVOLT_CONSTEXPR_STRING void appendSide(const Trevolt<T>& z, std::size_t from,
                                                  std::size_t to, std::string& out) {
    if constexpr (detail::traits_show_list<T> || detail::adl_show_list<T>) {
      detail::appendList(detail::viewOf(detail::Access::items(z), from, to), out);
    } else {
      const detail::Runs<T> r = detail::Access::items(z).runs(from, to);
      detail::appendStandardRuns(r.first, r.split, r.second, r.size - r.split, out);
    }
  }
};

} // namespace v1
} // namespace trevolt
