// The traversal family: traverse and sequence in the library's contexts and in contexts of a
// user's own, the order of the calls, the early stop, both forms of the argument, errors of the
// caller's function, the laws, and the customization point that makes a context.

#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/laws.hpp"
#include "support/random.hpp"

// A context of a user's own through the trait: a value with a log of what made it, the logs
// joined in the order of the effects.
namespace logs {

template <class A>
struct Writer {
  A value;
  std::string log;

  // Equality covers the log as well as the value, so a test that compares two Writers also checks
  // which effects ran and in what order.
  friend bool operator==(const Writer&, const Writer&) = default;
};

// The specialization below matches the bare Writer type alone, so a constraint has to strip
// references and const from its argument first; with `const Writer<int>&` the answer here would be
// false.
template <class C>
inline constexpr bool is_writer = false;
template <class A>
inline constexpr bool is_writer<Writer<A>> = true;

} // namespace logs

template <class A>
struct trevolt::FunctorTraits<logs::Writer<A>> {
  // The doubled parentheses make decltype see an expression instead of a member's declared type:
  // an lvalue context offers `value` as an lvalue, an rvalue one as an rvalue. The constraint thus
  // asks about the very call made in the body, and G& stands there because g is invoked as an
  // lvalue.
  template <class G, class C>
  requires std::invocable<G&, decltype((std::declval<C>().value))>
  static auto fmap(G&& g, C&& c) {
    using B = std::decay_t<std::invoke_result_t<G&, decltype((std::forward<C>(c).value))>>;
    // c is forwarded twice, but each time a different member is taken from it. Forwarding is just
    // a cast, so moving `value` into the call leaves `log` whole for the second initializer.
    return logs::Writer<B>{std::invoke(g, std::forward<C>(c).value), std::forward<C>(c).log};
  }
};

template <class A>
struct trevolt::ApplicativeTraits<logs::Writer<A>> {
  template <class X>
  static logs::Writer<std::decay_t<X>> pure(X&& x) {
    return {std::forward<X>(x), ""};
  }
  // a and b may hold values of different types, as they do when a traversal combines a partly
  // gathered result with the next answer. The result type comes from g alone, decayed so that a g
  // returning a reference still yields a Writer that owns its value.
  template <class G, class CA, class CB>
  requires logs::is_writer<std::remove_cvref_t<CA>> && logs::is_writer<std::remove_cvref_t<CB>>
  static auto combine(G&& g, CA&& a, CB&& b) {
    // The log of a goes first, so logs "1" and "2" join to "12". UserContextThroughTheTrait
    // depends on this order when it expects "12345" from five elements.
    std::string log = a.log + b.log;
    using R = std::decay_t<std::invoke_result_t<G&, decltype((std::forward<CA>(a).value)),
                                                decltype((std::forward<CB>(b).value))>>;
    return logs::Writer<R>{std::invoke(g, std::forward<CA>(a).value, std::forward<CB>(b).value),
                           std::move(log)};
  }
};

// A context of a user's own through argument-dependent lookup alone: several answers, combined by
// the library's own vector combination, so the general traversal can be held against the one
// that std::vector takes.
namespace many {

template <class A>
struct Many {
  std::vector<A> items;

  friend bool operator==(const Many&, const Many&) = default;
};

template <class C>
inline constexpr bool is_many = false;
template <class A>
inline constexpr bool is_many<Many<A>> = true;

// Found by argument-dependent lookup on Many. The qualified call in the body goes to the library's
// mapping of the vector inside, and the element type of the new Many is read off the vector that
// comes back, so g may change the type.
template <class G, class C>
requires is_many<std::remove_cvref_t<C>>
auto fmap(G&& g, C&& c) {
  auto items = trevolt::fmap(std::forward<G>(g), std::forward<C>(c).items);
  return Many<typename decltype(items)::value_type>{std::move(items)};
}

// C cannot be deduced from x, so it travels in the type_identity tag. The tag also brings this
// namespace into argument-dependent lookup, which an x of type int would not. The result holds the
// type of x and not the element type of C: a string lifted with C = Many<int> gives
// Many<std::string>.
template <class C, class X>
requires is_many<C>
Many<std::decay_t<X>> trevoltPure(std::type_identity<C>, X&& x) {
  // The outer braces initialize Many and the inner ones its vector from a list of one element. An
  // int x therefore becomes a single answer with the value x, not x answers.
  return {{std::forward<X>(x)}};
}

// V, taken from the items of a, serves to select the vector's traits; the items of b may have
// another element type. Forwarding a and b before naming their items passes an rvalue's vector on
// as an rvalue, so its elements can be handed over.
template <class G, class CA, class CB>
requires is_many<std::remove_cvref_t<CA>> && is_many<std::remove_cvref_t<CB>>
auto trevoltCombine(G&& g, CA&& a, CB&& b) {
  using V = std::remove_cvref_t<decltype(a.items)>;
  auto items = trevolt::ApplicativeTraits<V>::combine(std::forward<G>(g), std::forward<CA>(a).items,
                                                      std::forward<CB>(b).items);
  return Many<typename decltype(items)::value_type>{std::move(items)};
}

} // namespace many

// A context with both the trait and the hooks beside it: each says which one combined.
namespace both {

template <class A>
struct Tagged {
  A value;
  std::string by;
};

// Mapping keeps the tag it finds. If the traversal maps before or after it combines, `by` still
// tells which combination ran.
template <class G, class A>
auto fmap(G&& g, const Tagged<A>& t) {
  return Tagged<std::decay_t<std::invoke_result_t<G&, const A&>>>{std::invoke(g, t.value), t.by};
}

template <class C, class X>
Tagged<std::decay_t<X>> trevoltPure(std::type_identity<C>, X&& x) {
  return {std::forward<X>(x), "hook"};
}

// Does the same work as the trait's combine below and differs in the tag alone, so the choice
// between the two shows in `by` and not in the value.
template <class G, class A, class B>
auto trevoltCombine(G&& g, const Tagged<A>& a, const Tagged<B>& b) {
  return Tagged<std::decay_t<std::invoke_result_t<G&, const A&, const B&>>>{
      std::invoke(g, a.value, b.value), "hook"};
}

} // namespace both

template <class A>
struct trevolt::ApplicativeTraits<both::Tagged<A>> {
  template <class X>
  static both::Tagged<std::decay_t<X>> pure(X&& x) {
    return {std::forward<X>(x), "trait"};
  }
  template <class G, class B, class C>
  static auto combine(G&& g, const both::Tagged<B>& a, const both::Tagged<C>& b) {
    return both::Tagged<std::decay_t<std::invoke_result_t<G&, const B&, const C&>>>{
        std::invoke(g, a.value, b.value), "trait"};
  }
};

namespace {

using trevolt::Identity;
using trevolt::List;
using trevolt::sequence;
using trevolt::traverse;
using trevolt::Trevolt;

using trevolt_test::make;
using trevolt_test::sequenceOf;
using trevolt_test::Shape;
using trevolt_test::shapes;

using Traverse = decltype(traverse);
using Sequence = decltype(sequence);

// A type of its own, so that EXPECT_THROW accepts the error raised by the test's f and no other
// runtime_error that might come out of a traversal.
struct Oops : std::runtime_error {
  Oops() : std::runtime_error("oops") {}
};

// The focus of a value and its whole sequence, for a model to build from.
std::size_t focusOf(const auto& z) {
  // The number of elements before the focus is also the focus's index in the sequence: for ({1,
  // 2}, 3, {4}) it is 2.
  return trevolt::_before(z).size();
}
std::vector<int> itemsOf(const Trevolt<int>& z) {
  return {z.begin(), z.end()};
}
// The inverse of itemsOf and focusOf taken together: items {1, 2, 3, 4} with focus 2 give ({1, 2},
// 3, {4}). It needs focus < items.size(), so items must not be empty, because the focus is read
// straight from its index.
Trevolt<int> withFocus(const std::vector<int>& items, std::size_t focus) {
  return Trevolt<int>(
      List<int>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(focus)), items[focus],
      List<int>(items.begin() + static_cast<std::ptrdiff_t>(focus) + 1, items.end()));
}

// Values of 1 to `maxLength` elements in [-20, 20] with the focus anywhere, the same each run.
std::vector<Trevolt<int>> generated(int count, int maxLength = 6) {
  // Seeded afresh at each call, so equal arguments give equal lists; the three rounds of
  // NaturalityFromOptionalToVector run over the same 200 values. Another maxLength changes how the
  // draws are reduced, and with them the whole list.
  trevolt_test::Random random(20240611U);
  std::vector<Trevolt<int>> out;
  for (int k = 0; k < count; ++k) {
    // The length is at least 1, which the two calls at the end of the loop body need: below()
    // takes a remainder by the size, and withFocus reads the element at the focus.
    std::vector<int> items(static_cast<std::size_t>(random.between(1, maxLength)));
    for (int& x : items)
      x = random.between(-20, 20);
    out.push_back(withFocus(items, random.below(items.size())));
  }
  return out;
}

// The model of the vector context: one pick from each element's answers, in nested loops over
// them in sequence order, the first element's outermost.
std::vector<std::vector<int>> combinations(const std::vector<std::vector<int>>& answers) {
  // Starts with one empty pick, not with no picks, since each round extends the prefixes already
  // there. Answers {1, 2} and {3, 4} turn {{}} into {{1}, {2}} and then into {1, 3}, {1, 4}, {2,
  // 3}, {2, 4}. An element without answers leaves `longer` empty, and the result stays empty from
  // then on.
  std::vector<std::vector<int>> out{{}};
  for (const auto& choices : answers) {
    std::vector<std::vector<int>> longer;
    for (const auto& prefix : out) {
      for (int c : choices) {
        auto picked = prefix;
        picked.push_back(c);
        longer.push_back(std::move(picked));
      }
    }
    out = std::move(longer);
  }
  return out;
}

// 0 to 2 answers per element, different for each: x, then x + 100.
std::vector<int> someAnswers(int x) {
  std::vector<int> out;
  // The remainder of a negative int is zero or negative, so 3 is added and the remainder taken
  // again: -1 gives -1, then 2, then 2. Thus x = 5 has the answers 5 and 105, x = -1 has -1 and
  // 99, and a multiple of 3 has none.
  for (int k = 0; k < ((x % 3) + 3) % 3; ++k)
    out.push_back(x + 100 * k);
  return out;
}

// 1 to 3 answers per element.
std::vector<int> severalAnswers(int x) {
  std::vector<int> out = someAnswers(x);
  // The extra answer keeps the list from being empty, so a traversal with it always has
  // combinations: x = 3 gives {-3}, and x = 5 gives {5, 105, -5}.
  out.push_back(-x);
  return out;
}

// A Trevolt answer whose sides depend on x, short enough for the products to stay small.
Trevolt<int> spread(int x) {
  // Parentheses pick the constructor from a count and a value. For x = 5 the sides have 1 and 2
  // elements, giving ({4}, 10, {6, 6}); for x = -1 the remainders are brought to 1 and 2, giving
  // ({-2}, -2, {0, 0}).
  std::vector<int> b(static_cast<std::size_t>((x % 2 + 2) % 2), x - 1);
  std::vector<int> a(static_cast<std::size_t>((x % 3 + 3) % 3), x + 1);
  return make<int>(b, 2 * x, a);
}

// The Trevolt context's model: the answers folded with `apply`, a's effects first.
Trevolt<Trevolt<int>> traversedByApply(const Trevolt<int>& z, Trevolt<int> (*f)(int)) {
  // The sequence holds at least the focus, so xs[0] exists and can start the fold. Each step then
  // turns every partial list into a function that appends one more element and applies those
  // functions to the next answer.
  const std::vector<int> xs = itemsOf(z);
  auto acc = trevolt::fmap([](int y) { return std::vector<int>{y}; }, f(xs[0]));
  for (std::size_t i = 1; i < xs.size(); ++i) {
    const auto appending = trevolt::fmap(
        [](const std::vector<int>& done) {
          // The function keeps its own copy of the list and copies it again for each y, because
          // apply may call it with several elements of the next answer, and each of those calls
          // must extend the same prefix.
          return [done](int y) {
            auto more = done;
            more.push_back(y);
            return more;
          };
        },
        acc);
    // The partial lists stand on the function side of apply, so the effects of earlier elements
    // come first. `appending` holds copies of the lists, which lets acc be replaced here.
    acc = trevolt::apply(appending, f(xs[i]));
  }
  // The folded lists have lost the focus, so its index is taken from z and put back into each of
  // them: lists of 4 elements from ({1, 2}, 3, {4}) all get their focus at index 2.
  const std::size_t focus = focusOf(z);
  return trevolt::fmap([focus](const std::vector<int>& items) { return withFocus(items, focus); },
                       acc);
}

const auto twiceOnePlus = [](int x) { return 2 * x + 1; };

using trevolt_test::Counted;
using trevolt_test::Counts;

// ---------------------------------------------------------------------------------------------
// Identity
// ---------------------------------------------------------------------------------------------

TEST(TraverseIdentity, IsMappingInEitherForm) {
  for (const Shape& s : shapes(5)) {
    const Trevolt<int> z = make(s);
    const auto viaIdentity = [](int x) { return Identity<long>{2L * x + 1}; };
    const auto expected =
        Identity<Trevolt<long>>{trevolt::fmap([](int x) { return 2L * x + 1; }, z)};
    EXPECT_EQ(traverse(viaIdentity, z), expected);
    EXPECT_EQ(traverse(viaIdentity, Trevolt<int>(z)), expected);
    // An f that cannot throw, with results of the element's own type, is the case in which an
    // rvalue's storage can be reused, as BuildsInOneAllocationOrInPlace checks. Here its values
    // are held against plain mapping.
    const auto noexceptSame = [](int x) noexcept { return Identity<int>{2 * x + 1}; };
    EXPECT_EQ(traverse(noexceptSame, Trevolt<int>(z)),
              Identity<Trevolt<int>>{trevolt::fmap(twiceOnePlus, z)});
  }
  // Results of another type, long enough to own their text, so that one moved out of an answer
  // and never destroyed would leak; and answers given as references, which are read in place.
  const Trevolt<int> z = make<int>({1, 2}, 3, {4});
  const auto named = [](int x) { return Identity{"the element number " + std::to_string(x)}; };
  static_assert(std::same_as<decltype(traverse(named, z)), Identity<Trevolt<std::string>>>);
  const auto expected = trevolt::fmap([&](int x) { return named(x).value; }, z);
  EXPECT_EQ(traverse(named, z).value, expected);
  EXPECT_EQ(traverse(named, Trevolt<int>(z)).value, expected);
  const std::vector<Identity<std::string>> names = {named(0), named(1), named(2), named(3),
                                                    named(4)};
  // The return type has to be spelled out: a lambda without it would return a copy of the table's
  // entry, and the case of answers given as references would not be tested. The elements of z, 1
  // to 4, serve as indices into `names`.
  const auto lookup = [&](int x) -> const Identity<std::string>& {
    return names[static_cast<std::size_t>(x)];
  };
  EXPECT_EQ(traverse(lookup, z).value, expected);
  EXPECT_EQ(names[3].value, "the element number 3");

  // Every answer is destroyed once its content is taken: only the results stay alive.
  const int alive = Counts::live;
  {
    const auto counted = traverse([](int x) { return Identity<Counted>{Counted(x)}; }, z);
    // Measured against the count at the start, so objects alive elsewhere do not matter. z has
    // four elements and so four results stay alive; an answer left undestroyed would raise the
    // difference.
    EXPECT_EQ(Counts::live - alive, 4);
    EXPECT_EQ(trevolt::_current(counted.value).value, 3);
    // The copy of counted.value is a temporary that is gone at the end of this statement. What
    // remains are the four elements of `counted` and the four of `raised`, hence 8 below.
    auto raised = traverse([](Counted&& c) noexcept { return Identity{Counted(c.value + 1)}; },
                           Trevolt<Counted>(counted.value));
    EXPECT_EQ(Counts::live - alive, 8);
    EXPECT_EQ(trevolt::_current(raised.value).value, 4);
  }
  EXPECT_EQ(Counts::live, alive);
}

TEST(TraverseIdentity, BuildsInOneAllocationOrInPlace) {
  const Trevolt<int> z = make<int>({1, 2, 3}, 4, {5, 6});
  {
    const trevolt_test::AllocationCounter counter;
    const auto r = traverse([](int x) { return Identity<int>{x + 1}; }, z);
    // The count is read before the result is compared, because the expected value built by the
    // next line would add allocations of its own while the counter lives.
    EXPECT_EQ(counter.count(), 1U);
    EXPECT_EQ(r.value, make<int>({2, 3, 4}, 5, {6, 7}));
  }
  Trevolt<int> w = z;
  // The address of the first element identifies the buffer. It is taken before w is moved from,
  // and the result must begin at the same address. The copy into w is likewise made before the
  // counter starts, so that it is not counted.
  const int* const storage = &*w.begin();
  const trevolt_test::AllocationCounter counter;
  const auto r = traverse([](int&& x) noexcept { return Identity<int>{x + 1}; }, std::move(w));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(&*r.value.begin(), storage);
  EXPECT_EQ(r.value, make<int>({2, 3, 4}, 5, {6, 7}));
}

// ---------------------------------------------------------------------------------------------
// std::optional
// ---------------------------------------------------------------------------------------------

TEST(TraverseOptional, AllOrNothingStoppingAtTheFirstEmptyAnswer) {
  for (const Shape& s : shapes(5)) {
    const Trevolt<int> z = make(s);
    const std::vector<int> all = sequenceOf(s);
    std::vector<int> seen;
    const auto r = traverse(
        [&](int x) {
          seen.push_back(x);
          return std::optional<int>(2 * x + 1);
        },
        z);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, trevolt::fmap(twiceOnePlus, z));
    EXPECT_EQ(seen, all);
    // Lets each position in turn be the one without an answer. The calls must include that element
    // and stop there: for elements 1, 2, 3 and missing = 1, f sees 1 and 2. This counts on the
    // elements of a shape being distinct, since an equal earlier element would stop the traversal
    // sooner.
    for (std::size_t missing = 0; missing < all.size(); ++missing) {
      seen.clear();
      const auto none = traverse(
          [&](int x) {
            seen.push_back(x);
            return x == all[missing] ? std::nullopt : std::optional<int>(x);
          },
          Trevolt<int>(z));
      EXPECT_FALSE(none.has_value());
      EXPECT_EQ(seen, std::vector<int>(all.begin(),
                                       all.begin() + static_cast<std::ptrdiff_t>(missing) + 1));
    }
  }
}

TEST(TraverseOptional, GathersIntoOneAllocation) {
  const Trevolt<std::int64_t> z(List<std::int64_t>{1, 2}, 3, List<std::int64_t>{4, 5, 6});
  {
    const trevolt_test::AllocationCounter counter;
    const auto r = traverse([](std::int64_t x) { return std::optional(x * 10); }, z);
    EXPECT_EQ(counter.count(), 1U);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(trevolt::_current(*r), 30);
  }
  const trevolt_test::AllocationCounter counter;
  // The first element already answers with nothing, so the traversal must end without having
  // allocated room for results.
  EXPECT_FALSE(traverse([](std::int64_t) { return std::optional<std::int64_t>(); }, z));
  EXPECT_EQ(counter.count(), 0U);
}

// ---------------------------------------------------------------------------------------------
// std::vector
// ---------------------------------------------------------------------------------------------

TEST(TraverseVector, EveryCombinationInNestedLoopOrder) {
  // Two answers for each of three elements make 2 * 2 * 2 = 8 combinations. The last element's
  // answer changes fastest, as in the innermost of nested loops, so the results begin with 3 and
  // 30 in the last place.
  const Trevolt<int> z = make<int>({1}, 2, {3});
  const auto r = traverse([](int x) { return std::vector<int>{x, 10 * x}; }, z);
  const std::vector<Trevolt<int>> expected = {
      make<int>({1}, 2, {3}),   make<int>({1}, 2, {30}),   make<int>({1}, 20, {3}),
      make<int>({1}, 20, {30}), make<int>({10}, 2, {3}),   make<int>({10}, 2, {30}),
      make<int>({10}, 20, {3}), make<int>({10}, 20, {30}),
  };
  EXPECT_EQ(r, expected);

  for (const Shape& s : shapes(5)) {
    // someAnswers gives nothing for multiples of 3, which empties the whole result, while
    // severalAnswers always leaves some combinations. Between them they cover both outcomes with
    // answer lists of uneven length.
    for (auto answer : {someAnswers, severalAnswers}) {
      const Trevolt<int> z2 = make(s);
      std::vector<int> seen;
      const auto got = traverse(
          [&](int x) {
            seen.push_back(x);
            return answer(x);
          },
          z2);
      // Every element is asked, even after an empty answer.
      EXPECT_EQ(seen, sequenceOf(s));
      std::vector<std::vector<int>> answers;
      for (int x : sequenceOf(s))
        answers.push_back(answer(x));
      std::vector<Trevolt<int>> model;
      for (const auto& items : combinations(answers))
        model.push_back(withFocus(items, s.before.size()));
      EXPECT_EQ(got, model);
    }
  }
}

TEST(TraverseVector, MovesEachAnswerIntoTheLastCombinationThatUsesIt) {
  // Answers built by emplacing, so that only the traversal copies.
  const auto answers = [](int count) {
    return [count](int x) {
      std::vector<Counted> out;
      // Without the reserve, growing the vector would relocate elements already built and might
      // add copies to the count that the traversal did not make.
      out.reserve(static_cast<std::size_t>(count));
      for (int k = 0; k < count; ++k)
        out.emplace_back(x + 10 * k);
      return out;
    };
  };
  // Strips the counting elements down to ints for comparison with an ordinary traversal. It reads
  // through const references, and the tests call it after they have checked the number of copies.
  const auto values = [](const std::vector<Trevolt<Counted>>& zs) {
    std::vector<Trevolt<int>> out;
    for (const auto& z : zs)
      out.push_back(trevolt::fmap([](const Counted& c) { return c.value; }, z));
    return out;
  };
  const Trevolt<int> z = make<int>({1}, 2, {3});
  Counts::copies = 0;
  const auto single = traverse(answers(1), z);
  EXPECT_EQ(Counts::copies, 0);
  EXPECT_EQ(values(single), std::vector{z});
  // Two answers each: 8 combinations of 3, each answer in 4 of them, so copied into 3.
  Counts::copies = 0;
  const auto pairs = traverse(answers(2), z);
  EXPECT_EQ(Counts::copies, 6 * 3);
  EXPECT_EQ(values(pairs), traverse([](int x) { return std::vector{x, x + 10}; }, z));
  // Answers of lengths 1, 2 and 3.
  Counts::copies = 0;
  // Here the element also decides how many answers it has: 1 gives {1}, 2 gives {2, 12} and 3
  // gives {3, 13, 23}, so P = 1 * 2 * 3 = 6. The copies expected below add up to 5 + 4 + 3 = 12.
  const auto mixed = traverse([&](int x) { return answers(x)(x); }, z);
  // Each answer is in P / its length = 6, 3 and 2 combinations.
  EXPECT_EQ(Counts::copies, 5 + 2 * 2 + 3 * 1);
  EXPECT_EQ(values(mixed), traverse(
                               [](int x) {
                                 std::vector<int> out;
                                 for (int k = 0; k < x; ++k)
                                   out.push_back(x + 10 * k);
                                 return out;
                               },
                               z));
}

TEST(TraverseVector, TooManyCombinationsFailBeforeAnyIsBuilt) {
  // 40 + 1 + 40 elements with two answers each have 2^81 combinations, more than a 64-bit size can
  // hold. Parentheses matter in the lists: they ask for 40 zeros, where braces could mean a list
  // of the two numbers.
  const Trevolt<int> z(List<int>(std::size_t{40}, 0), 0, List<int>(std::size_t{40}, 0));
  int calls = 0;
  EXPECT_THROW((void)traverse(
                   [&](int) {
                     ++calls;
                     return std::vector<int>{0, 1};
                   },
                   z),
               std::length_error);
  // All 81 elements were asked, since the number of combinations is known only when the last
  // answer is in; the error comes between the last call of f and the building of results.
  EXPECT_EQ(calls, 81);
}

// ---------------------------------------------------------------------------------------------
// Trevolt, and the customization point's combination
// ---------------------------------------------------------------------------------------------

TEST(TraverseTrevolt, CombinesTheAnswersAsApplyDoes) {
  for (const Shape& s : shapes(4))
    EXPECT_EQ(traverse(spread, make(s)), traversedByApply(make(s), spread));
  const auto r = traverse([](int x) { return make<int>({}, x, {-x}); }, make<int>({1}, 2, {}));
  // Like sides combine with like sides, so there are two results and not four: the focuses 1 and 2
  // form the focus, the elements after them, -1 and -2, form the one after it, and the empty sides
  // before give nothing.
  EXPECT_EQ(r, make<Trevolt<int>>({}, make<int>({1}, 2, {}), {make<int>({-1}, -2, {})}));
}

TEST(ApplicativeTraits, CombineGoesInTheOrderOfApply) {
  using trevolt::ApplicativeTraits;
  // Not symmetric in its arguments, so swapped operands show: 1 and 3 give 13, while 3 and 1 would
  // give 31.
  const auto digits = [](int a, int b) { return 10 * a + b; };
  EXPECT_EQ(
      ApplicativeTraits<std::vector<int>>::combine(digits, std::vector{1, 2}, std::vector{3, 4, 5}),
      (std::vector{13, 14, 15, 23, 24, 25}));
  EXPECT_TRUE(
      ApplicativeTraits<std::vector<int>>::combine(digits, std::vector<int>{}, std::vector{3})
          .empty());
  const Trevolt<int> za = make<int>({1, 2}, 3, {4});
  const Trevolt<int> zb = make<int>({5}, 6, {7, 8});
  const auto curried = trevolt::fmap([](int a) { return [a](int b) { return 10 * a + b; }; }, za);
  EXPECT_EQ(ApplicativeTraits<Trevolt<int>>::combine(digits, za, zb), trevolt::apply(curried, zb));
  // Worked by hand, so that the check does not rest on apply alone: the elements before are 1 and
  // 2 each with 5, the focus is 3 with 6, and those after are 4 with 7 and with 8.
  EXPECT_EQ(ApplicativeTraits<Trevolt<int>>::combine(digits, za, zb),
            make<int>({15, 25}, 36, {47, 48}));
  EXPECT_EQ(ApplicativeTraits<Trevolt<int>>::pure(7), trevolt::pure(7));

  int calls = 0;
  const auto counted = [&](int a, int b) {
    ++calls;
    return a + b;
  };
  EXPECT_EQ(
      ApplicativeTraits<std::optional<int>>::combine(counted, std::optional(1), std::optional(2)),
      std::optional(3));
  EXPECT_FALSE(ApplicativeTraits<std::optional<int>>::combine(counted, std::optional(1),
                                                              std::optional<int>()));
  // The one call comes from the pair of full optionals; the combination with an empty one must not
  // call the function at all.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ApplicativeTraits<Identity<int>>::combine(digits, Identity{4}, Identity{2}),
            Identity{42});
}

using trevolt_test::Affine;

// The laws of the customization point, for one kind of context made from ints by `make`.
template <class Make>
void expectCombineLaws(Make make) {
  using C = decltype(make(0));
  using Traits = trevolt::ApplicativeTraits<C>;
  // Application expressed through combine: the first context holds functions, the second their
  // arguments. The laws below can thus be stated for a type that offers pure and combine alone.
  const auto ap = [](const auto& u, const auto& v) {
    return Traits::combine([](const auto& f, const auto& y) { return f(y); }, u, v);
  };
  const auto pure = [](auto x) { return Traits::pure(std::move(x)); };
  const auto g = [](int x, int y) { return 10 * x + y; };
  const auto pair = [](int x, int y) { return std::pair(x, y); };
  // From -4 to 4, x and y take every remainder by 2 and by 3, with negative values among them.
  // Contexts that choose their length by a remainder therefore meet every pairing of their shapes,
  // empty ones included.
  for (int x = -4; x <= 4; ++x) {
    const C a = make(x);
    for (int y = -4; y <= 4; ++y) {
      const C b = make(y);
      EXPECT_EQ(Traits::combine(g, pure(x), pure(y)), pure(g(x, y)));
      // u and v hold functions as values of a named type. Being mapped from a and b, they have the
      // same number of answers and the same shape as those contexts.
      const auto u = trevolt::fmap([](int k) { return Affine{k, 1}; }, a);
      const auto v = trevolt::fmap([](int k) { return Affine{2, k}; }, b);
      EXPECT_TRUE(trevolt_test::applicativeLaws(trevolt_test::traitsApplicative<C>(), a, u, v,
                                                Affine{2, -3}, y))
          << x << y;
      // g is captured by reference, which is sound because `curried` does not outlive this round
      // of the loop; k must be a copy, as it belongs to the mapping call that made the inner
      // function.
      const auto curried =
          trevolt::fmap([&](int k) { return [&g, k](int m) { return g(k, m); }; }, a);
      EXPECT_EQ(Traits::combine(g, a, b), ap(curried, b)) << x << y;
      const C c = make(x - y);
      // Associativity: both groupings give each element of a the weight 100, of b 10 and of c 1.
      // Picks 1, 2 and 3 arrive as ((1, 2), 3) on the left and (1, (2, 3)) on the right, and both
      // give 123, so just the order and number of results can differ.
      const auto left = Traits::combine(
          [](const std::pair<int, int>& p, int w) { return p.first * 100 + p.second * 10 + w; },
          Traits::combine(pair, a, b), c);
      const auto right = Traits::combine(
          [](int k, const std::pair<int, int>& q) { return k * 100 + q.first * 10 + q.second; }, a,
          Traits::combine(pair, b, c));
      EXPECT_EQ(left, right) << x << y;
    }
  }
}

TEST(ApplicativeTraits, TheLibrarysContextsKeepTheLaws) {
  expectCombineLaws([](int x) { return Identity{x}; });
  // Multiples of 3 give the empty context, so the laws are also tried with nothing on one side, on
  // both and in the third place.
  expectCombineLaws([](int x) { return x % 3 == 0 ? std::nullopt : std::optional(x); });
  expectCombineLaws(severalAnswers);
  expectCombineLaws(someAnswers);
  expectCombineLaws(spread);
}

// Each element of a context given as an rvalue is handed over exactly once, at its last call; the
// same context given twice hands over nothing.
TEST(ApplicativeTraits, CombineHandsOverEachElementOfAnRvalueAtItsLastCall) {
  // One overload for each way the two operands can arrive, with "&&" noted after a handed-over
  // one. The calls are kept behind a pointer, so that copies of the function object write to the
  // same list and the call operators can be const.
  struct Seen {
    std::vector<std::string>* calls;
    std::string operator()(const std::string& a, const std::string& b) const {
      calls->push_back(a + "," + b);
      return a + b;
    }
    std::string operator()(std::string&& a, const std::string& b) const {
      calls->push_back(a + "&&," + b);
      // Within the body a is a name and so an lvalue: it is read and not emptied. The log records
      // what was handed over, while the text of the elements stays whole.
      return a + b;
    }
    std::string operator()(const std::string& a, std::string&& b) const {
      calls->push_back(a + "," + b + "&&");
      return a + b;
    }
    std::string operator()(std::string&& a, std::string&& b) const {
      calls->push_back(a + "&&," + b + "&&");
      return a + b;
    }
  };
  using V = std::vector<std::string>;
  std::vector<std::string> calls;
  V a{"a", "b"};
  V b{"x", "y"};
  // In loop order the calls are a with x, a with y, b with x, b with y. The last use of a is the
  // second call and that of x the third, while b and y both end in the fourth, which is where the
  // "&&" marks are expected.
  const auto all = trevolt::ApplicativeTraits<V>::combine(Seen{&calls}, std::move(a), std::move(b));
  EXPECT_EQ(all, (V{"ax", "ay", "bx", "by"}));
  EXPECT_EQ(calls, (V{"a,x", "a&&,y", "b,x&&", "b&&,y&&"}));

  calls.clear();
  V same{"p", "q"};
  // Both operands are the same object here. Handing over an element as the left operand would take
  // it from the right one as well, so all four calls must get const lvalues.
  EXPECT_EQ(trevolt::ApplicativeTraits<V>::combine(Seen{&calls}, std::move(same), std::move(same)),
            (V{"pp", "pq", "qp", "qq"}));
  EXPECT_EQ(calls, (V{"p,p", "p,q", "q,p", "q,q"}));

  calls.clear();
  const Trevolt<std::string> za(List<std::string>{"a", "b"}, "c", List<std::string>{});
  const Trevolt<std::string> zb(List<std::string>{"x"}, "z", List<std::string>{"w"});
  const auto r = trevolt::ApplicativeTraits<Trevolt<std::string>>::combine(
      Seen{&calls}, Trevolt<std::string>(za), Trevolt<std::string>(zb));
  EXPECT_EQ(r, Trevolt<std::string>(List<std::string>{"ax", "bx"}, "cz", List<std::string>{}));
  // In the sides before, a and b each meet just x, so each is handed over at once, and x goes with
  // the second call. The side after za's focus is empty, so w takes part in no call.
  EXPECT_EQ(calls, (V{"a&&,x", "b&&,x&&", "c&&,z&&"}));
}

// ---------------------------------------------------------------------------------------------
// Every context: the calls, both forms, errors
// ---------------------------------------------------------------------------------------------

// One f per context, each answering with a value made from x.
const auto inIdentity = [](int x) { return Identity{x}; };
const auto inOptional = [](int x) { return std::optional(x); };
// Two answers per element lead to many combinations, so an f called once per combination instead
// of once per element would show up as extra entries in callOrder.
const auto inVector = [](int x) { return std::vector{x, -x}; };
const auto inTrevolt = [](int x) { return trevolt::pure(x); };
// The log spells the element itself, so the joined log is a record of the order in which the
// effects were combined.
const auto inWriter = [](int x) { return logs::Writer<int>{x, std::to_string(x)}; };
const auto inMany = [](int x) { return many::Many<int>{{x, -x}}; };

template <class Answer>
std::vector<int> callOrder(const Trevolt<int>& z, Answer answer) {
  std::vector<int> seen;
  (void)traverse(
      [&](int x) {
        seen.push_back(x);
        return answer(x);
      },
      z);
  return seen;
}

TEST(Traverse, CallsFOnceOnEachElementInSequenceOrder) {
  for (const Shape& s : shapes(5)) {
    const Trevolt<int> z = make(s);
    const std::vector<int> all = sequenceOf(s);
    EXPECT_EQ(callOrder(z, inIdentity), all);
    EXPECT_EQ(callOrder(z, inOptional), all);
    EXPECT_EQ(callOrder(z, inVector), all);
    EXPECT_EQ(callOrder(z, inTrevolt), all);
    EXPECT_EQ(callOrder(z, inWriter), all);
    EXPECT_EQ(callOrder(z, inMany), all);
  }
}

TEST(Traverse, UserContextThroughTheTrait) {
  const Trevolt<int> z = make<int>({1, 2}, 3, {4, 5});
  EXPECT_EQ(traverse(inWriter, z), (logs::Writer<Trevolt<int>>{z, "12345"}));
  EXPECT_EQ(traverse(
                [](int x) {
                  return logs::Writer<std::string>{std::to_string(x), "."};
                },
                z)
                .value,
            make<std::string>({"1", "2"}, "3", {"4", "5"}));
  // With a single element there is no second answer to combine with; the log must be that of the
  // one answer, with nothing added.
  EXPECT_EQ(traverse(inWriter, trevolt::wrap(9)),
            (logs::Writer<Trevolt<int>>{trevolt::wrap(9), "9"}));
}

TEST(Traverse, UserContextThroughArgumentDependentLookupAgreesWithVector) {
  for (const Shape& s : shapes(4)) {
    const Trevolt<int> z = make(s);
    EXPECT_EQ(traverse([](int x) { return many::Many<int>{severalAnswers(x)}; }, z).items,
              traverse(severalAnswers, z));
    EXPECT_EQ(traverse([](int x) { return many::Many<int>{someAnswers(x)}; }, z).items,
              traverse(someAnswers, z));
  }
  // The trait wins over the hooks beside the type.
  const auto tagged = traverse(
      [](int x) {
        return both::Tagged<int>{x, ""};
      },
      make<int>({1}, 2, {}));
  // Two elements are needed for this check, since they make the traversal combine. The tag that f
  // gives its answers is neither "trait" nor "hook", and mapping keeps tags, so "trait" can only
  // come from the trait.
  EXPECT_EQ(tagged.by, "trait");
  EXPECT_EQ(tagged.value, make<int>({1}, 2, {}));
}

// Records how each element reaches f: as a const lvalue or as an rvalue.
template <bool NothrowOnRvalues>
struct Category {
  std::vector<std::string>* seen;
  std::optional<std::string> operator()(const std::string& x) const {
    seen->push_back("const&");
    return x;
  }
  // The template argument decides just whether this overload promises not to throw. Category<true>
  // and Category<false> otherwise behave alike, so a difference in what they record comes from the
  // traversal's choice.
  std::optional<std::string> operator()(std::string&& x) const noexcept(NothrowOnRvalues) {
    seen->push_back("&&");
    return std::move(x);
  }
};

TEST(Traverse, AnRvalueIsHandedOverOnlyToAnFThatCannotThrow) {
  using V = std::vector<std::string>;
  const Trevolt<std::string> z(List<std::string>{"a"}, "b", List<std::string>{"c"});
  V seen;
  EXPECT_EQ(*traverse(Category<true>{&seen}, z), z);
  EXPECT_EQ(seen, V(3, "const&"));

  seen.clear();
  EXPECT_EQ(*traverse(Category<true>{&seen}, Trevolt<std::string>(z)), z);
  EXPECT_EQ(seen, V(3, "&&"));

  seen.clear();
  // An rvalue given to an f that may throw: if elements were moved out and a later call threw, the
  // value could not be put back. They are therefore read as const lvalues, which
  // expectThrowLeavesValue relies on as well.
  EXPECT_EQ(*traverse(Category<false>{&seen}, Trevolt<std::string>(z)), z);
  EXPECT_EQ(seen, V(3, "const&"));

  seen.clear();
  const Trevolt<std::string> c = z;
  // Moving a const value gives a const rvalue, whose elements cannot be moved from, so even an f
  // that cannot throw receives them as const lvalues.
  EXPECT_EQ(*traverse(Category<true>{&seen}, std::move(c)), z);
  EXPECT_EQ(seen, V(3, "const&"));

  // Elements that can only be moved are taken by an f that cannot throw, and only so.
  using P = std::unique_ptr<int>;
  // Filled by push_back because an initializer list would have to copy its elements, which a
  // unique_ptr does not allow.
  List<P> before;
  before.push_back(std::make_unique<int>(1));
  Trevolt<P> owners(std::move(before), std::make_unique<int>(2), List<P>{});
  // The address of the owned int, not of the pointer's slot: finding it again in the result proves
  // that ownership was passed on and no new int was made.
  const int* const first = trevolt::_before(owners)[0].get();
  const auto taking = [](P p) noexcept { return std::optional<P>(std::move(p)); };
  const auto reading = [](const P& p) { return std::optional<int>(*p); };
  // Reading comes first, as the traversal with `taking` moves from `owners` afterwards.
  const auto read = traverse(reading, owners);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, make<int>({1}, 2, {}));
  auto taken = traverse(taking, std::move(owners));
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(trevolt::_before(*taken)[0].get(), first);
  static_assert(!std::invocable<Traverse, decltype(taking), Trevolt<P>&>);
  // This f takes its element by value but does not promise not to throw, so it would be offered
  // const lvalues, and a P cannot be copied from one. The call is rejected at compile time even
  // for an rvalue.
  static_assert(
      !std::invocable<Traverse, decltype([](P p) { return std::optional<P>(std::move(p)); }),
                      Trevolt<P>>);
}

template <class Answer>
void expectThrowLeavesValue(Answer answer) {
  const Trevolt<std::string> original(List<std::string>{"a", "b"}, "c",
                                      List<std::string>{"d", "e"});
  // The error strikes at the first element, at the focus and at the last element: with no answer
  // gathered yet, with some, and with all but one.
  for (const std::string at : {"a", "c", "e"}) {
    // By value: an element handed over would be moved out of z.
    const auto f = [&](std::string x) {
      if (x == at)
        throw Oops();
      return answer(x);
    };
    Trevolt<std::string> z = original;
    EXPECT_THROW((void)traverse(f, z), Oops) << at;
    EXPECT_EQ(z, original) << at;
    // The same z serves for both forms, since the check above has just shown it unchanged. f is
    // not noexcept, so even from an rvalue its elements are copied into x.
    EXPECT_THROW((void)traverse(f, std::move(z)), Oops) << at;
    EXPECT_EQ(z, original) << at; // NOLINT(bugprone-use-after-move): it must be intact
  }
}

TEST(Traverse, ErrorsOfFPassThroughAndLeaveTheValueAsItWas) {
  expectThrowLeavesValue([](const std::string& x) { return Identity{x}; });
  expectThrowLeavesValue([](const std::string& x) { return std::optional(x); });
  expectThrowLeavesValue([](const std::string& x) { return std::vector{x, x + x}; });
  expectThrowLeavesValue([](const std::string& x) { return trevolt::pure(x); });
  expectThrowLeavesValue([](const std::string& x) { return logs::Writer<std::string>{x, x}; });
  expectThrowLeavesValue([](const std::string& x) { return many::Many<std::string>{{x}}; });
}

TEST(Traverse, AbsentWhereTheAnswersAreNoContext) {
  using Z = Trevolt<int>;
  const auto plain = [](int x) { return x; };
  const auto constant = [](int x) { return trevolt::Const<int>{x}; };
  const auto nothing = [](int) {};
  // The body returns an empty vector, but the types alone decide: an answer may be needed in
  // several combinations, and a unique_ptr cannot be copied into them.
  const auto ownersOnly = [](int) { return std::vector<std::unique_ptr<int>>{}; };
  const auto onStrings = [](const std::string& s) { return std::optional(s); };
  // The positive case comes first: it shows that Traverse accepts a Z and an f from int, so the
  // refusals after it are due to what each f returns or takes.
  static_assert(std::invocable<Traverse, decltype(inOptional), Z>);
  static_assert(!std::invocable<Traverse, decltype(plain), Z>);
  static_assert(!std::invocable<Traverse, decltype(constant), Z>); // mapped, but not combined
  static_assert(!std::invocable<Traverse, decltype(nothing), Z>);
  static_assert(!std::invocable<Traverse, decltype(ownersOnly), Z>);
  static_assert(!std::invocable<Traverse, decltype(onStrings), Z>);
  static_assert(!std::invocable<Traverse, decltype(inOptional), std::vector<int>>);
  static_assert(std::invocable<Sequence, Trevolt<std::optional<int>>>);
  static_assert(!std::invocable<Sequence, Z>);
  static_assert(!std::invocable<Sequence, Trevolt<trevolt::Const<int>>>);
}

// A value whose last edit left a gap in its buffer: its elements lie in two runs, which each
// context walks in sequence order, in either form.
TEST(Traverse, AValueWithAGapInItsBuffer) {
  for (const Shape& s : shapes(4)) {
    // Made afresh each time: a copy would be compact.
    const auto gapped = [&] { return trevolt::toFirst(trevolt::insertAfter(99, make(s))); };
    const Trevolt<int> z = gapped();
    const Trevolt<int> mapped = trevolt::fmap(twiceOnePlus, z);
    // A copy is compact, so this holds the same elements as z without the gap and serves as the
    // reference for the contexts checked last.
    const Trevolt<int> compact = z;
    const auto identity = [](int x) noexcept { return Identity{2 * x + 1}; };
    EXPECT_EQ(traverse(identity, z).value, mapped);
    EXPECT_EQ(traverse(identity, gapped()).value, mapped);
    const auto some = [](int x) { return std::optional(2 * x + 1); };
    EXPECT_EQ(traverse(some, z), std::optional(mapped));
    EXPECT_EQ(traverse(some, gapped()), std::optional(mapped));
    std::vector<int> seen;
    EXPECT_FALSE(traverse(
        [&](int x) {
          seen.push_back(x);
          // The traversal stops at the inserted 99. The expected calls run up to and including it,
          // hence the + 1 after std::find, which also counts on no shape holding a 99 of its own.
          return x == 99 ? std::nullopt : std::optional(x);
        },
        z));
    const std::vector<int> all = itemsOf(z);
    EXPECT_EQ(seen, std::vector<int>(all.begin(), std::find(all.begin(), all.end(), 99) + 1));
    EXPECT_EQ(traverse(severalAnswers, z), traverse(severalAnswers, compact));
    EXPECT_EQ(traverse(spread, z), traverse(spread, compact));
  }
}

// ---------------------------------------------------------------------------------------------
// sequence
// ---------------------------------------------------------------------------------------------

TEST(Sequence, GathersContextsInEitherForm) {
  const Trevolt<std::optional<int>> some(List<std::optional<int>>{1}, 2,
                                         List<std::optional<int>>{3});
  EXPECT_EQ(sequence(some), std::optional(make<int>({1}, 2, {3})));
  Trevolt<std::optional<int>> gap = some;
  gap = Trevolt<std::optional<int>>(List<std::optional<int>>{1}, std::nullopt,
                                    List<std::optional<int>>{3});
  // One empty optional, here at the focus, empties the whole result, although both neighbours hold
  // values.
  EXPECT_EQ(sequence(gap), std::nullopt);
  const Trevolt<std::vector<int>> choices(List<std::vector<int>>{{1, 2}}, {3},
                                          List<std::vector<int>>{{4, 5}});
  // The focus has a single choice, so there are 2 * 1 * 2 = 4 results, and the choice after the
  // focus changes fastest.
  EXPECT_EQ(sequence(choices), (std::vector{make<int>({1}, 3, {4}), make<int>({1}, 3, {5}),
                                            make<int>({2}, 3, {4}), make<int>({2}, 3, {5})}));
  EXPECT_EQ(sequence(Trevolt<std::vector<int>>(choices)), sequence(choices));

  // An rvalue hands its contexts over: contents that can only be moved are gathered.
  using P = std::unique_ptr<int>;
  List<std::optional<P>> after;
  after.push_back(std::make_unique<int>(2));
  Trevolt<std::optional<P>> owners({}, std::make_unique<int>(1), std::move(after));
  // Kept to follow the ownership through the move: the same int must be found at the same place in
  // the gathered result.
  const int* const second = trevolt::_after(owners)[0]->get();
  auto gathered = sequence(std::move(owners));
  ASSERT_TRUE(gathered.has_value());
  EXPECT_EQ(trevolt::_after(*gathered)[0].get(), second);
  // From an lvalue the contents would have to be copied, so sequence must not accept it for
  // contents that can only be moved.
  static_assert(!std::invocable<Sequence, Trevolt<std::optional<P>>&>);
}

// ---------------------------------------------------------------------------------------------
// The laws, over generated values
// ---------------------------------------------------------------------------------------------

// Lifts into each context through its customization point.
template <class C>
const auto pureIn = [](auto x) { return trevolt::ApplicativeTraits<C>::pure(std::move(x)); };

TEST(TraverseLaws, IdentityAndPurity) {
  const auto g = [](int x) { return 3 * x - 1; };
  for (const Trevolt<int>& z : generated(300)) {
    const Trevolt<int> mapped = trevolt::fmap(g, z);
    EXPECT_EQ(traverse([](int x) { return Identity{x}; }, z), Identity{z});
    EXPECT_EQ(traverse([&](int x) { return Identity{g(x)}; }, z), Identity{mapped});

    // The context type is passed as a type_identity argument because a lambda's template parameter
    // is most simply given by deduction; the argument itself is not used.
    const auto inEach = [&]<class C>(std::type_identity<C>) {
      const auto f = [&](int x) { return pureIn<C>(g(x)); };
      // Traversing with answers that are all pure must equal the pure of the mapped value:
      // combining them may add neither effects nor further results.
      EXPECT_EQ(traverse(f, z), pureIn<C>(mapped));
      EXPECT_EQ(traverse(f, Trevolt<int>(z)), pureIn<C>(mapped));
      // sequence . fmap pure == pure
      EXPECT_EQ(sequence(trevolt::fmap(pureIn<C>, z)), pureIn<C>(z));
    };
    inEach(std::type_identity<Identity<int>>{});
    inEach(std::type_identity<std::optional<int>>{});
    inEach(std::type_identity<std::vector<int>>{});
    inEach(std::type_identity<Trevolt<int>>{});
    inEach(std::type_identity<logs::Writer<int>>{});
    // Many has its pure as a hook beside the type, so it is called directly here and not through
    // pureIn, which goes by the trait.
    EXPECT_EQ(
        traverse(
            [&](int x) { return many::trevoltPure(std::type_identity<many::Many<int>>{}, g(x)); },
            z),
        (many::Many<Trevolt<int>>{{mapped}}));
  }
}

TEST(TraverseLaws, SequenceOfMappedIsTraverse) {
  // At most 5 elements, because severalAnswers gives up to 3 answers each: 3^5 = 243 combinations
  // at the most, where 6 elements could reach 729.
  for (const Trevolt<int>& z : generated(200, 5)) {
    EXPECT_EQ(sequence(trevolt::fmap(severalAnswers, z)), traverse(severalAnswers, z));
    EXPECT_EQ(sequence(trevolt::fmap(spread, z)), traverse(spread, z));
  }
}

// t takes an optional to a vector: a value to a one-element vector, nothing to the empty one. It
// keeps pure and combine, so it commutes with traversal.
TEST(TraverseLaws, NaturalityFromOptionalToVector) {
  const auto t = []<class A>(const std::optional<A>& o) {
    return o ? std::vector<A>{*o} : std::vector<A>{};
  };
  // The moduli set how often f has no answer over the elements from -20 to 20: 2 divides 21 of the
  // 41 values, 5 divides 9, and 50 divides only 0. Empty and full results are thus both met.
  for (const int modulus : {2, 5, 50}) {
    const auto f = [modulus](int x) {
      return x % modulus == 0 ? std::nullopt : std::optional<int>(x * 7);
    };
    // On this side every element is asked, while the traversal with f stops at its first empty
    // answer. The results must still agree, since one empty vector among the answers leaves no
    // combinations.
    const auto tf = [&](int x) { return t(f(x)); };
    for (const Trevolt<int>& z : generated(200))
      EXPECT_EQ(t(traverse(f, z)), traverse(tf, z));
  }
}

TEST(TraverseLaws, TheGeneralPathAgreesWithTheLibrarysContexts) {
  for (const Trevolt<int>& z : generated(200, 5)) {
    EXPECT_EQ(traverse([](int x) { return many::Many<int>{severalAnswers(x)}; }, z).items,
              traverse(severalAnswers, z));
    EXPECT_EQ(traverse(spread, z), traversedByApply(z, spread));
  }
}

// ---------------------------------------------------------------------------------------------
// At compile time
// ---------------------------------------------------------------------------------------------

consteval bool traversesAtCompileTime() {
  const Trevolt<int> z(List<int>{1, 2}, 3, List<int>{4});
  const auto some = traverse([](int x) { return std::optional(x + 1); }, z);
  const auto none = traverse([](int x) { return x == 2 ? std::nullopt : std::optional(x); }, z);
  const auto same = traverse([](int x) noexcept { return Identity{x * 2}; }, Trevolt<int>(z));
  // For z = ({1, 2}, 3, {4}), `some` is ({2, 3}, 4, {5}), `none` fails at the element 2, and
  // `same` is ({2, 4}, 6, {8}), which gives the 4, 3 and 8 looked for here.
  bool ok = some && trevolt::_current(*some) == 4 && trevolt::_before(*some)[1] == 3 && !none &&
            trevolt::_after(same.value)[0] == 8;
// std::vector is not usable in constant expressions in libstdc++'s debug mode, nor before
// libstdc++ 12 and libc++ 15.
#if defined(__cpp_lib_constexpr_vector) && !defined(_GLIBCXX_DEBUG)
  const auto runs =
      traverse([](int x) { return Identity{std::vector<int>(std::size_t(x), x)}; }, z);
  // Four elements with two answers each make 16 results. Index 5 is 0101 in binary, one digit per
  // element with the first element leading, where 0 picks x and 1 picks -x: 1, -2, 3, -4.
  const auto all = traverse([](int x) { return std::vector{x, -x}; }, z);
  ok = ok && trevolt::_current(runs.value) == std::vector{3, 3, 3} && all.size() == 16 &&
       trevolt::_before(all[5])[0] == 1 && trevolt::_before(all[5])[1] == -2 &&
       trevolt::_current(all[5]) == 3 && trevolt::_after(all[5])[0] == -4;
#endif
  return ok;
}
// Evaluating the function in the compiler checks more than its result: undefined behaviour, or
// memory allocated and not freed by the end of the evaluation, would make this line fail to
// compile.
static_assert(traversesAtCompileTime());

} // namespace
