// The first translation unit of the ODR test, and its checks: both units include every public
// header and instantiate the same templates; the program links, and both agree.
#include <gtest/gtest.h>

#include <cstddef>

#include "odr_body.hpp"

OdrResults odrResultsA() {
  return computeOdrResults();
}

namespace {

TEST(Odr, BothTranslationUnitsComputeTheSame) {
  const OdrResults a = odrResultsA();
  const OdrResults b = odrResultsB();
  EXPECT_EQ(a.shown.substr(0, a.shown.find('|')),
            "Trevolt {_before = [1,2], _current = 3, _after = [4]}");
  EXPECT_EQ(a.shown, b.shown);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.sum, 10);
  EXPECT_EQ(a.sum, b.sum);
  EXPECT_EQ(a.position, 2);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.sides, 12394);
  EXPECT_EQ(a.sides, b.sides);
}

TEST(Odr, EveryOperationObjectHasOneAddressInTheProgram) {
  const OdrResults a = odrResultsA();
  const OdrResults b = odrResultsB();
  ASSERT_EQ(a.objects.size(), b.objects.size());
  EXPECT_GT(a.objects.size(), 20U); // the generator found the headers' objects
  for (std::size_t i = 0; i < a.objects.size(); ++i)
    EXPECT_EQ(a.objects[i].second, b.objects[i].second)
        << "trevolt::" << a.objects[i].first << " has internal linkage: is `inline` missing?";
}

} // namespace
