/*
 * Works out the type names and container sizes a .NET runtime would have stored, so that written
 * lists and dictionaries carry matching values. The name builders combine: a qualified name serves
 * as an argument of a generic name. The size functions replay growth by single Adds from empty and
 * depend on the element count alone.
 */
#include "engine/nrbf/StandardForms.h"

#include <algorithm>
#include <array>
#include <bit>

namespace engine::nrbf {
namespace {

// The runtime's table of bucket sizes; beyond it, the next prime p with (p - 1) not divisible by 101.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

// A linear scan suffices for the table. Past its end, min | 1 starts the search on an odd number
// and the step of 2 skips even ones.
int64_t GetPrime(int64_t min) {
    for (int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    for (int64_t i = min | 1; i < 0x7fffffff; i += 2) {
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    }
    return min;
}

}  // namespace

std::string QualifiedName(std::string_view name, std::string_view library) {
    std::string s(name);
    s += ", ";
    s += library.empty() ? kSystemLibrary : library;
    return s;
}

// Qualified names contain commas themselves, so each argument needs its own brackets inside the
// outer pair.
std::string GenericName(std::string_view generic, std::initializer_list<std::string_view> qualifiedArgs) {
    std::string s(generic);
    s += '[';
    bool first = true;
    for (std::string_view arg : qualifiedArgs) {
        if (!first) s += ',';
        first = false;
        s += '[';
        s += arg;
        s += ']';
    }
    s += ']';
    return s;
}

// Counts 1 to 4 give 4, and 5 gives 8.
int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    return static_cast<int32_t>(std::max<size_t>(4, std::bit_ceil(count)));
}

// Growth happens when an Add finds the table full: 3 entries fit in 3 buckets, the 4th asks for
// GetPrime(6) = 7, the 8th for GetPrime(14) = 17.
int32_t DictionaryHashSize(size_t count) {
    int64_t size = 0;
    for (size_t n = 0; n < count; ++n) {
        if (size == 0) size = GetPrime(0);
        if (static_cast<int64_t>(n) == size) size = GetPrime(2 * size);
    }
    return static_cast<int32_t>(size);
}

}  // namespace engine::nrbf
