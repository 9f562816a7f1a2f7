// Small helpers for the editing tests: a view on a text, the text read back,
// and settings held for the length of a test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/edit_view.h"
#include "tv/message_numbers.h"
#include "settings/pennix_cfg.h"
#include "syntax/colorize.h"

// The clipboard the test views share, as the program's windows share one.
inline std::string &testClipboard() {
    static std::string clipboard;
    return clipboard;
}
inline const std::string &clipboardText() { return testClipboard(); }

inline std::unique_ptr<EDITDATA> editView(const std::string &text, int anchor = 0, int caret = -1, int width = 20,
                                          int height = 5) {
    auto view = std::make_unique<EDITDATA>(TRect(0, 0, width, height), nullptr, nullptr, nullptr);
    view->clipboard = &testClipboard();
    view->handleMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    view->anchor = anchor;
    view->caret = caret < 0 ? anchor : caret;
    return view;
}

// The colours of the whole current text coloured at once, to hold the
// document's own (lazily made) colours against.
inline std::vector<unsigned char> wholeTextColours(const EditDocument *doc) {
    std::vector<TextCell> cells(doc->text, doc->text + doc->length + 1);
    paintCells(cells.data(), 0, doc->length, doc->plainColour());
    colorizeRange(cells.data(), 0, doc->length, doc->language, doc->background);
    std::vector<unsigned char> colours;
    for (int i = 0; i < doc->length; ++i)
        colours.push_back(cells[static_cast<size_t>(i)].colour);
    return colours;
}

inline std::string textOf(const EDITDATA &view) {
    std::string s(static_cast<size_t>(view.document->length), '\0');
    copyCharacters(view.document->text, view.document->length, s.data());
    return s;
}

inline void press(EDITDATA &view, ushort keyCode, ushort shift = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.controlKeyState = shift;
    view.handleEvent(e);
}

// The indentation settings a test needs, put back afterwards.
class IndentSettings {
public:
    IndentSettings(int tabWidth, bool tabsAsSpaces, bool autoIndent = false)
        : tab(settings.getTabIndent()), spaces(settings.getTabsAsSpaces()), indent(settings.getAutoIndent()) {
        settings.setTabIndent(tabWidth);
        settings.setTabsAsSpaces(tabsAsSpaces);
        settings.setAutoIndent(autoIndent);
    }
    ~IndentSettings() {
        settings.setTabIndent(tab);
        settings.setTabsAsSpaces(spaces);
        settings.setAutoIndent(indent);
    }
    IndentSettings(const IndentSettings &) = delete;
    IndentSettings &operator=(const IndentSettings &) = delete;

private:
    int tab;
    bool spaces, indent;
};

// The formatting settings a test needs, put back afterwards.
class FormatSettings {
public:
    FormatSettings(bool autoFormat, bool matchParenthesis)
        : format(settings.getAutoFormat()), match(settings.getMatchParenthesis()) {
        settings.setAutoFormat(autoFormat);
        settings.setMatchParenthesis(matchParenthesis);
    }
    ~FormatSettings() {
        settings.setAutoFormat(format);
        settings.setMatchParenthesis(match);
    }
    FormatSettings(const FormatSettings &) = delete;
    FormatSettings &operator=(const FormatSettings &) = delete;

private:
    bool format, match;
};
