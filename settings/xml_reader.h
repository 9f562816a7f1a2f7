// The small XML reader behind the configuration file: a tree of elements with
// attributes and text, the five character entities, processing instructions
// and comments skipped.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct XmlAttribute {
    XmlAttribute *next = nullptr;
    std::string name;
    std::string value;  // entities decoded
};

// One element of a tree; the tree owns every node below its root and is
// released as a whole with freeXmlTree.
struct XmlElement {
    XmlElement *next = nullptr;  // the following sibling
    std::string name;
    std::string text;                    // character data, entities decoded, trimmed
    XmlAttribute *attributes = nullptr;  // in document order
    XmlElement *children = nullptr;      // in document order
};

constexpr std::size_t xmlMaxNameLength = 127;
constexpr std::size_t xmlMaxValueLength = 2047;  // attribute values and element text

// Releases an element, its attributes and its descendants (not its siblings).
void freeXmlTree(XmlElement *element);

struct XmlTreeDeleter {
    void operator()(XmlElement *element) const { freeXmlTree(element); }
};
using XmlTree = std::unique_ptr<XmlElement, XmlTreeDeleter>;

// Reads the first element of an open, seekable file with everything inside
// it; anything after it is ignored. Returns nullptr when the file is not
// well formed in this reader's terms, leaving the file position where it was.
XmlTree readXmlFile(FILE *file);

// The same on text already in memory; reading stops at a NUL byte.
XmlTree parseXml(std::string_view document);

// The text with &, < and > written as entities; for an attribute value also
// the double quote and the apostrophe.
std::string xmlEscape(std::string_view text, bool forAttribute);
