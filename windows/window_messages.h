// What document windows answer and hand on beside the message numbers of
// tv/message_numbers.h: the save question's answers and the tab bar's
// notification record.
#pragma once

#include "tv/message_target.h"

// Answers of the save question.
constexpr int idYes = 6;
constexpr int idNo = 7;
constexpr int idCancel = 2;  // Esc: keep the window and stop quitting

#include <cstddef>
#include <cstdint>

// The record a tab bar notification points to: a notification header
// (sender, identifier, code: three 32-bit words; only the code is filled),
// then the tab and the window concerned.
struct TabNotification {
    std::uint32_t from;
    std::uint32_t id;
    std::uint32_t code;
    void *tab;
    void *window;
};
static_assert(offsetof(TabNotification, code) == 8);
