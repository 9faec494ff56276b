// SPDX-License-Identifier: BSL-1.0
// The rendering family's machinery: the concept `Show`, its two customization channels, and the
// entry points `showsPrec`, `show`, `showList`, `appendShowsPrec` and `appendShowList`.
//
// Include Data/List/Trevolt/Show.hpp rather than this header: it brings the standard types' and
// the value's renderings with it, and whether a type renders must be asked only where every
// rendering the library supplies is in sight.
//
// Everything renders by appending to one `std::string`: each piece is written once, where it
// belongs, and the caller's following text is attached once, at the end. So the time to render
// is linear in the length of the text, also for long lists and deep nesting.
#pragma once

#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace trevolt {
inline namespace v1 {

/// The trait channel of rendering. Specialize it for an element type T with
///
///     static void showsPrec(int d, const T& x, std::string& out);  // x at precedence d
///     static void showList(ListView<T> xs, std::string& out);      // optional: a list of T
///
/// or, in place of the specialization, declare beside T (where argument-dependent lookup finds
/// them) the functions of the other channel, which have names of their own:
///
///     void trevoltShowsPrec(int d, const T& x, std::string& out);
///     void trevoltShowList(trevolt::ListView<T> xs, std::string& out);  // optional
///
/// The specialization wins where both exist. Without a list hook, lists of T take the standard
/// list form "[a,b,c]" (each element at precedence 0). The list hook gets a view, as a side of a
/// value may lie in two runs of memory; a `List<T>`, a `std::vector<T>` and a span convert to it.
/// Both hooks append and never change what `out` held before; they render the parts of a
/// composite with `appendShowsPrec` and `appendShowList`, which append too. An error they raise
/// passes out of the library unchanged. The library supplies the specializations for the
/// standard types and lists (Data/List/Trevolt/ShowStd.hpp) and for `Trevolt<U>` where U renders.
///
/// Precedence follows the usual convention: 0 never needs parentheses (top level, a list element,
/// a record field); 11 is the argument of a prefix application.
template <class T>
struct ShowTraits {};

namespace detail {

// Keep ordinary lookup from the enclosing namespaces out of the hook calls below, so that only
// the caller's functions beside T, found by argument-dependent lookup, take part.
// Declared and never defined, not deleted: GCC 11 drops argument-dependent lookup for a call whose
// ordinary lookup finds a deleted function.
void trevoltShowsPrec();
void trevoltShowList();

template <class T>
concept traits_shows_prec =
    requires(int d, const T& x, std::string& out) { ShowTraits<T>::showsPrec(d, x, out); };

template <class T>
concept adl_shows_prec =
    requires(int d, const T& x, std::string& out) { trevoltShowsPrec(d, x, out); };

template <class T>
concept traits_show_list =
    requires(ListView<T> xs, std::string& out) { ShowTraits<T>::showList(xs, out); };

template <class T>
concept adl_show_list = requires(ListView<T> xs, std::string& out) { trevoltShowList(xs, out); };

} // namespace detail

/// T renders as text: `ShowTraits<T>` has a `showsPrec`, or argument-dependent lookup finds a
/// `trevoltShowsPrec` beside T. `Trevolt<U>`, `List<U>`, `ListView<U>`, `std::vector<U>` and
/// `std::optional<U>` render exactly when U does, `std::pair<A, B>` when both do.
template <class T>
concept Show = detail::traits_shows_prec<T> || detail::adl_shows_prec<T>;

namespace detail {

// Room for `extra` more characters, growing geometrically (std::string::reserve need not), so
// that reserving ahead of each piece never makes appending quadratic.
//
// The helpers that append take the string as a template parameter (always std::string): a call on
// a std::string that is not dependent would have every translation unit instantiate the string
// members it names, rendering or not.
template <class String>
TREVOLT_CONSTEXPR_STRING void reserveMore(String& out, std::size_t extra) {
  if (out.capacity() - out.size() < extra) {
    out.reserve(detail::larger(out.size() + extra, 2 * out.capacity()));
  }
}

template <Show T>
TREVOLT_CONSTEXPR_STRING void appendPrec(int d, const T& x, std::string& out) {
  if constexpr (traits_shows_prec<T>) {
    ShowTraits<T>::showsPrec(d, x, out);
  } else {
    trevoltShowsPrec(d, x, out);
  }
}

// The standard list form of the elements in the runs [a, a + na) and [b, b + nb), in order: "[",
// the elements at precedence 0 separated by ",", "]". The one body of the form, for a view and for
// a side of a value read off its buffer alike.
template <Show T>
TREVOLT_CONSTEXPR_STRING void appendStandardRuns(const T* a, std::size_t na, const T* b,
                                                 std::size_t nb, std::string& out) {
  reserveMore(out, na + nb + 2);
  out += '[';
  // The runs' bounds in arrays, not a braced list of spans, whose helpers are as many more
  // functions to instantiate as the loop itself.
  const T* const starts[] = {a, b};
  const std::size_t lengths[] = {na, nb};
  bool first = true;
  for (std::size_t r = 0; r != 2; ++r) {
    for (const T* x = starts[r]; x != starts[r] + lengths[r]; ++x) {
      if (!first)
        out += ',';
      first = false;
      detail::appendPrec(0, *x, out);
    }
  }
  out += ']';
}

// The standard list form of a view. Pointers, not the spans' iterators, whose operators a
// module's importer cannot reach.
template <Show T>
TREVOLT_CONSTEXPR_STRING void appendStandardList(const ListView<T>& xs, std::string& out) {
  const auto runs = xs.segments();
  detail::appendStandardRuns(runs.first.data(), runs.first.size(), runs.second.data(),
                             runs.second.size(), out);
}

template <Show T>
TREVOLT_CONSTEXPR_STRING void appendList(const ListView<T>& xs, std::string& out) {
  if constexpr (traits_show_list<T>) {
    ShowTraits<T>::showList(xs, out);
  } else if constexpr (adl_show_list<T>) {
    trevoltShowList(xs, out);
  } else {
    detail::appendStandardList(xs, out);
  }
}

template <class R>
using list_element_t = std::remove_cv_t<std::ranges::range_value_t<R>>;

// What the list entry points take: anything a view of rendered elements can be made of (a
// `List`, a `ListView`, a `std::vector`, a span), so `std::vector<bool>` is not among them.
template <class R>
concept show_list_range = std::ranges::range<R> && Show<list_element_t<R>> &&
                          std::constructible_from<ListView<list_element_t<R>>, R&>;

// Whatever a failed rendering appended is taken back, so `out` is as it was before the call.
template <class String, class Render>
TREVOLT_CONSTEXPR_STRING void appendOrRollBack(String& out, Render render) {
  const std::size_t mark = out.size();
  TREVOLT_TRY {
    render();
  }
  TREVOLT_CATCH_ALL {
    out.resize(mark);
    TREVOLT_RETHROW;
  }
}

// A hook calling the public `showsPrec` or `showList` with its buffer, where it meant the
// appending form, would compile (the buffer converts to the following text) and drop its text.
// A modifiable std::string as the following text is taken for that mistake.
template <class X>
inline constexpr bool buffer_for_following_text = false;

} // namespace detail

inline namespace fn {

/// `appendShowsPrec(d, x, out)`: appends the rendering of x at precedence d to out. The entry
/// point for a hook of the caller's own that renders the parts of a composite type. O(length of
/// the text appended), plus what T's hooks cost. If a hook throws, the error passes out unchanged
/// and out is as it was before the call.
struct appendShowsPrec_fn {
  template <Show X>
  TREVOLT_CONSTEXPR_STRING void operator()(int d, const X& x, std::string& out) const {
    detail::appendOrRollBack(out, [&] { detail::appendPrec(d, x, out); });
  }
};
inline constexpr appendShowsPrec_fn appendShowsPrec{};

/// `appendShowList(xs, out)`: appends the list form of xs (X's list hook; the standard "[a,b,c]"
/// when X has none) to out. xs is a `List`, a `ListView`, a `std::vector`, a `std::span` or a
/// braced list. O(length of the text appended), plus what X's hooks cost. If a hook throws, the
/// error passes out unchanged and out is as it was before the call.
struct appendShowList_fn {
  template <detail::show_list_range R>
  TREVOLT_CONSTEXPR_STRING void operator()(R&& xs, std::string& out) const {
    const ListView<detail::list_element_t<R>> view(xs);
    detail::appendOrRollBack(out, [&] { detail::appendList(view, out); });
  }
  template <Show X>
  TREVOLT_CONSTEXPR_STRING void operator()(std::initializer_list<X> xs, std::string& out) const {
    (*this)(std::span<const X>(xs.begin(), xs.size()), out);
  }
};
inline constexpr appendShowList_fn appendShowList{};

/// `showsPrec(d, x, following)`: the rendering of x at precedence d, then `following`, as a new
/// string. For a `Trevolt` it is the record form, in parentheses exactly when d >= 11 (a signed
/// test, no other threshold). O(length of the result), plus what the element's hooks cost.
/// A modifiable `std::string` as `following` does not compile: it is a hook's buffer passed here
/// by mistake (`appendShowsPrec` appends); pass other text as a `std::string_view`.
struct showsPrec_fn {
  template <Show X>
  [[nodiscard]] TREVOLT_CONSTEXPR_STRING std::string
  operator()(int d, const X& x, std::string_view following = {}) const {
    std::string out;
    detail::appendPrec(d, x, out);
    out += following;
    return out;
  }
  template <Show X>
  void operator()(int, const X&, std::string&) const {
    static_assert(detail::buffer_for_following_text<X>,
                  "trevolt::showsPrec returns a new string and never appends to its third "
                  "argument: a hook renders into its buffer with trevolt::appendShowsPrec(d, x, "
                  "out); to pass a std::string as following text, pass std::string_view(text)");
  }
};
inline constexpr showsPrec_fn showsPrec{};

/// `show(x)`: `showsPrec(0, x)`, the rendering alone; never in parentheses.
/// O(length of the result), plus what the element's hooks cost.
struct show_fn {
  template <Show X>
  [[nodiscard]] TREVOLT_CONSTEXPR_STRING std::string operator()(const X& x) const {
    std::string out;
    detail::appendPrec(0, x, out);
    return out;
  }
};
inline constexpr show_fn show{};

/// `showList(xs, following)`: the list form of xs, then `following`, as a new string. For
/// `Trevolt` values and most element types that is "[", the values at precedence 0 separated by
/// ",", "]"; "[]" when empty. xs is a `List`, a `ListView`, a `std::vector`, a `std::span` or a
/// braced list. O(length of the result), plus what the element's hooks cost. As for `showsPrec`,
/// a modifiable `std::string` as `following` does not compile (`appendShowList` appends).
struct showList_fn {
  template <detail::show_list_range R>
  [[nodiscard]] TREVOLT_CONSTEXPR_STRING std::string
  operator()(R&& xs, std::string_view following = {}) const {
    std::string out;
    detail::appendList(ListView<detail::list_element_t<R>>(xs), out);
    out += following;
    return out;
  }
  template <Show X>
  [[nodiscard]] TREVOLT_CONSTEXPR_STRING std::string
  operator()(std::initializer_list<X> xs, std::string_view following = {}) const {
    return (*this)(std::span<const X>(xs.begin(), xs.size()), following);
  }
  template <detail::show_list_range R>
  void operator()(R&&, std::string&) const {
    static_assert(detail::buffer_for_following_text<R>,
                  "trevolt::showList returns a new string and never appends to its second "
                  "argument: a hook renders into its buffer with trevolt::appendShowList(xs, "
                  "out); to pass a std::string as following text, pass std::string_view(text)");
  }
  template <Show X>
  void operator()(std::initializer_list<X>, std::string&) const {
    static_assert(detail::buffer_for_following_text<X>,
                  "trevolt::showList returns a new string and never appends to its second "
                  "argument: a hook renders into its buffer with trevolt::appendShowList(xs, "
                  "out); to pass a std::string as following text, pass std::string_view(text)");
  }
};
inline constexpr showList_fn showList{};

} // namespace fn
} // namespace v1
} // namespace trevolt
