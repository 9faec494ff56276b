// SPDX-License-Identifier: BSL-1.0
// The library as a C++20 module: `import trevolt;` in place of #include <Data/List/Trevolt.hpp>.
//
// An install puts this file at <prefix>/share/trevolt/modules/trevolt.cppm (the CMake package's
// trevolt_MODULE_INTERFACE, pkg-config's `--variable=module trevolt`). Build it once with the
// consumer's compiler and flags, and hand the result to each consumer:
//   clang++ -std=c++20 -I include --precompile modules/trevolt.cppm -o trevolt.pcm
//   clang++ -std=c++20 -c trevolt.pcm -o trevolt.o
//   clang++ -std=c++20 -fmodule-file=trevolt=trevolt.pcm app.cpp trevolt.o
// In CMake 3.28 or later, a FILE_SET CXX_MODULES holding this file does the same.
//
// A translation unit that also includes standard headers includes them before `import trevolt;`;
// one that includes nothing can use every public name, but for structured bindings, which look
// std::tuple_size up by name and so need <utility>.
// Macros do not cross a module boundary: a program that needs one of the library's macros
// includes the header that defines it. The opt-in integrations (ext/) are not part of the module.
//
// Every public name of the umbrella header is exported below, by family; the consumer.module
// tests fail when one is missing (an operation object the headers declare, or any other name in
// namespace trevolt that qualified lookup finds).
module;

#include <Data/List/Trevolt.hpp>

export module trevolt;

export namespace trevolt {

// The value, its container types and its counts.
using trevolt::Count;
using trevolt::List;
using trevolt::ListView;
using trevolt::NonEmpty;
using trevolt::Trevolt;
using trevolt::TrevoltIterator;
using trevolt::TrevoltValue;

// Construction, conversion and the fields (Core.hpp); the tuple protocol.
using trevolt::_after;
using trevolt::_before;
using trevolt::_current;
using trevolt::fromNonEmpty;
using trevolt::get;
using trevolt::toList;
using trevolt::wrap;

// Navigation (Navigation.hpp, Moves.hpp).
using trevolt::findFirst;
using trevolt::findLast;
using trevolt::findNearest;
using trevolt::findNext;
using trevolt::findPrevious;
using trevolt::getPosition;
using trevolt::inTheBeginning;
using trevolt::inTheEnd;
using trevolt::moveBy;
using trevolt::moveTo;
using trevolt::next;
using trevolt::nextMod;
using trevolt::previous;
using trevolt::previousMod;
using trevolt::toFirst;
using trevolt::toLast;

// The whole sequence (Sequence.hpp).
using trevolt::cons;
using trevolt::head;
using trevolt::init;
using trevolt::last;
using trevolt::length;
using trevolt::reverse;
using trevolt::tail;

// Edits and all positions (Edits.hpp, Positions.hpp).
using trevolt::duplicate;
using trevolt::eraseCurrent;
using trevolt::eraseCurrentBack;
using trevolt::extend;
using trevolt::extract;
using trevolt::insertAfter;
using trevolt::insertBefore;
using trevolt::modifyCurrent;
using trevolt::setCurrent;
using trevolt::swapNext;
using trevolt::swapPrevious;

// Field accessors and their contexts (Accessors.hpp, Context.hpp).
using trevolt::after;
using trevolt::before;
using trevolt::Const;
using trevolt::current;
using trevolt::fmap;
using trevolt::FunctorTraits;
using trevolt::Identity;
using trevolt::Mappable;

// Equality, ordering and hashing (Ord.hpp, Hash.hpp).
using trevolt::compare;
using trevolt::CompareTraits;
using trevolt::Eq;
using trevolt::Hashable;
using trevolt::max;
using trevolt::min;
using trevolt::operator==;
using trevolt::operator<=>;
using trevolt::Ord;
using trevolt::Ordering;

// Rendering (Show.hpp, ShowBase.hpp, ShowStd.hpp).
using trevolt::appendShowList;
using trevolt::appendShowsPrec;
using trevolt::show;
using trevolt::Show;
using trevolt::showList;
using trevolt::showsPrec;
using trevolt::ShowTraits;

// Mapping, application and traversal (Functor.hpp, Applicative.hpp, Pure.hpp, Traverse.hpp).
using trevolt::ApplicativeTraits;
using trevolt::apply;
using trevolt::fill;
using trevolt::keepLeft;
using trevolt::keepRight;
using trevolt::pure;
using trevolt::sequence;
using trevolt::traverse;

// Combining (Semigroup.hpp).
using trevolt::append;
using trevolt::CountTraits;
using trevolt::Multiplier;
using trevolt::MultiplierError;
using trevolt::sconcat;
using trevolt::stimes;

} // namespace trevolt
