// Message boxes and the one-line input box: small dialogs run modally.
#pragma once

#include <string_view>

#include "tv/geometry.h"

constexpr ushort mfWarning = 0x0000;
constexpr ushort mfError = 0x0001;
constexpr ushort mfInformation = 0x0002;
constexpr ushort mfConfirmation = 0x0003;
constexpr ushort mfYesButton = 0x0100;
constexpr ushort mfNoButton = 0x0200;
constexpr ushort mfOKButton = 0x0400;
constexpr ushort mfCancelButton = 0x0800;
constexpr ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr ushort mfOKCancel = mfOKButton | mfCancelButton;

// Shows msg and answers the command of the button chosen (cmYes, cmNo, cmOK,
// cmCancel); Esc answers cmCancel. A box without buttons closes on Esc
// (cmCancel) or Enter (cmOK).
ushort messageBox(std::string_view msg, ushort aOptions);
ushort messageBoxRect(const TRect &r, std::string_view msg, ushort aOptions);

// Asks for one line of text: s holds limit bytes (at most limit - 1
// characters and a zero), shown first and written back unless cancelled.
// Answers cmOK or cmCancel.
ushort inputBox(std::string_view title, std::string_view aLabel, char *s, int limit);
