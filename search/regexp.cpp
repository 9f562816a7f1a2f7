#include "search/regexp.h"

#include <climits>
#include <cstring>
#include <memory>

#include "search/search_progress.h"
#include "search/text_scan.h"

using textscan::toLower;
using textscan::toUpper;

namespace {

// ---------------------------------------------------------------- compiling

unsigned char otherCase(unsigned char c) {
    unsigned char u = toUpper(c);
    return u != c ? u : toLower(c);
}

// A character element's value is the byte as a signed 8-bit number; an
// assertion code is kept as it is. Both map onto the same set bits.
int charValue(unsigned char c) { return static_cast<signed char>(c); }
int setBit(int value) { return value < 0 ? value + 256 : value; }

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The assertion a backslash escape stands for, or 0 for a plain character.
int escapeAssertion(unsigned char c) {
    switch (c) {
    case 'b': return raWordBoundary;
    case 'B': return raInWord;
    case 'w': return raWordStart;
    case 'W': return raWordEnd;
    case '<': return raWordChar;
    case '>': return raNonWordChar;
    case '`': return raTextStart;
    case '\'': return raTextEnd;
    default: return 0;
    }
}

// Membership of byte c (0 to 127) in a named class, plain ASCII.
bool inNamedClass(int which, int c) {
    bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    bool alpha = upper || lower, alnum = alpha || digit, graph = c >= 33 && c <= 126;
    switch (which) {
    case 0: return alpha;
    case 1: return upper;
    case 2: return lower;
    case 3: return digit;
    case 4: return alnum;
    case 5: return digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    case 6: return (c >= 9 && c <= 13) || c == ' ';
    case 7: return c >= 32 && c <= 126;
    case 8: return graph && !alnum;
    case 9: return graph;
    case 10: return c < 32 || c == 127;
    case 11: return c == ' ' || c == '\t';
    default: return false;
    }
}

const char *const namedClasses[] = {"alpha", "upper", "lower", "digit", "alnum", "xdigit",
                                    "space", "print", "punct", "graph", "cntrl", "blank"};

// Parses a bracket class; `p` stands just after the `[` and is left just
// after the closing `]`. Returns false on any error.
bool parseClass(const unsigned char *&p, bool ignoreCase, CharSet &set) {
    bool negated = false;
    if (*p == '^') {
        negated = true;
        ++p;
        for (int v = 0; v < 128; ++v)
            set.add(v);
    }
    auto member = [&](int v) { negated ? set.remove(v) : set.add(v); };
    auto memberFolded = [&](unsigned char c) {
        member(c);
        if (ignoreCase)
            member(otherCase(c));
    };
    for (;;) {
        if (!*p)
            return false;
        if (*p == ']') {
            ++p;
            return true;
        }
        if (p[0] == '[' && p[1] == ':') {
            const char *name = reinterpret_cast<const char *>(p + 2);
            const char *colon = std::strchr(name, ':');
            if (!colon || colon[1] != ']')
                return false;
            int which = -1;
            for (int i = 0; i < 12; ++i) {
                size_t len = std::strlen(namedClasses[i]);
                if (static_cast<size_t>(colon - name) == len && std::strncmp(name, namedClasses[i], len) == 0)
                    which = i;
            }
            if (which < 0)
                return false;
            for (int v = 0; v < 128; ++v)
                if (inNamedClass(which, v))
                    member(v);
            p = reinterpret_cast<const unsigned char *>(colon + 2);
            continue;
        }
        unsigned char x;
        if (*p == '\\') {
            if (!p[1])
                return false;
            x = p[1];
            p += 2;
        } else {
            x = *p++;
        }
        memberFolded(x);
        if (*p != '-')
            continue;
        // A range x-y: y stays unread and is taken again as the next member.
        const unsigned char *end = p + 1;
        if (!*end)
            return false;
        if (*end == '\\') {
            if (!end[1])
                return false;
            ++end;
        }
        unsigned char lo = x, hi = *end;
        if (ignoreCase) {
            lo = toUpper(lo);
            hi = toUpper(hi);
        }
        int from = charValue(lo), to = charValue(hi);
        if (from > to)
            return false;
        for (int v = from + 1; v < to; ++v) {
            unsigned char c = static_cast<unsigned char>(v);
            member(c);
            if (ignoreCase)
                member(toLower(c));
        }
        p = end;
    }
}

bool parseNumber(const unsigned char *&p, int &out) {
    if (!isDigit(*p))
        return false;
    long long v = 0;
    while (isDigit(*p)) {
        v = v * 10 + (*p++ - '0');
        if (v > INT_MAX)
            return false;
    }
    out = static_cast<int>(v);
    return true;
}

class Compiler {
public:
    explicit Compiler(Regexp &re) : re_(re), ignoreCase_(re.flags & rfIgnoreCase) {}

    bool compile(const unsigned char *p) {
        if (!(re_.flags & rfOperators)) {
            while (*p)
                appendLiteral(*p++);
            return true;
        }
        while (*p) {
            unsigned char c = *p++;
            switch (c) {
            case '.': append(rnAny, 0); break;
            case '*':
            case '+':
                if (!lastIsChar())
                    return false;
                re_.nodes.back().kind = c == '*' ? rnStar : rnPlus;
                break;
            case '?':
                if (!lastIsChar())
                    return false;
                re_.nodes.back().min = 0;
                re_.nodes.back().max = 1;
                break;
            case '[': {
                CharSet set;
                if (!parseClass(p, ignoreCase_, set))
                    return false;
                append(rnChar, 0).set = set;
                break;
            }
            case '^': append(rnChar, raLineStart); break;
            case '$': append(rnChar, raLineEnd); break;
            case '|':
                if (!lastIsChar() || !alternative(p))
                    return false;
                break;
            case '\\':
                if (!escape(p))
                    return false;
                break;
            default: appendLiteral(c);
            }
        }
        return re_.openDepth == 0;
    }

private:
    RegexpNode &append(int kind, int value) {
        RegexpNode &node = re_.nodes.emplace_back();
        node.kind = kind;
        node.value = value;
        return node;
    }

    void appendLiteral(unsigned char c) {
        if (!ignoreCase_) {
            append(rnChar, charValue(c));
            return;
        }
        CharSet set;
        set.add(c);
        set.add(otherCase(c));
        append(rnChar, 0).set = set;
    }

    bool lastIsChar() const { return !re_.nodes.empty() && re_.nodes.back().kind == rnChar; }

    // After a backslash.
    bool escape(const unsigned char *&p) {
        unsigned char c = *p;
        if (!c)
            return false;
        ++p;
        if (c == '{')
            return bounds(p);
        if (c == '(') {
            if (re_.groupCount >= 10)
                return false;
            re_.openStack[re_.openDepth++] = re_.groupCount;
            append(rnGroupOpen, re_.groupCount++);
        } else if (c == ')') {
            if (re_.openDepth == 0)
                return false;
            append(rnGroupClose, re_.openStack[--re_.openDepth]);
        } else if (isDigit(c)) {
            append(rnBackref, c - '0');
        } else if (int code = escapeAssertion(c)) {
            append(rnChar, code);
        } else {
            appendLiteral(c);
        }
        return true;
    }

    // After `\{`: m\} or m,n\}.
    bool bounds(const unsigned char *&p) {
        if (re_.nodes.empty())
            return false;
        int m = 0, n = 0;
        if (!parseNumber(p, m))
            return false;
        n = m;
        if (*p == ',') {
            ++p;
            if (!parseNumber(p, n))
                return false;
        }
        if (p[0] != '\\' || p[1] != '}')
            return false;
        p += 2;
        if (n < m)
            return false;
        re_.nodes.back().min = m;
        re_.nodes.back().max = n;
        return true;
    }

    // After `|`: one alternative merged into the last element's set.
    bool alternative(const unsigned char *&p) {
        if (!*p)
            return false;
        RegexpNode &last = re_.nodes.back();
        if (!last.set) {
            last.set.emplace();
            last.set->add(setBit(last.value));
            last.value = 0;
        }
        if (*p == '[') {
            ++p;
            CharSet set;
            if (!parseClass(p, ignoreCase_, set))
                return false;
            last.set->unite(set);
        } else if (*p == '\\') {
            unsigned char c = p[1];
            if (!c)
                return false;
            p += 2;
            int code = escapeAssertion(c);
            last.set->add(code ? code : c);
        } else {
            last.set->add(*p++);
        }
        return true;
    }

    Regexp &re_;
    bool ignoreCase_;
};

// ----------------------------------------------------------------- matching

// The lowest assertion code whose bit a set holds, or 0.
int setAssertion(const CharSet &set) {
    unsigned bits = set.bits[16] | ((set.bits[17] & 3u) << 8);
    return bits ? 128 + __builtin_ctz(bits) : 0;
}

class Matcher {
public:
    Matcher(Regexp &re, const unsigned char *text) : re_(re), t_(text) {}

    // Runs the element list once from p; the end of the match, or -1. The
    // element at index `lead` is watched: when the run fails after it,
    // failedLeadEnd() tells where it ended (otherwise -1). reached() tells
    // where the run stopped.
    int run(int p, int lead = -1) {
        leadEnd_ = -1;
        int index = 0;
        for (const RegexpNode &e : re_.nodes) {
            switch (e.kind) {
            case rnChar:
                if (e.min < 0) {
                    int r = test(e, p);
                    if (r < 0)
                        return fail(p);
                    p += r;
                } else if (!counted(e, p)) {
                    return fail(p);
                }
                break;
            case rnAny:
                if (t_[p] < 33 || t_[p] > 126)
                    return fail(p);
                ++p;
                break;
            case rnStar:
            case rnPlus: {
                int r = test(e, p);
                if (r < 0 && e.kind == rnPlus)
                    return fail(p);
                while (r > 0) {
                    p += r;
                    r = test(e, p);
                }
                break;
            }
            case rnGroupOpen: re_.groups[e.value].start = p; break;
            case rnGroupClose: re_.groups[e.value].end = p; break;
            case rnBackref:
                if (!backref(re_.groups[e.value], p))
                    return fail(p);
                break;
            }
            if (index++ == lead)
                leadEnd_ = p;
        }
        leadEnd_ = -1;
        reached_ = p;
        return p;
    }

    int failedLeadEnd() const { return leadEnd_; }
    int reached() const { return reached_; }
    // Whether the element's test takes the character at p.
    bool consumes(const RegexpNode &e, int p) const { return test(e, p) > 0; }

    bool isWordAt(int p) const { return t_[p] && re_.wordChars.has(t_[p]); }
    bool isWordBefore(int p) const { return p > 0 && isWordAt(p - 1); }

private:
    int fail(int p) {
        reached_ = p;
        return -1;
    }

    // One character test: the number of characters consumed (0 or 1), or -1.
    int test(const RegexpNode &e, int p) const {
        unsigned char c = t_[p];
        if (e.set) {
            if (c && e.set->has(c))
                return 1;
            int code = setAssertion(*e.set);
            return code ? assertion(code, p) : -1;
        }
        if (c && charValue(c) == e.value)
            return 1;
        return e.value >= raWordBoundary && e.value <= raLineEnd ? assertion(e.value, p) : -1;
    }

    int assertion(int code, int p) const {
        bool here = isWordAt(p), before = isWordBefore(p);
        switch (code) {
        case raWordBoundary: return (here && !before) || (p > 0 && !here && before) ? 0 : -1;
        case raInWord: return here && before ? 0 : -1;
        case raWordStart: return here && !before ? 0 : -1;
        case raWordEnd: return p > 0 && !here && before ? 0 : -1;
        case raWordChar: return here ? 1 : -1;
        case raNonWordChar: return t_[p] && !here ? 1 : -1;
        case raTextStart: return p == 0 ? 0 : -1;
        case raTextEnd: return t_[p] == 0 ? 0 : -1;
        case raLineStart: return p == 0 || t_[p - 1] == '\n' ? 0 : -1;
        case raLineEnd: return t_[p] == '\n' ? 1 : t_[p] == 0 ? 0 : -1;
        default: return -1;
        }
    }

    // A counted element takes a maximal run of min to max characters.
    bool counted(const RegexpNode &e, int &p) const {
        if (p > 0 && test(e, p - 1) >= 0)
            return false;
        int count = 0;
        for (; count < e.max; ++count) {
            int r = test(e, p);
            if (r < 0)
                return count >= e.min;
            // A test that consumes nothing succeeds again at the same place, so the
            // run would reach max and then be refused by the test after it.
            if (r == 0)
                return false;
            p += r;
        }
        return test(e, p) < 0;
    }

    bool backref(const RegexpGroup &g, int &p) const {
        if (g.end <= 0 || g.end < g.start)
            return false;
        int len = g.end - g.start;
        bool ignoreCase = re_.flags & rfIgnoreCase;
        for (int i = 0; i < len; ++i) {
            unsigned char a = t_[p + i], b = t_[g.start + i];
            if (ignoreCase ? toUpper(a) != toUpper(b) : a != b)
                return false;  // the NUL stops here
        }
        p += len;
        return true;
    }

    Regexp &re_;
    const unsigned char *t_;
    int leadEnd_ = -1, reached_ = 0;
};

// The index of the repetition the pattern begins with (group openings before
// it record only), or -1 when it begins otherwise or holds a back reference:
// that reads group spans, which differ from start to start.
int leadingRepetition(const Regexp &re) {
    int lead = -1;
    for (size_t i = 0; i < re.nodes.size(); ++i) {
        const int kind = re.nodes[i].kind;
        if (kind == rnBackref)
            return -1;
        if (lead == -1 && kind != rnGroupOpen)
            lead = kind == rnStar || kind == rnPlus ? static_cast<int>(i) : -2;
    }
    return lead >= 0 ? lead : -1;
}

// Bytes one of which must stand at every start position that can match: the
// set of the first element that consumes, when that element cannot succeed
// without consuming. Null when no such element exists.
std::optional<CharSet> startBytes(const Regexp &re) {
    for (const RegexpNode &e : re.nodes) {
        if (e.kind == rnGroupOpen)
            continue;  // consumes nothing and records only
        bool mustConsume = e.kind == rnPlus || (e.kind == rnChar && e.min != 0);
        if (!mustConsume)
            return std::nullopt;
        CharSet set;
        if (e.set) {
            if (setAssertion(*e.set))
                return std::nullopt;
            set = *e.set;
        } else {
            if (e.value >= raWordBoundary)
                return std::nullopt;
            set.add(setBit(e.value));
        }
        set.remove(0);
        return set;
    }
    return std::nullopt;
}

// Finds the next candidate at or after p (forward) or at or before p
// (backward) within [lo, hi]; -1 when none is left.
class StartScanner {
public:
    explicit StartScanner(const std::optional<CharSet> &set, const char *text) : text_(text) {
        if (!set)
            return;
        filtered_ = true;
        bytes_ = *set;
        for (int v = 1; v < 256; ++v) {
            if (!bytes_.has(v))
                continue;
            if (count_ == 0)
                a_ = static_cast<unsigned char>(v);
            if (count_ == 1)
                b_ = static_cast<unsigned char>(v);
            ++count_;
        }
    }

    int forward(int p, int hi) const {
        if (!filtered_)
            return p;
        if (count_ == 0)
            return -1;
        if (count_ == 1) {
            const void *hit = std::memchr(text_ + p, a_, static_cast<size_t>(hi - p) + 1);
            return hit ? static_cast<int>(static_cast<const char *>(hit) - text_) : -1;
        }
        if (count_ == 2)
            return textscan::findEitherByte(text_, p, hi, a_, b_);
        for (; p <= hi; ++p)
            if (bytes_.has(static_cast<unsigned char>(text_[p])))
                return p;
        return -1;
    }

    int backward(int p, int lo) const {
        if (!filtered_)
            return p;
        for (; p >= lo; --p)
            if (bytes_.has(static_cast<unsigned char>(text_[p])))
                return p;
        return -1;
    }

private:
    const char *text_;
    bool filtered_ = false;
    CharSet bytes_;
    int count_ = 0;
    unsigned char a_ = 0, b_ = 0;
};

}  // namespace

Regexp *regexpCompile(const char *pattern, int flags, const char *wordClass) {
    if (!pattern)
        return nullptr;
    auto re = std::make_unique<Regexp>();
    // The word characters are read with no flags in force, so never case-folded.
    const auto *w = reinterpret_cast<const unsigned char *>(wordClass ? wordClass : "[a-zA-Z0-9_]");
    if (*w++ != '[' || !parseClass(w, false, re->wordChars))
        return nullptr;
    re->flags = flags;
    if (!Compiler(*re).compile(reinterpret_cast<const unsigned char *>(pattern)))
        return nullptr;
    return re.release();
}

void regexpFree(Regexp *re) { std::unique_ptr<Regexp> owner(re); }

int regexpExec(Regexp *re, const char *text, int from, int to, int textLength, SearchProgress *progress) {
    if (!re || !text || from == to)
        return 0;
    re->text = text;
    for (auto &g : re->groups)
        g = {0, 0};
    for (auto &g : re->matchedGroups)
        g = {-1, -1};

    // Start positions exist only from 0 up to the text's NUL; find out how far
    // that reaches without reading past it.
    int top = from > to ? from : to;
    if (top < 0)
        return 0;
    const size_t length =
        textLength >= 0 ? static_cast<size_t>(textLength) : strnlen(text, static_cast<size_t>(top) + 1);
    const int limit = length < static_cast<size_t>(top) ? static_cast<int>(length) : top;

    Matcher matcher(*re, reinterpret_cast<const unsigned char *>(text));
    const StartScanner scanner(startBytes(*re), text);
    const bool wholeWord = re->flags & rfWholeWord;
    const int lead = re->skipKnownFailures ? leadingRepetition(*re) : -1;
    bool stop = false;
    auto attempt = [&](int p) {
        int end = matcher.run(p, lead);
        if (progress && !progress->advance(1LL + matcher.reached() - p))
            stop = true;
        if (end < 0)
            return -1;
        if (wholeWord && (matcher.isWordBefore(p) || matcher.isWordAt(end)))
            return -1;
        return end;
    };

    int found = -1, end = -1;
    if (from < to) {
        int hi = to < limit ? to : limit;
        for (int p = from < 0 ? 0 : from; p <= hi && !stop; ++p) {
            p = scanner.forward(p, hi);
            if (p < 0)
                break;
            if ((end = attempt(p)) >= 0) {
                found = p;
                break;
            }
            // The starts the failed repetition went over fail the same way,
            // and so does the one where it ended.
            if (matcher.failedLeadEnd() > p)
                p = matcher.failedLeadEnd();
        }
    } else {
        int lo = to < 0 ? 0 : to;
        for (int p = from < limit ? from : limit; p >= lo && !stop; --p) {
            p = scanner.backward(p, lo);
            if (p < 0)
                break;
            if ((end = attempt(p)) >= 0) {
                found = p;
                break;
            }
            // A start whose character the repetition takes runs on into the
            // failed one and fails the same way.
            if (matcher.failedLeadEnd() >= 0)
                while (p > lo && matcher.consumes(re->nodes[static_cast<size_t>(lead)], p - 1))
                    --p;
        }
    }
    if (stop)
        return 0;
    if (found < 0)
        return 0;

    // Spans are reported relative to `from`; a match that cannot be is none.
    // Every position recorded lies at or before the match end.
    if (static_cast<long long>(end) - from > INT_MAX)
        return 0;
    auto relative = [from](int pos) { return static_cast<int>(static_cast<long long>(pos) - from); };
    for (int i = 0; i < 10; ++i) {
        RegexpGroup &g = re->groups[i];
        // A successful run passes every group of the pattern.
        if (i < re->groupCount)
            re->matchedGroups[i] = g;
        g = {relative(g.start), relative(g.end)};
    }
    re->matchStart = relative(found);
    re->matchEnd = re->matchStart + (end - found);
    return 1;
}
