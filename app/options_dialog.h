// The Options dialog: the tab width and seven on/off settings.
#pragma once

#include <cstdint>

#include "tv/events.h"

// The dialog's data record: the tab width text, then the check-box word,
// with no gap between them.
#pragma pack(push, 1)
struct OptionsRecord {
    char tabWidth[5];
    std::uint16_t options;
};
#pragma pack(pop)
static_assert(sizeof(OptionsRecord) == 7);

// Check-box bits, in the order of the dialog's items.
enum OptionBit : std::uint16_t {
    optTabsAsSpaces = 0x01,
    optColorize = 0x02,
    optAutoIndent = 0x04,
    optAutoFormat = 0x08,
    optMatchParenthesis = 0x10,
    optShowLineNumbers = 0x20,
    optBackupFiles = 0x40,
};

// The record from the settings, and the settings from a confirmed record.
OptionsRecord optionsFromSettings();
void applyOptionsRecord(const OptionsRecord &record);

// Runs the dialog; unless cancelled, stores its values and pushes them to
// every open window. Answers the command the dialog ended with.
ushort optionsDialog();

// The tab width, colours and line-number pane of every open document window
// follow the settings.
void applySettingsToWindows();
