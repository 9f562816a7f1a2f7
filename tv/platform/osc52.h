// The terminal sequence that hands text to the system clipboard (OSC 52),
// which xterm-compatible terminals and tmux (set-clipboard on) understand.
#pragma once

#include <string>
#include <string_view>

// Larger texts are not sent: terminals cap the sequence, and a cut one is worse than none.
constexpr std::size_t osc52Limit = 100 * 1024;

std::string base64(std::string_view bytes);
// "ESC ] 52 ; c ; <base64> BEL", or an empty string when text is over the limit.
std::string osc52Sequence(std::string_view text);
