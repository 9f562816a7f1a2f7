// The file dialog: a name line, the current directory's files and
// sub-directories in two columns, and an info line for the focused entry.
// Its data record is a 260-byte name buffer; on OK it holds the full,
// normalised path of the chosen name.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "tv/collection.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"

constexpr int maxFilePath = 260;  // bytes of a path buffer, the zero included

// Which buttons the dialog has.
constexpr ushort fdOKButton = 0x0001;
constexpr ushort fdOpenButton = 0x0002;
constexpr ushort fdReplaceButton = 0x0004;
constexpr ushort fdClearButton = 0x0008;

// One entry of a directory listing.
struct TSearchRec {
    std::string name;
    bool directory = false;
    long long size = 0;
    std::time_t time = 0;
};

// Files first, then directories, then "..", each group in byte order.
class TFileCollection : public TSortedCollection {
public:
    TFileCollection();
    int compare(const void *key1, const void *key2) const override;
    std::string itemText(int index) const override;
};

class TFileList : public TListBox {
public:
    TFileList(const TRect &bounds, TScrollBar *aScrollBar);
    int dataSize() override { return 0; }
    void getData(void *) override {}
    void setData(void *) override {}
    void focusItem(int item) override;
    void selectItem(int item) override;
    void setState(ushort aState, bool enable) override;
    // Lists dir's sub-directories and the files matching wildCard; false
    // (the list unchanged) when the directory cannot be read.
    bool readDirectory(const std::string &dir, const std::string &wildCard);

private:
    void announceFocused();
    std::unique_ptr<TFileCollection> listing;
};

// Shows the focused entry's name unless the user is typing in it.
class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect &bounds, int aMaxLen);
    void handleEvent(TEvent &event) override;
    std::string wildCard;
};

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect &bounds);
    void draw() override;
    const TPalette &getPalette() const override;
    void handleEvent(TEvent &event) override;
    std::string location;  // the directory and the wildcard
    TSearchRec entry;
    bool hasEntry = false;
};

class TFileDialog : public TDialog {
public:
    TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName, ushort aOptions,
                uchar histId);

    int dataSize() override { return maxFilePath; }
    void getData(void *rec) override;
    void handleEvent(TEvent &event) override;
    bool valid(ushort command) override;
    void shutDown() override;
    // The name line's text as a full, normalised path.
    std::string getFileName() const;

    TFileInputLine *fileName = nullptr;
    TFileList *fileList = nullptr;
    TFileInfoPane *infoPane = nullptr;
    std::string wildCard;
    std::string directory;  // always ends with '/'

private:
    bool changeDirectory(const std::string &dir, const std::string &wild);
};

// name made absolute against dir (when relative) with ".", ".." and repeated
// '/' resolved; a trailing '/' is kept off except for the root.
std::string fexpand(std::string_view name, std::string_view dir);
// Whether name matches a wildcard; "*.*" matches every name, as users expect.
bool wildCardMatch(std::string_view wildCard, const std::string &name);
