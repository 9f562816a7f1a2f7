#include "search/search_engine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "search/search_progress.h"
#include "search/text_scan.h"

namespace {

// The whole-word filter's word characters: ASCII letters and digits only.
bool isWordChar(unsigned char c) { return ascii::isAlnum(c); }

// The length of the text (its NUL's index, -1 when not known), but reading
// no further than `upTo` bytes: the NUL's index when it lies below upTo, else upTo.
long long lengthUpTo(const char *text, long long known, long long upTo) {
    if (upTo <= 0)
        return 0;
    if (known >= 0)
        return known < upTo ? known : upTo;
    return static_cast<long long>(strnlen(text, static_cast<size_t>(upTo)));
}

// A failed backward search leaves `high` below `low`.
int below(int low) { return low > INT_MIN ? low - 1 : INT_MIN; }

struct Search {
    const char *text;
    int textLength;  // the NUL's index, or -1 when not known
    const char *pattern;
    int m;  // pattern length
    bool forward, matchCase;
    SearchRange &range;
    int &matchLength;
    SearchProgress *progress;
    long long scanned = 0;  // characters a wildcard attempt looked at
    // The last look for a run after a `*`: attempts from start after start
    // ask again from further up the same line, and only the part above the
    // last look is new.
    struct RunLook {
        const char *run = nullptr;
        int from = 0, last = 0, found = -1;
    } runLook;
    struct LineEndLook {
        int from = -1, found = -1;
    } lineEndLook;

    void plain() {
        if (forward) {
            int lo = range.low < 0 ? 0 : range.low;
            long long last = static_cast<long long>(range.high) - 1;
            long long len = lengthUpTo(text, textLength, last + m);
            if (len < last + m)
                last = len - m;  // the NUL comes first
            int q = -1;
            if (lo <= last)
                q = m == 0 ? lo : textscan::findForward(text, lo, static_cast<int>(last), pattern, m, matchCase);
            range.low = q >= 0 ? q : range.high;
        } else {
            int lo = range.low < 0 ? 0 : range.low;
            long long first = range.high;
            long long len = lengthUpTo(text, textLength, first + m);
            if (len < first + m)
                first = len - m;
            int q = -1;
            if (first >= lo)
                q = m == 0 ? static_cast<int>(first)
                           : textscan::findBackward(text, static_cast<int>(first), lo, pattern, m, matchCase);
            if (q >= 0)
                range.high = q;
            else if (range.high >= range.low)
                range.high = below(range.low);
        }
    }

    // The end of the text starts no occurrence: a search of the whole text
    // must not find an empty one after its last character.
    void regexp(Regexp *re) {
        if (forward) {
            if (re && regexpExec(re, text, range.low, range.high, textLength, progress) &&
                text[range.low + re->matchStart] != 0) {
                range.low += re->matchStart;
                matchLength = re->matchEnd - re->matchStart;
            } else {
                range.low = range.high;
            }
        } else {
            int from = range.high;
            bool found = re && regexpExec(re, text, from, range.low, textLength, progress);
            if (found && text[from + re->matchStart] == 0) {
                from += re->matchStart - 1;
                found = from > range.low && regexpExec(re, text, from, range.low, textLength, progress);
            }
            if (found) {
                range.high = from + re->matchStart;
                matchLength = re->matchEnd - re->matchStart;
            } else {
                range.high = range.low > -1 ? -1 : below(range.low);
            }
        }
    }

    void wildcard() {
        const int n = textLength >= 0 ? textLength : static_cast<int>(strlen(text));
        if (forward) {
            int start = range.low < 0 ? 0 : range.low;
            int q = start <= n ? wildcardAttempt(start, n) : -1;
            range.low = q >= 0 && q < range.high ? q : range.high;
        } else {
            int lo = range.low < 0 ? 0 : range.low;
            int q = -1;
            for (int p = range.high < n ? range.high : n; p >= lo && q < 0; --p) {
                scanned = 1;
                q = wildcardAttempt(p, n);
                if (progress && !progress->advance(scanned))
                    break;
            }
            if (q >= 0)
                range.high = q;
            else if (range.high >= range.low)
                range.high = below(range.low);
        }
    }

    // The first line break at or after pos, or -1, using the last look when
    // it began further down.
    int lineEndFrom(int pos, int n) {
        LineEndLook &look = lineEndLook;
        const int end = look.from >= pos ? look.from : n;
        const void *hit = std::memchr(text + pos, '\n', static_cast<size_t>(end - pos));
        const int found = hit ? static_cast<int>(static_cast<const char *>(hit) - text)
                          : look.from >= pos ? look.found
                                             : -1;
        scanned += end - pos;
        look = {pos, found};
        return found;
    }

    // The first occurrence of run starting in [from, last], or -1, using
    // what the last look for the same run up to the same place found.
    template<typename Find>
    int findRunAfterStar(std::string_view run, int from, int last, Find &findRun) {
        RunLook &look = runLook;
        const bool reuse = look.run == run.data() && look.last == last && from <= look.from;
        const int newLast = reuse ? look.from - 1 : last;
        int found = findRun(run, from, newLast);
        scanned += newLast - from + 1;
        if (found < 0 && reuse)
            found = look.found;
        look = {run.data(), from, last, found};
        return found;
    }

    // One attempt from `start`: `*` stands for any run within one line, `?` for
    // any one character. Returns the match start (length in matchLength) or -1.
    int wildcardAttempt(int start, int n) {
        const std::string_view pat(pattern, static_cast<size_t>(m));
        auto runAt = [&](size_t pi) { return pat.substr(pi, pat.find_first_of("*?", pi) - pi); };
        auto standsAt = [&](std::string_view run, int pos) {
            return textscan::matchesAt(text, pos, run.data(), static_cast<int>(run.size()), matchCase);
        };
        auto findRun = [&](std::string_view run, int from, int last) {
            last = last < n - static_cast<int>(run.size()) ? last : n - static_cast<int>(run.size());
            return from > last
                       ? -1
                       : textscan::findForward(text, from, last, run.data(), static_cast<int>(run.size()), matchCase);
        };

        size_t pi = 0;
        int pos = start, matchStart = -1, retry = start + 1;
        while (pi < pat.size()) {
            if (pos > n)
                return -1;
            if (pi == 0) {
                retry = pos + 1;
                matchStart = -1;
            }
            if (pat[pi] == '*') {
                while (pi < pat.size() && (pat[pi] == '*' || pat[pi] == '?'))
                    ++pi;
                if (pi == pat.size())
                    break;  // a trailing * adds nothing
                std::string_view run = runAt(pi);
                // Only an occurrence that starts on this line counts; looking no
                // further than the line's end keeps the search linear.
                const int nl = lineEndFrom(pos, n);
                int occ = findRunAfterStar(run, pos, nl >= 0 ? nl : n, findRun);
                if (occ < 0) {
                    // Not on this line: backwards that ends the attempt, forwards the
                    // pattern starts over on the next line.
                    if (nl < 0 || !forward)
                        return -1;
                    pos = pos == nl ? nl + 1 : nl;
                    pi = 0;
                    continue;
                }
                if (matchStart == -1)
                    matchStart = pos;
                pos = occ + static_cast<int>(run.size());
                pi += run.size();
            } else if (pat[pi] == '?') {
                if (matchStart == -1)
                    matchStart = pos;
                if (!text[pos])
                    return -1;
                ++pos;
                ++pi;
            } else {
                std::string_view run = runAt(pi);
                if (pi == 0) {
                    int occ = forward ? findRun(run, pos, n) : (standsAt(run, pos) ? pos : -1);
                    if (occ < 0)
                        return -1;
                    pos = occ;
                    if (matchStart == -1)
                        matchStart = pos;
                    retry = pos + 1;
                } else if (!standsAt(run, pos)) {
                    if (!forward)
                        return -1;
                    pos = retry;
                    pi = 0;
                    continue;
                }
                pos += static_cast<int>(run.size());
                pi += run.size();
            }
        }
        if (matchStart == -1)
            return -1;
        matchLength = pos - matchStart;
        return matchStart;
    }
};

}  // namespace

int searchRegexpFlags(int flags) {
    return rfOperators | (flags & srMatchCase ? 0 : rfIgnoreCase) | (flags & srWholeWord ? rfWholeWord : 0);
}

int searchText(const char *pattern, int flags, const char *text, SearchRange &range, Regexp *regexp, int &matchLength) {
    return searchText(pattern, flags, text, -1, range, regexp, matchLength);
}

int searchText(const char *pattern, int flags, const char *text, int textLength, SearchRange &range, Regexp *regexp,
               int &matchLength, SearchProgress *progress) {
    if (!pattern)
        pattern = "";
    const size_t patternLength = strlen(pattern);
    matchLength = patternLength > INT_MAX ? INT_MAX : static_cast<int>(patternLength);
    const bool forward = flags & srDown;
    if (!text) {
        if (forward)
            range.low = range.high;
        else
            range.high = below(range.low);
        return -1;
    }
    Search search{text, textLength, pattern, matchLength, forward, (flags & srMatchCase) != 0, range, matchLength,
                  progress, 0, {}, {}};
    for (;;) {
        const SearchRange before = range;
        if (flags & srRegexp)
            search.regexp(regexp);
        else if (flags & srWildcard)
            search.wildcard();
        else
            search.plain();
        if (range.low >= range.high || (progress && progress->stopped()))
            return -1;
        // What the plain and wildcard scans went over.
        if (progress && !(flags & srRegexp) &&
            !progress->advance(forward ? 0LL + range.low - before.low : 0LL + before.high - range.high))
            return -1;
        const int p = forward ? range.low : range.high;
        if (!(flags & srWholeWord))
            return p;
        const auto *t = reinterpret_cast<const unsigned char *>(text);
        if (!(p > 0 && isWordChar(t[p - 1])) && !isWordChar(t[p + matchLength]))
            return p;
        // Rejected: forwards resume after the whole match (at least one
        // character on, so an empty match cannot be found again and again).
        if (forward)
            range.low = p + (matchLength > 0 ? matchLength : 1);
        else
            range.high = p - 1;
    }
}

namespace {
constexpr size_t maxLength = 999, maxGroupLength = 255;
}  // namespace

int longestExpansion(const char *replacement, int flags) {
    if (!replacement)
        return 0;
    if (!(flags & srRegexp))
        return static_cast<int>(strnlen(replacement, maxLength));
    size_t longest = 0;
    for (const char *p = replacement; *p && longest < maxLength; ++p) {
        bool group = false;
        if (*p == '\\') {
            if (!*++p)
                break;
            group = *p >= '0' && *p <= '9';
        }
        longest += group ? maxGroupLength : 1;
    }
    return static_cast<int>(std::min(longest, maxLength));
}

std::string expandReplacement(const char *replacement, const char *text, int flags, const Regexp *regexp) {
    std::string out;
    if (!replacement)
        return out;
    if (!(flags & srRegexp))
        return std::string(replacement, strnlen(replacement, maxLength));
    // Group spans locate text in the searched snapshot, so they are used only
    // with that very text.
    const bool groupsKnown = regexp && text && regexp->text == text;
    for (const char *p = replacement; *p && out.size() < maxLength; ++p) {
        if (*p != '\\') {
            out += *p;
            continue;
        }
        const char c = *++p;
        if (!c)
            break;  // a trailing backslash is dropped
        if (c < '0' || c > '9') {
            out += c;
            continue;
        }
        if (!groupsKnown)
            continue;
        const RegexpGroup g = regexp->matchedGroups[c - '0'];
        if (g.end <= 0 || g.start < 0 || g.end <= g.start)
            continue;
        size_t len = static_cast<size_t>(g.end - g.start);
        if (len > maxGroupLength)
            len = maxGroupLength;
        if (len > maxLength - out.size())
            len = maxLength - out.size();
        out.append(text + g.start, len);
    }
    return out;
}
