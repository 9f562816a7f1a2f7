#include "tv/platform/terminal_driver.h"

std::unique_ptr<PlatformDriver> createTerminalDriver(std::string &error) {
    error = "the terminal driver is not built yet";
    return nullptr;
}
