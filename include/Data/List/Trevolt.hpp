// trevolt: a non-empty sequence with exactly one element in focus, and its operations.
#pragma once

#include <Data/List/Accessors.hpp>
#include <Data/List/Applicative.hpp>
#include <Data/List/Context.hpp>
#include <Data/List/Core.hpp>
#include <Data/List/Edits.hpp>
#include <Data/List/Functor.hpp>
#include <Data/List/Hash.hpp>
#include <Data/List/List.hpp>
#include <Data/List/Moves.hpp>
#include <Data/List/Navigation.hpp>
#include <Data/List/Ord.hpp>
#include <Data/List/Positions.hpp>
#include <Data/List/Range.hpp>
#include <Data/List/Semigroup.hpp>
#include <Data/List/Sequence.hpp>
#include <Data/List/Show.hpp>
