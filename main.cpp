// Program entry: options, the terminal, the settings and the application.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/pennix.h"
#include "settings/pennix_cfg.h"
#include "tv/platform/terminal_driver.h"
#include "windows/emergency_save.h"

namespace {
constexpr const char *version = "5.0.3.1";

void usage(std::FILE *out, const char *program) {
    std::fprintf(out,
                 "Usage: %s [+N] [FILE[:N]]...\n"
                 "A text-mode programmer's editor. Each FILE opens in its own window; a name\n"
                 "that does not exist yet opens an empty window, and saving creates the file.\n"
                 "\n"
                 "  +N FILE    open FILE with the caret on line N\n"
                 "  FILE:N     the same, when no file is named FILE:N itself\n"
                 "  --help     show this help and exit\n"
                 "  --version  show the version and exit\n"
                 "\n"
                 "Settings live in pennix.cfg beside the program when there is one, else in\n"
                 "$XDG_CONFIG_HOME/pennix/pennix.cfg (~/.config/pennix/pennix.cfg). F1 lists the keys.\n",
                 program);
}
}  // namespace

int main(int argc, char **argv) {
    // Help and version are looked for in every argument before anything else starts, so either
    // prints and exits without touching the terminal, whatever other arguments stand beside them.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            usage(stdout, argv[0]);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("pennix %s\n", version);
            return 0;
        }
    }

    std::setlocale(LC_ALL, "");
    std::string error;
    auto driver = createTerminalDriver(error);
    // Without a terminal driver, the reason it gave is printed to stderr and the program exits
    // with status 1.
    if (!driver) {
        std::fprintf(stderr, "pennix: %s\n", error.c_str());
        return 1;
    }
    // The screen uses this driver until it is cleared again below, before the driver itself is
    // released.
    TScreen::driver = driver.get();
    armEmergencySave();

    // Settings are read using the program's path before the application is built, and finished
    // only after the terminal is given back.
    initSettings(argv[0]);
    {
        Pennix app(argc, argv);
        app.run();
    }
    TScreen::driver = nullptr;
    driver.reset();  // gives the terminal back before anything else is printed
    finishSettings();
    return 0;
}
