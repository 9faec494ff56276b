// The version macros agree with the project's version, and the inline namespace with the major.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <type_traits>

static_assert(TREVOLT_VERSION_MAJOR == TREVOLT_PROJECT_VERSION_MAJOR);
static_assert(TREVOLT_VERSION_MINOR == TREVOLT_PROJECT_VERSION_MINOR);
static_assert(TREVOLT_VERSION_PATCH == TREVOLT_PROJECT_VERSION_PATCH);
static_assert(TREVOLT_VERSION ==
              TREVOLT_VERSION_MAJOR * 10000 + TREVOLT_VERSION_MINOR * 100 + TREVOLT_VERSION_PATCH);

// The names users spell are those of the versioned namespace; a new major version renames it.
static_assert(TREVOLT_VERSION_MAJOR == 1, "rename the inline namespace v1 with the major version");
static_assert(std::is_same_v<trevolt::Trevolt<int>, trevolt::v1::Trevolt<int>>);
static_assert(std::is_same_v<trevolt::next_fn, trevolt::v1::fn::next_fn>);

namespace version_test {

// A user's specialization is written in namespace trevolt, as if there were no inline namespace.
struct Tag {
  friend bool operator==(Tag, Tag) = default;
};

} // namespace version_test

using version_test::Tag;

template <>
struct trevolt::CompareTraits<Tag> {
  static constexpr trevolt::Ordering compare(Tag, Tag) { return trevolt::Ordering::EQ; }
};

TEST(Version, NumbersAgreeWithTheProject) {
  EXPECT_EQ(TREVOLT_VERSION, TREVOLT_PROJECT_VERSION_MAJOR * 10000 +
                                 TREVOLT_PROJECT_VERSION_MINOR * 100 +
                                 TREVOLT_PROJECT_VERSION_PATCH);
}

TEST(Version, SpecializationsThroughTheOuterNamespaceAreFound) {
  static_assert(trevolt::Ord<Tag>);
  EXPECT_EQ(trevolt::compare(trevolt::wrap(Tag{}), trevolt::wrap(Tag{})), trevolt::Ordering::EQ);
}
