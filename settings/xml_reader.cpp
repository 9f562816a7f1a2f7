#include "settings/xml_reader.h"

#include <exception>
#include <vector>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Overwrites every span from open up to the end of the next close with
// spaces; a span without its close runs to the end of the text.
void blankSpans(std::string &text, std::string_view open, std::string_view close) {
    std::size_t start = text.find(open);
    while (start != std::string::npos) {
        std::size_t stop = text.find(close, start);
        stop = (stop == std::string::npos) ? text.size() : stop + close.size();
        text.replace(start, stop - start, stop - start, ' ');
        start = text.find(open, stop);
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) : buffer(text) {}

    XmlTree parse() {
        XmlTree root(new XmlElement);
        bool closed = false;
        if (!parseStart(*root, closed))
            return nullptr;
        if (closed)
            return root;
        // Elements still waiting for their closing tag, innermost last; an
        // explicit stack so deep nesting cannot exhaust the call stack.
        std::vector<Open> open{{root.get(), nullptr, {}}};
        while (!open.empty()) {
            if (!readCharacterData(open.back().text))
                return nullptr;
            if (peek(1) == '/') {
                if (!parseEnd(open.back()))
                    return nullptr;
                open.pop_back();
                continue;
            }
            XmlElement *child = appendChild(open.back());
            if (!parseStart(*child, closed))
                return nullptr;
            if (!closed)
                open.push_back({child, nullptr, {}});
        }
        return root;
    }

private:
    struct Open {
        XmlElement *element;
        XmlElement *lastChild;
        std::string text;
    };

    bool atEnd() const { return pos >= buffer.size(); }
    char peek(std::size_t ahead = 0) const { return pos + ahead < buffer.size() ? buffer[pos + ahead] : '\0'; }

    // Skips white space; false when that reaches the end of the text.
    bool skipSpace() {
        while (!atEnd() && isSpace(buffer[pos]))
            ++pos;
        return !atEnd();
    }

    bool expect(char c) {
        if (atEnd() || buffer[pos] != c)
            return false;
        ++pos;
        return true;
    }

    // A name is a letter followed by letters and digits, or nothing at all.
    bool readName(std::string &name) {
        name.clear();
        if (!isLetter(peek()))
            return true;
        std::size_t start = pos;
        while (!atEnd() && (isLetter(buffer[pos]) || isDigit(buffer[pos])))
            ++pos;
        if (pos - start > xmlMaxNameLength)
            return false;
        name.assign(buffer.substr(start, pos - start));
        return true;
    }

    // Decodes the entity at the ampersand under pos.
    bool readEntity(std::string &out) {
        static constexpr struct {
            std::string_view name;
            char value;
        } entities[] = {{"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}};
        for (const auto &entity : entities) {
            if (buffer.substr(pos, entity.name.size()) == entity.name) {
                out += entity.value;
                pos += entity.name.size();
                return true;
            }
        }
        return false;
    }

    // Appends characters up to stop, decoding entities; the text must not end
    // before stop and the result must stay within the value limit.
    bool readUntil(char stop, std::string &out) {
        while (true) {
            if (atEnd())
                return false;
            char c = buffer[pos];
            if (c == stop)
                return true;
            if (c == '&') {
                if (!readEntity(out))
                    return false;
            } else {
                out += c;
                ++pos;
            }
            if (out.size() > xmlMaxValueLength)
                return false;
        }
    }

    // The start tag of an element with its attributes; closed tells whether
    // it ended with "/>".
    bool parseStart(XmlElement &element, bool &closed) {
        if (!skipSpace() || !expect('<') || !skipSpace())
            return false;
        if (!readName(element.name) || !skipSpace())
            return false;
        XmlAttribute *lastAttribute = nullptr;
        while (true) {
            if (peek() == '/') {
                ++pos;
                if (!skipSpace() || !expect('>'))
                    return false;
                closed = true;
                return true;
            }
            if (peek() == '>') {
                ++pos;
                closed = false;
                return true;
            }
            auto attribute = std::make_unique<XmlAttribute>();
            if (!readName(attribute->name) || atEnd() || !skipSpace() || !expect('=') || !skipSpace() || !expect('"') ||
                !readUntil('"', attribute->value))
                return false;
            ++pos;  // the closing quote
            XmlAttribute *added = attribute.release();
            (lastAttribute != nullptr ? lastAttribute->next : element.attributes) = added;
            lastAttribute = added;
            if (!skipSpace())
                return false;
        }
    }

    // Character data up to the next '<', which must come.
    bool readCharacterData(std::string &text) { return readUntil('<', text); }

    // The end tag under pos; it must close the innermost open element.
    bool parseEnd(Open &open) {
        pos += 2;
        std::string name;
        if (!readName(name) || !skipSpace() || !expect('>'))
            return false;
        if (name != open.element->name)
            return false;
        open.element->text = trimmed(open.text);
        return true;
    }

    XmlElement *appendChild(Open &open) {
        XmlElement *child = new XmlElement;  // owned by the tree from here on
        (open.lastChild != nullptr ? open.lastChild->next : open.element->children) = child;
        open.lastChild = child;
        return child;
    }

    std::string_view buffer;
    std::size_t pos = 0;
};

}  // namespace

void freeXmlTree(XmlElement *element) {
    std::vector<XmlElement *> pending;
    if (element != nullptr)
        pending.push_back(element);
    while (!pending.empty()) {
        XmlElement *current = pending.back();
        pending.pop_back();
        for (XmlElement *child = current->children; child != nullptr; child = child->next)
            pending.push_back(child);
        XmlAttribute *attribute = current->attributes;
        while (attribute != nullptr) {
            XmlAttribute *following = attribute->next;
            delete attribute;
            attribute = following;
        }
        delete current;
    }
}

XmlTree parseXml(std::string_view document) {
    std::string text(document.substr(0, document.find('\0')));
    blankSpans(text, "<?", "?>");
    blankSpans(text, "<!--", "-->");
    return Parser(text).parse();
}

XmlTree readXmlFile(FILE *file) {
    if (file == nullptr)
        return nullptr;
    long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return nullptr;
    long size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return nullptr;
    XmlTree tree;
    try {
        std::string content(static_cast<std::size_t>(size), '\0');
        content.resize(std::fread(content.data(), 1, content.size(), file));
        tree = parseXml(content);
    } catch (const std::exception &) {
        // Out of memory for a huge file: treated like a malformed one.
        tree.reset();
    }
    std::fseek(file, start, SEEK_SET);
    return tree;
}

std::string xmlEscape(std::string_view text, bool forAttribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += forAttribute ? "&quot;" : "\""; break;
        case '\'': out += forAttribute ? "&apos;" : "'"; break;
        default: out += c; break;
        }
    }
    return out;
}
