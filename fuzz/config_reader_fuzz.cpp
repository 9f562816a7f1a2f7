// The configuration reader on any bytes: the XML parser in memory and on a
// file, then the whole settings load from a file holding those bytes, whose
// values must all lie within what the Options dialog can give.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "settings/pennix_cfg.h"
#include "settings/xml_reader.h"

namespace {
// A file in memory that the settings can be bound to by name.
struct MemoryFile {
    int fd = memfd_create("pennix.cfg", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    ~MemoryFile() { close(fd); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    XmlTree tree = parseXml(bytes);
    if (FILE *file = fmemopen(const_cast<std::uint8_t *>(data), size, "rb")) {
        XmlTree fromFile = readXmlFile(file);
        std::fclose(file);
    }
    static MemoryFile memory;
    if (ftruncate(memory.fd, 0) == 0 && pwrite(memory.fd, data, size, 0) == static_cast<ssize_t>(size)) {
        PennixCfg cfg(memory.path);  // loads; unmodified, it writes nothing back
        if (cfg.getTabIndent() < 1 || cfg.getTabIndent() > 9999)
            __builtin_trap();
    }
    return 0;
}
