/*
 * Ties a name, a record type and a function that builds the value into one type per sample, so
 * that typed tests can run over them as a type list. A suite takes Type and Value from the case it
 * is given, and CaseNames turns the case's name into the test's name.
 */
#pragma once
// The sample records as a typed-test list: one case per stream fixture, named like the fixture.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/nrbf/SampleRecords.h"

namespace nrbf_test {

// The parts are template arguments, so two cases over the same record type, such as profile and
// fresh, are still distinct types.
template <const char* Name, class T, T (*Make)()>
struct Case {
    using Type = T;
    static constexpr const char* kName = Name;
    static T Value() { return Make(); }
};

// A string literal cannot be a template argument for a pointer, so the names are arrays with
// linkage.
inline constexpr char kInt2[] = "int2";
inline constexpr char kHeroes[] = "heroes";
inline constexpr char kItems[] = "items";
inline constexpr char kPairs[] = "pairs";
inline constexpr char kTimers[] = "timers";
inline constexpr char kSquad[] = "squad";
inline constexpr char kProfile[] = "profile";
inline constexpr char kFresh[] = "fresh";
inline constexpr char kTables[] = "tables";

using SampleCases = ::testing::Types<
    Case<kInt2, sample::int2, sample::MakeInt2>, Case<kHeroes, std::vector<sample::Hero>, sample::MakeHeroes>,
    Case<kItems, std::map<sample::ItemID, int32_t>, sample::MakeItems>,
    Case<kPairs, std::vector<std::pair<sample::ItemID, sample::int2>>, sample::MakePairs>,
    Case<kTimers, std::vector<sample::Timer>, sample::MakeTimers>,
    Case<kSquad, sample::Squad, sample::MakeSquad>, Case<kProfile, sample::Profile, sample::MakeProfile>,
    Case<kFresh, sample::Profile, sample::MakeFreshProfile>,
    Case<kTables, sample::Tables, sample::MakeTables>>;

struct CaseNames {
    template <class C>
    static std::string GetName(int) {
        return C::kName;
    }
};

}  // namespace nrbf_test
