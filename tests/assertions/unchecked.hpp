// What the assertions test's unchecked translation unit (built with TREVOLT_ASSERTIONS=0) gives
// the checked one: values made and taken over there, and the sizes of the types it sees.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <cstddef>

struct UncheckedSizes {
  std::size_t value = 0;
  std::size_t view = 0;
  std::size_t iterator = 0;
};

UncheckedSizes uncheckedSizes();
// z with its focus one step on (there must be a next element), and 9 put in its place.
trevolt::Trevolt<int> uncheckedWalk(const trevolt::Trevolt<int>& z);
// The sum of the elements.
long long uncheckedSum(const trevolt::Trevolt<int>& z);
// The end of a view of xs.
trevolt::ListView<int>::iterator uncheckedEnd(const trevolt::List<int>& xs);
// A value that an operation has taken.
trevolt::Trevolt<int> uncheckedMovedFrom();
