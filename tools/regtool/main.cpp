// kestrune-regsvr: registers component libraries in the class registry, or unregisters them,
// by calling each library's own register or unregister entry point.
//
//   kestrune-regsvr [-u] [-s] library...
//     -u  unregister instead of register
//     -s  silent: print nothing on success
//
// The registry is the file platform::com::registryPath() names ($KESTRUNE_CLASS_REGISTRY
// overrides the default). Exit status 0 when every library succeeded, 1 otherwise, 2 for a
// usage error. Rewriting a damaged registry drops the lines that cannot be kept (neither a
// registration, a comment nor blank) and says so on standard error, naming the copy of the
// registry as it was.
#include "platform/com.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void usage()
{
    std::fprintf(stderr, "usage: kestrune-regsvr [-u] [-s] library...\n");
}

} // namespace

int main(int argc, char **argv)
{
    bool unregister = false, silent = false;
    std::vector<std::string> libraries;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "-u") == 0 || std::strcmp(a, "/u") == 0)
            unregister = true;
        else if (std::strcmp(a, "-s") == 0 || std::strcmp(a, "/s") == 0)
            silent = true;
        else if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
            usage();
            return 0;
        } else if (a[0] == '-') {
            usage();
            return 2;
        } else
            libraries.emplace_back(a);
    }
    if (libraries.empty()) {
        usage();
        return 2;
    }

    int status = 0;
    for (const std::string &lib : libraries) {
        try {
            const platform::com::DroppedLines dropped =
                unregister ? platform::com::unregisterServer(lib) : platform::com::registerServer(lib);
            // A damaged registry loses the lines it cannot keep: said even when silent.
            if (dropped.lines > 0)
                std::fprintf(stderr, "kestrune-regsvr: %s: dropped %d unreadable line(s); the registry as it was is kept as %s\n",
                             platform::com::registryPath().c_str(), dropped.lines, dropped.keptAs.c_str());
            if (!silent)
                std::printf("%s %s in %s\n", unregister ? "unregistered" : "registered", lib.c_str(),
                            platform::com::registryPath().c_str());
        } catch (const platform::VbError &e) {
            std::fprintf(stderr, "kestrune-regsvr: %s: %s\n", lib.c_str(), e.description().toLocal8Bit().constData());
            status = 1;
        }
    }
    return status;
}
