// The one body both translation units compile, so they instantiate exactly the same templates.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "odr.hpp"
#include "odr_all_headers.hpp"

namespace {

OdrResults computeOdrResults() {
  using namespace trevolt;
  const Trevolt<int> z = nextMod(next(fromNonEmpty(NonEmpty<int>(1, {2, 3, 4}))));
  OdrResults r;
  r.objects = objectAddresses();
  r.shown = show(z);
  std::ostringstream os;
  os << z;
  r.shown += "|" + os.str();
#if defined(TREVOLT_TEST_WITH_FMT)
  r.shown += "|" + fmt::format("{}", z);
#endif
#if TREVOLT_HAS_STD_FORMAT
  r.shown += "|" + std::format("{}", z);
#endif
  r.hash = std::hash<Trevolt<int>>{}(z);
  for (int x : z)
    r.sum += x;
  r.position = getPosition(z);
  // An edit leaves a gap in the buffer: the views and the rvalue readers instantiated over it.
  const Trevolt<int> edited = insertAfter(9, z);
  for (const int x : _before(edited))
    r.sides = r.sides * 10 + x;
  r.sides = r.sides * 10 + _current(edited);
  for (const int x : _after(Trevolt<int>(edited)))
    r.sides = r.sides * 10 + x;
  return r;
}

} // namespace
