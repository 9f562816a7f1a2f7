#include "tv/message_box.h"

#include <cctype>
#include <string>
#include <vector>

#include "tv/program.h"
#include "tv/window.h"

namespace {
struct BoxButton {
    const char *text;
    ushort command;
    int x = 0;
};

// Breaks text into lines of at most width characters at spaces.
std::vector<std::string> wrap(std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    auto flushWord = [&] {
        if (word.empty())
            return;
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        while (static_cast<int>(word.size()) > width) {
            lines.push_back(word.substr(0, static_cast<size_t>(width)));
            word.erase(0, static_cast<size_t>(width));
        }
        if (!line.empty())
            line += ' ';
        line += word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flushWord();
        } else if (c == '\n') {
            flushWord();
            lines.push_back(line);
            line.clear();
        } else {
            word += c;
        }
    }
    flushWord();
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

class MessageBoxView : public TWindow {
public:
    MessageBoxView(const TRect &r, std::string_view title, std::vector<std::string> lines,
                   std::vector<BoxButton> buttons)
        : TWindow(r, title, wnNoNumber), lines(std::move(lines)), buttons(std::move(buttons)) {
        flags = wfMove | wfClose;
        palette = wpGrayWindow;
        options |= ofCentered;
        // Buttons are their text plus two columns each side, two columns apart, centred.
        int total = -2;
        for (auto &b : this->buttons)
            total += cstrLen(b.text) + 4 + 2;
        int x = (size.x - total) / 2;
        for (auto &b : this->buttons) {
            b.x = x;
            x += cstrLen(b.text) + 4 + 2;
        }
    }

    void draw() override {
        TWindow::draw();
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = std::max(2, (size.x - static_cast<int>(lines[i].size())) / 2);
            writeStr(x, 2 + static_cast<int>(i), lines[i], 6);
        }
        // Buttons: black on green with the hot letter in yellow.
        constexpr TAttrPair buttonColours = 0x2E20;
        for (const BoxButton &button : buttons) {
            TDrawBuffer b;
            int l = cstrLen(button.text) + 4;
            b.moveChar(0, ' ', static_cast<uchar>(buttonColours), l);
            b.moveCStr(2, button.text, buttonColours);
            writeBuf(button.x, size.y - 3, l, 1, b);
        }
    }

    void handleEvent(TEvent &event) override {
        TWindow::handleEvent(event);
        if (event.what == evKeyDown) {
            ushort key = event.keyDown.keyCode;
            if (key == kbEsc) {
                endModal(cmCancel);
                clearEvent(event);
                return;
            }
            if (key == kbEnter) {
                endModal(buttons.empty() ? ushort(cmOK) : buttons.front().command);
                clearEvent(event);
                return;
            }
            char ch = static_cast<char>(std::toupper(event.keyDown.charScan.charCode));
            if (ch == 0)
                ch = getAltChar(key);
            for (auto &b : buttons) {
                std::string t = b.text;
                auto loc = t.find('~');
                if (ch != 0 && loc != std::string::npos && std::toupper(static_cast<unsigned char>(t[loc + 1])) == ch) {
                    endModal(b.command);
                    clearEvent(event);
                    return;
                }
            }
        } else if (event.what == evMouseDown) {
            TPoint p = makeLocal(event.mouse.where);
            for (auto &b : buttons) {
                int l = cstrLen(b.text) + 4;
                if (p.y == size.y - 3 && p.x >= b.x && p.x < b.x + l) {
                    endModal(b.command);
                    clearEvent(event);
                    return;
                }
            }
        } else if (event.what == evCommand &&
                   (event.message.command == cmCancel || event.message.command == cmOK)) {
            endModal(event.message.command);
            clearEvent(event);
        }
    }

private:
    std::vector<std::string> lines;
    std::vector<BoxButton> buttons;
};
}  // namespace

ushort messageBox(std::string_view msg, ushort aOptions) {
    static const char *const titles[] = {"Warning", "Error", "Information", "Confirm"};
    if (TProgram::application == nullptr)
        return cmCancel;
    std::vector<BoxButton> buttons;
    if (aOptions & mfYesButton) buttons.push_back({"~Y~es", cmYes});
    if (aOptions & mfNoButton) buttons.push_back({"~N~o", cmNo});
    if (aOptions & mfOKButton) buttons.push_back({"O~K~", cmOK});
    if (aOptions & mfCancelButton) buttons.push_back({"Cancel", cmCancel});
    auto lines = wrap(msg, 36);
    int h = std::max(9, static_cast<int>(lines.size()) + 6);
    TRect r(0, 0, 40, h);
    auto *box = new MessageBoxView(r, titles[aOptions & 3], std::move(lines), std::move(buttons));
    return TProgram::application->executeDialog(box);
}
