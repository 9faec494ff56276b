// SPDX-License-Identifier: BSL-1.0
// trevolt: a non-empty sequence with exactly one element in focus, and its operations.
#pragma once

#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Applicative.hpp>
#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Hash.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Ord.hpp>
#include <Data/List/Trevolt/Positions.hpp>
#include <Data/List/Trevolt/Pure.hpp>
#include <Data/List/Trevolt/Range.hpp>
#include <Data/List/Trevolt/Semigroup.hpp>
#include <Data/List/Trevolt/Sequence.hpp>
#include <Data/List/Trevolt/Show.hpp>
#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/ShowStd.hpp>
#include <Data/List/Trevolt/Traverse.hpp>
#include <Data/List/Trevolt/Version.hpp>
#include <Data/List/Trevolt/std/Optional.hpp>
#include <Data/List/Trevolt/std/Pair.hpp>
#include <Data/List/Trevolt/std/String.hpp>
#include <Data/List/Trevolt/std/StringView.hpp>
#include <Data/List/Trevolt/std/Vector.hpp>
