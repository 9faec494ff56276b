// A model of a value for the walking and editing tests: its whole sequence and the index of the
// focus, so that an operation's result is checked against plain vector arithmetic.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <cstddef>
#include <vector>

namespace trevolt_test {

struct Model {
  std::vector<int> xs;
  std::size_t pos = 0;
  friend bool operator==(const Model&, const Model&) = default;
};

/// The model of a value whose elements convert explicitly to int.
template <class T>
Model modelOf(const trevolt::Trevolt<T>& z) {
  Model m;
  for (const auto& x : trevolt::_before(z))
    m.xs.push_back(static_cast<int>(x));
  m.xs.push_back(static_cast<int>(trevolt::_current(z)));
  for (const auto& x : trevolt::_after(z))
    m.xs.push_back(static_cast<int>(x));
  m.pos = trevolt::_before(z).size();
  return m;
}

/// The value a model stands for; `m.pos` must index an element of `m.xs`.
inline trevolt::Trevolt<int> fromModel(const Model& m) {
  const auto split = m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos);
  return trevolt::Trevolt<int>(trevolt::List<int>(m.xs.begin(), split), *split,
                               trevolt::List<int>(split + 1, m.xs.end()));
}

} // namespace trevolt_test
