/*
 * Runs a modal file chooser built from a name line, a two-column list of the directory's entries,
 * a column of buttons and a two-row info pane. TFileList reads a directory into a TFileCollection
 * and broadcasts cmFileFocused with the focused TSearchRec, or null when the list is empty.
 * TFileInputLine and TFileInfoPane both react to that broadcast, so moving in the list updates the
 * name line and the pane. TFileDialog::valid reads what was typed: a blank line re-reads the
 * directory, a wildcard changes the filter, a directory is entered, and only anything else may
 * close the dialog. getData then writes the normalised full path into the caller's buffer.
 */
#include "tv/file_dialog.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "tv/button.h"
#include "tv/frame.h"
#include "tv/message_box.h"
#include "tv/static_text.h"
#include "tv/utf8.h"

namespace {
const TPalette infoPanePalette("\x1E", 1);

// Item deleter for the collection, so every item it holds must be a TSearchRec allocated with new.
void freeSearchRec(void *item) { delete static_cast<TSearchRec *>(item); }

// A path that stat cannot reach counts as not a directory.
bool isDirectory(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Falls back to "/" when getcwd fails, for example on a path longer than the buffer, and always
// ends with '/' so entry names can be appended directly.
std::string currentDirectory() {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        return "/";
    std::string dir = buffer;
    return dir.back() == '/' ? dir : dir + '/';
}

bool hasWildCard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// An empty dir becomes "/", the root.
std::string withSlash(std::string dir) { return dir.empty() || dir.back() != '/' ? dir + '/' : dir; }
}  // namespace

// Example: name "../b/./c" with dir "/home/x" gives "/home/x/../b/./c", whose parts reduce to
// home, b, c, giving "/home/b/c". A ".." at the root is dropped, and the result always starts with
// '/'.
std::string fexpand(std::string_view name, std::string_view dir) {
    std::string full =
        !name.empty() && name.front() == '/' ? std::string(name) : std::string(dir) + "/" + std::string(name);
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result += part;
    }
    return result.empty() ? "/" : result;
}

bool wildCardMatch(std::string_view wildCard, const std::string &name) {
    std::string pattern = wildCard == "*.*" ? std::string("*") : std::string(wildCard);
    // FNM_PERIOD keeps a leading dot from matching '*' or '?', so hidden files show only when the
    // pattern itself starts with '.'.
    return fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0;
}

// ---- TFileCollection ----

TFileCollection::TFileCollection() : TSortedCollection(10, 10, &freeSearchRec) {}

int TFileCollection::compare(const void *key1, const void *key2) const {
    const auto *a = static_cast<const TSearchRec *>(key1);
    const auto *b = static_cast<const TSearchRec *>(key2);
    // Ranks files 0, directories 1 and ".." 2, so "zeta.txt" sorts before "alpha/", and names of
    // equal rank sort by std::string::compare.
    auto rank = [](const TSearchRec *r) { return r->name == ".." ? 2 : r->directory ? 1 : 0; };
    if (rank(a) != rank(b))
        return rank(a) - rank(b);
    return a->name.compare(b->name);
}

std::string TFileCollection::itemText(int index) const {
    const auto *r = static_cast<const TSearchRec *>(at(index));
    if (r == nullptr)
        return {};
    // Directories show with a trailing '/', and an index with no item shows as empty text.
    return r->directory ? r->name + '/' : r->name;
}

// ---- TFileList ----

TFileList::TFileList(const TRect &bounds, TScrollBar *aScrollBar) : TListBox(bounds, 2, aScrollBar) {}

// dir must already end with '/', since each entry's path is built as dir + name.
bool TFileList::readDirectory(const std::string &dir, const std::string &wildCard) {
    std::unique_ptr<DIR, int (*)(DIR *)> handle(opendir(dir.c_str()), &closedir);
    if (!handle)
        return false;
    auto list = std::make_unique<TFileCollection>();
    while (const dirent *d = readdir(handle.get())) {
        std::string name = d->d_name;
        // "." is never listed, and ".." is left out only at the root, where it leads nowhere.
        if (name == "." || (name == ".." && dir == "/"))
            continue;
        struct stat info;
        // Entries that stat cannot read are left out.
        if (stat((dir + name).c_str(), &info) != 0)
            continue;
        auto rec = std::make_unique<TSearchRec>(TSearchRec{name, S_ISDIR(info.st_mode), info.st_size, info.st_mtime});
        // Directories bypass the wildcard but hide when their name starts with '.', ".." excepted;
        // files must match the wildcard.
        bool shown = rec->directory ? (name == ".." || name.front() != '.') : wildCardMatch(wildCard, name);
        // A successful insert hands the record to the collection; if insert returns a negative
        // result, the unique_ptr frees it.
        if (shown && list->insert(rec.get()) >= 0)
            rec.release();
    }
    // The list box gets the new collection before listing is reassigned, so the previous
    // collection stays alive until the switch is made.
    newList(list.get());
    listing = std::move(list);
    // The new focused entry, or null for an empty listing, reaches the name line and the info pane
    // at once.
    announceFocused();
    return true;
}

void TFileList::announceFocused() {
    if (owner != nullptr)
        message(owner, evBroadcast, cmFileFocused, range > 0 && items != nullptr ? items->at(focused) : nullptr);
}

void TFileList::focusItem(int item) {
    TListBox::focusItem(item);
    announceFocused();
}

// Choosing an entry is passed on as a broadcast, which TFileDialog::handleEvent turns into the
// default button's command.
void TFileList::selectItem(int) { message(owner, evBroadcast, cmFileDoubleClicked, nullptr); }

// Regaining focus re-announces the focused entry, so the name line shows it again after the user
// leaves it.
void TFileList::setState(ushort aState, bool enable) {
    TListBox::setState(aState, enable);
    if (aState == sfFocused && enable)
        announceFocused();
}

// ---- TFileInputLine ----

TFileInputLine::TFileInputLine(const TRect &bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    // Broadcasts must be enabled to receive cmFileFocused.
    eventMask |= evBroadcast;
}

void TFileInputLine::handleEvent(TEvent &event) {
    TInputLine::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected)) {
        const auto *rec = static_cast<const TSearchRec *>(event.message.infoPtr);
        if (rec != nullptr)
            setText(rec->directory ? rec->name + '/' + wildCard : rec->name);
        drawView();
    }
}

// ---- TFileInfoPane ----

TFileInfoPane::TFileInfoPane(const TRect &bounds) : TView(bounds) { eventMask |= evBroadcast; }

const TPalette &TFileInfoPane::getPalette() const { return infoPanePalette; }

// Row 0 shows the directory and wildcard; the next row shows the focused entry's name on the left
// and its size or "Directory" plus its date on the right.
void TFileInfoPane::draw() {
    uchar colour = getColor(1);
    TDrawBuffer b;
    b.moveChar(0, ' ', colour, size.x);
    b.moveStr(1, location, colour);
    writeLine(0, 0, size.x, 1, b);
    b.moveChar(0, ' ', colour, size.x);
    if (hasEntry) {
        b.moveStr(1, entry.directory ? entry.name + '/' : entry.name, colour);
        char when[32] = "";
        // If localtime_r fails, the date is left blank.
        if (std::tm local{}; localtime_r(&entry.time, &local) != nullptr)
            std::strftime(when, sizeof when, "%b %d, %Y  %H:%M", &local);
        std::string details = entry.directory ? std::string("Directory") : std::to_string(entry.size);
        details += "  ";
        details += when;
        // Right-aligns the details to end one column before the edge; the max keeps them from
        // starting left of column 1 in a narrow pane.
        b.moveStr(std::max(1, size.x - 1 - utf8::columns(details)), details, colour);
    }
    // Repeats the entry row over every row below the first, and always writes at least one row.
    writeLine(0, 1, size.x, std::max(size.y - 1, 1), b);
}

void TFileInfoPane::handleEvent(TEvent &event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        const auto *rec = static_cast<const TSearchRec *>(event.message.infoPtr);
        hasEntry = rec != nullptr;
        // Copies the record rather than keeping the pointer, which points into the list's
        // collection and goes away on the next readDirectory.
        if (rec != nullptr)
            entry = *rec;
        drawView();
    }
}

// ---- TFileDialog ----

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                         ushort aOptions, uchar)
    : TDialog(centredOnDesktop(49, 19), aTitle), wildCard(aWildCard) {
    // One byte less than the 260-byte record leaves room for the terminating zero that getData
    // writes.
    fileName = new TFileInputLine(TRect(3, 3, 31, 4), maxFilePath - 1);
    fileName->wildCard = wildCard;
    insert(fileName);
    insert(new TLabel(TRect(2, 2, 3 + cstrLen(inputName), 3), inputName, fileName));
    auto *bar = new TScrollBar(TRect(3, 14, 34, 15));
    insert(bar);
    fileList = new TFileList(TRect(3, 6, 34, 14), bar);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

    struct Choice {
        ushort flag;
        const char *text;
        ushort command;
    };
    // Buttons appear in this order when their flag is set, and Open and OK both send cmFileOpen.
    const Choice choices[] = {{fdOpenButton, "~O~pen", cmFileOpen},
                              {fdOKButton, "O~K~", cmFileOpen},
                              {fdReplaceButton, "~R~eplace", cmFileReplace},
                              {fdClearButton, "~C~lear", cmFileClear}};
    int y = 3;
    ushort defaultFlag = bfDefault;
    // Only the first button present becomes the default; each one sits three rows below the last,
    // and Cancel comes after them.
    for (const Choice &c : choices) {
        if (!(aOptions & c.flag))
            continue;
        insert(new TButton(TRect(35, y, 46, y + 2), c.text, c.command, defaultFlag));
        defaultFlag = bfNormal;
        y += 3;
    }
    insert(new TButton(TRect(35, y, 46, y + 2), "Cancel", cmCancel, bfNormal));
    infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
    insert(infoPane);

    directory = currentDirectory();
    // The list opens on the current working directory with the given wildcard.
    changeDirectory(directory, wildCard);
    fileName->select();
}

// With the pointers cleared, a later getFileName skips the name line and yields just the
// directory.
void TFileDialog::shutDown() {
    fileName = nullptr;
    fileList = nullptr;
    infoPane = nullptr;
    TDialog::shutDown();
}

// If the directory cannot be read, an error box is shown and directory, wildCard and the list are
// left as they were.
bool TFileDialog::changeDirectory(const std::string &dir, const std::string &wild) {
    std::string target = withSlash(dir);
    if (!fileList->readDirectory(target, wild)) {
        messageBox("Cannot read the directory " + target, mfError);
        return false;
    }
    directory = target;
    wildCard = wild;
    fileName->wildCard = wild;
    // A typed name gives way to the wildcard; otherwise the list's focused entry shows.
    if (fileName->getState(sfSelected))
        fileName->setText(wild);
    infoPane->location = directory + wildCard;
    infoPane->drawView();
    return true;
}

// Example: "  a.txt " in directory "/home/x/" gives "/home/x/a.txt"; blank text gives the
// directory itself without its trailing '/'.
std::string TFileDialog::getFileName() const {
    std::string text = fileName != nullptr ? fileName->data : std::string();
    // Blanks around a typed name are never meant.
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    text = a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
    return fexpand(text, directory);
}

void TFileDialog::getData(void *rec) {
    // snprintf truncates to maxFilePath - 1 bytes and always zero-terminates, so rec must hold
    // maxFilePath bytes.
    std::snprintf(static_cast<char *>(rec), maxFilePath, "%s", getFileName().c_str());
}

void TFileDialog::handleEvent(TEvent &event) {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
        case cmFileOpen:
        case cmFileReplace:
        case cmFileClear:
            // These three commands close the dialog, and the modal loop returns the command to the
            // caller.
            endModal(event.message.command);
            clearEvent(event);
            break;
        default: break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // A double click works as the default button does.
        event.message.command = cmDefault;
        // The broadcast is queued again as cmDefault, so it is handled by whichever button is the
        // default.
        putEvent(event);
        clearEvent(event);
    }
}

bool TFileDialog::valid(ushort command) {
    // These commands close the dialog without any check of the typed name.
    if (command == cmValid || command == cmCancel || command == cmFileClear)
        return true;
    if (!TDialog::valid(command))
        return false;
    std::string typed = fileName->data;
    if (typed.find_first_not_of(' ') == std::string::npos) {
        // A blank name only re-reads the directory and keeps the dialog open.
        changeDirectory(directory, wildCard);
        return false;
    }
    std::string name = getFileName();
    // fexpand's result always begins with '/', so rfind finds a slash.
    size_t slash = name.rfind('/');
    std::string last = name.substr(slash + 1);
    if (hasWildCard(last)) {
        changeDirectory(name.substr(0, slash + 1), last);
        return false;
    }
    if (isDirectory(name)) {
        changeDirectory(name, wildCard);
        return false;
    }
    // The full path has to fit the 260-byte record together with its zero.
    if (name.size() >= static_cast<size_t>(maxFilePath)) {
        messageBox("The path is too long", mfError);
        return false;
    }
    // The name itself may be new, but its parent directory must exist.
    if (!isDirectory(name.substr(0, slash + 1))) {
        messageBox("The directory does not exist", mfError);
        return false;
    }
    return true;
}
