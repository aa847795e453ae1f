// One service call in a process of its own, so that a test can measure the memory the call
// takes: initialises a client at the description address (through http_proxy), calls the
// operation with an empty text for each parameter and prints
//   answer <length of the answer>   or   failure <the failure's text>
//   peak_kb <growth of the process's peak resident size during the call, in KiB>
//   body_bytes <body bytes the call's last transfer received>
#include "platform/http.h"
#include "platform/soap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The peak resident size of this process image (VmHWM). The rusage maximum is no use here: it
// keeps the parent's peak across the exec that started this program.
long peakKb()
{
    long kb = -1;
    if (std::FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::atol(line + 6);
        std::fclose(f);
    }
    return kb;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soap_memory_probe <description address> <operation>\n");
        return 2;
    }
    const QString address = QString::fromUtf8(argv[1]);
    const QString operation = QString::fromUtf8(argv[2]);
    const long before = peakKb();
    try {
        platform::soap::SoapClient client;
        client.init(address);
        QList<platform::soap::Arg> args;
        for (qsizetype i = 0; i < client.description().operations.value(operation).parameters.size(); ++i)
            args << platform::soap::Arg(QString());
        const QString answer = client.call(operation, args);
        std::printf("answer %lld\n", static_cast<long long>(answer.size()));
    } catch (const platform::VbError &e) {
        std::printf("failure %s\n", e.description().toUtf8().constData());
    }
    std::printf("peak_kb %ld\nbody_bytes %lld\n", peakKb() - before,
                static_cast<long long>(platform::http::lastTransfer().bytesReceived));
    return 0;
}
