/*
 * Builds and runs the shell's modal dialogs and turns their answers into window opens through
 * openRequested, which makes an OpenRequest from a path and asks the app to open or bring forward
 * that window. The window list dialog shows sorted copies of windowList held in a
 * TWindowCollection that owns them.
 */
#include "app/shell_dialogs.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/pennix.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/frame.h"
#include "tv/list_viewer.h"
#include "tv/static_text.h"
#include "windows/dwinfo.h"
#include "windows/shell_links.h"
#include "windows/window_registry.h"

const char aboutCredit[] = "Pennix (c) the Pennix developers";
const char aboutVersion[] = "Version " PENNIX_VERSION;  // from the build: the one place it is set

namespace {
// Frees one item when the collection deletes it, so the collection owns every MRUItem it holds.
void freeWindowItem(void *item) { delete static_cast<MRUItem *>(item); }

// A path that makeOpenRequest rejects opens nothing; otherwise the shown name replaces the
// request's name, cut by snprintf to fit its buffer.
void openRequested(Pennix &app, const std::string &name, const std::string &path) {
    OpenRequest request;
    if (!makeOpenRequest(request, path.c_str(), true))
        return;
    std::snprintf(request.name, sizeof request.name, "%s", name.c_str());
    app.openWindow(&request, false);
}
}  // namespace

TWindowCollection::TWindowCollection() : TSortedCollection(100, 1, &freeWindowItem) {}

int TWindowCollection::compare(const void *key1, const void *key2) const {
    const auto *a = static_cast<const MRUItem *>(key1);
    const auto *b = static_cast<const MRUItem *>(key2);
    int c = a->title.compare(b->title);
    return c != 0 ? c : a->path.compare(b->path);
}

std::string TWindowCollection::itemText(int index) const {
    const auto *item = static_cast<const MRUItem *>(at(index));
    return item != nullptr ? item->title : std::string();
}

// The copy is handed to the collection only when insert answers an index; on -1 the unique_ptr
// deletes it, so a duplicate leaks nothing.
int TWindowCollection::insertCopy(const MRUItem &item) {
    auto copy = std::make_unique<MRUItem>(item);
    int index = insert(copy.get());
    if (index >= 0)
        copy.release();
    return index;
}

void openFileDialog(Pennix &app) {
    auto *dialog = new TFileDialog("*.*", "Open File", "", fdOKButton, 0);
    char path[maxFilePath] = "";
    if (app.executeDialog(dialog, path) != cmFileOpen)
        return;
    openRequested(app, shortName(path), path);
}

void windowListDialog(Pennix &app) {
    constexpr int w = 37, h = 19;
    auto *dialog = new TDialog(centredOnDesktop(w, h), "Available Windows");
    const char label[] = "Select Window:";
    dialog->insert(new TLabel(TRect(2, 2, 2 + cstrLen(label), 3), label, nullptr));
    auto *bar = new TScrollBar(TRect(33, 2, 34, 14));
    dialog->insert(new TListBox(TRect(3, 2, 33, 14), 1, bar));
    dialog->insert(bar);
    dialog->insert(new TButton(TRect(w - 24, h - 4, w - 14, h - 2), "O~K~", cmOK, bfDefault));
    dialog->insert(new TButton(TRect(w - 12, h - 4, w - 2, h - 2), "Cancel", cmCancel, bfNormal));
    dialog->selectNext(false);

    TWindowCollection windows;
    // Empty slots of windowList are skipped; the dialog works on these sorted copies.
    for (int i = 0; i < MRU::maxItems; ++i)
        if (const MRUItem *item = windowList.get(i))
            windows.insertCopy(*item);
    // Selection starts on the first entry; after OK the dialog has written the chosen index back
    // into record.
    TListBoxRec record{&windows, 0};
    if (app.executeDialog(dialog, &record) != cmOK)
        return;
    if (const auto *item = static_cast<const MRUItem *>(windows.at(record.selection)))
        openRequested(app, item->title, item->path);
}

void aboutBox(Pennix &app) {
    constexpr int w = 37, h = 11;
    auto *dialog = new TDialog(centredOnDesktop(w, h), "About Pennix");
    // Centres text in the 37 columns: aboutCredit has 32 characters, giving columns (37-32)/2 = 2
    // to (37+32)/2 = 34.
    auto centredText = [&](int row, const char *text) {
        unsigned n = static_cast<unsigned>(std::char_traits<char>::length(text));
        unsigned uw = static_cast<unsigned>(w);
        dialog->insert(
            new TStaticText(TRect(static_cast<int>((uw - n) / 2), row, static_cast<int>((uw + n) / 2), row + 1), text));
    };
    centredText(2, aboutCredit);
    centredText(4, aboutVersion);
    // A 6-wide OK button centred the same way, columns 15 to 21, on rows 7 to 9 of the 11.
    dialog->insert(new TButton(TRect((w - 6) / 2, h - 4, (w + 6) / 2, h - 2), "O~K~", cmOK, bfDefault));
    dialog->selectNext(false);
    app.executeDialog(dialog, nullptr);
}
