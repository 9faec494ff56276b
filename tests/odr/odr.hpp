// What each of the ODR test's two translation units computes with the same templates.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct OdrResults {
  std::vector<std::pair<const char*, const void*>> objects; // every operation object's address
  std::string shown;                                        // show, operator<<, fmt, std::format
  std::size_t hash = 0;
  long long sum = 0;   // range-for over the sequence
  long long sides = 0; // the fields of an edited value, through the readers, as digits
  long long position = 0;
};

OdrResults odrResultsA();
OdrResults odrResultsB();
