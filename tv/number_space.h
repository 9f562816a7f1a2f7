// A number space is a set of names whose numbers must differ: the commands
// of one event loop, the message numbers one receiver tells apart. Each
// space is written once as a list X(name, number); the list gives both the
// enumerators and a compile-time check that no number is used twice:
//
//   #define MY_SPACE(X) X(first, 1) X(second, 2)
//   enum : unsigned { MY_SPACE(PN_ENUMERATOR) };
//   static_assert(numbersDistinct({MY_SPACE(PN_NUMBER)}));
#pragma once

#include <initializer_list>

#define PN_ENUMERATOR(name, number) name = number,
#define PN_NUMBER(name, number) number,

// True when no two of the numbers are equal and none lies in one of the
// reserved ranges [first, first + count) given as {first, count} pairs.
struct NumberRange {
    unsigned first;
    unsigned count;
};

consteval bool numbersDistinct(std::initializer_list<unsigned> numbers,
                               std::initializer_list<NumberRange> ranges = {}) {
    for (auto a = numbers.begin(); a != numbers.end(); ++a) {
        for (auto b = a + 1; b != numbers.end(); ++b)
            if (*a == *b)
                return false;
        for (const NumberRange &r : ranges)
            if (*a >= r.first && *a - r.first < r.count)
                return false;
    }
    for (auto r = ranges.begin(); r != ranges.end(); ++r)
        for (auto s = r + 1; s != ranges.end(); ++s)
            if (r->first < s->first + s->count && s->first < r->first + r->count)
                return false;
    return true;
}
