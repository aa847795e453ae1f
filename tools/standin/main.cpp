// kestrune-standin: runs the stand-in of the maker's servers as a program, for demonstrations
// and for running the program by hand. Point the program's http_proxy at the address it prints.
//
//   kestrune-standin [--port N] [--state DIR] [--account USER:PASSWORD[:LABEL]]
//                    [--agent USER:NUMBER:PASSWORD] [--quiet]
//
// (--body-pace-window MS, left out of the help, shortens the window over which a body's pace is
// judged, for tests.)
//
// Exit status: 1 when the port cannot be had, 2 for a bad argument, 3 when another stand-in holds
// the state folder, and only then. A state folder that cannot be written (read-only, a full disk)
// is served all the same: what it keeps is read, the accounts and agents given here are served
// for the run, and the error output says once that nothing will be kept, and why.
#include "tools/standin/agents.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrune-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the maker's servers, reached as an HTTP proxy."));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                                     QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption stateOpt(QStringLiteral("state"),
                                      QStringLiteral("State folder: the accounts and what the program stores on the services "
                                                     "(kept across runs); pages and files under pages/."),
                                      QStringLiteral("dir"));
    const QCommandLineOption accountOpt(QStringLiteral("account"),
                                        QStringLiteral("Demo account user:password[:host label] (one the state folder keeps "
                                                       "stays as kept); may repeat."),
                                        QStringLiteral("account"));
    const QCommandLineOption quietOpt(QStringLiteral("quiet"), QStringLiteral("Do not print each request."));
    const QCommandLineOption agentOpt(QStringLiteral("agent"),
                                      QStringLiteral("Demo agent of a member, with templates and records: "
                                                     "user:number:password; may repeat."),
                                      QStringLiteral("agent"));
    // For tests: the window over which a body's pace is judged (a minute unless given).
    QCommandLineOption paceOpt(QStringLiteral("body-pace-window"), QStringLiteral("Window of a body's pace, in ms."),
                               QStringLiteral("ms"));
    paceOpt.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({portOpt, stateOpt, accountOpt, agentOpt, quietOpt, paceOpt});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOpt).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kestrune-standin: bad port %s\n", qPrintable(parser.value(portOpt)));
        return 2;
    }

    standin::StandIn::Options options;
    options.stateDir = parser.value(stateOpt);
    options.keepRecords = false;
    int paceWindowMs = 0;
    if (parser.isSet(paceOpt)) {
        bool paceOk = false;
        paceWindowMs = parser.value(paceOpt).toInt(&paceOk);
        if (!paceOk || paceWindowMs <= 0) {
            std::fprintf(stderr, "kestrune-standin: bad body pace window %s\n", qPrintable(parser.value(paceOpt)));
            return 2;
        }
    }

    // The state folder's lock and the port are held before anything there is read or written: a
    // stand-in refused either leaves the folder as it is.
    standin::StandIn standIn(options, quint16(port));
    // Refused the state folder (another stand-in holds it): the stand-in has said so on the error
    // output, and ends without serving. Its own exit status, so that scripts/run tells it from a
    // port that cannot be had.
    if (!standIn.stateRefusal().isEmpty())
        return 3;
    if (!standIn.isRunning()) {
        std::fprintf(stderr, "kestrune-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }

    if (paceWindowMs > 0)
        standIn.setBodyPaceWindow(paceWindowMs);

    // The picture space, with demonstration pictures in the default albums of every account.
    const std::shared_ptr<standin::PictureSpace> space = standin::installPictureService(standIn);
    for (const QString &entry : parser.values(accountOpt)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() < 2 || parts[0].trimmed().isEmpty()) {
            std::fprintf(stderr, "kestrune-standin: bad account %s (user:password[:label])\n", qPrintable(entry));
            return 2;
        }
        standin::Account a = standin::Account::withPassword(parts[0].trimmed(), parts[1]);
        if (parts.size() > 2 && !parts[2].isEmpty())
            a.hostLabel = parts[2];
        standin::addDemonstrationAccount(standIn, *space, a);
    }

    // The agent services, with a complete agent for each member named.
    const std::shared_ptr<standin::Agents> agents = standin::installAgents(standIn);
    for (const QString &entry : parser.values(agentOpt)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.size() != 3 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) {
            std::fprintf(stderr, "kestrune-standin: bad agent %s (user:number:password)\n", qPrintable(entry));
            return 2;
        }
        standin::addDemonstrationAgent(*agents, parts[0].trimmed(), parts[1].trimmed(), parts[2]);
    }

    if (!parser.isSet(quietOpt)) {
        standIn.setObserver([](const standin::Request &r) {
            QString line = QStringLiteral("%1 %2 %3").arg(r.status).arg(r.method, r.target);
            if (r.isCall)
                line += QStringLiteral("  [%1.%2 %3 args]").arg(r.call.service, r.call.operation).arg(r.call.count());
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        });
    }

    std::printf("kestrune-standin listening on %s\n", qPrintable(standIn.proxyUrl()));
    if (!standIn.pagesDir().isEmpty())
        std::printf("pages from %s\n", qPrintable(standIn.pagesDir()));
    std::fflush(stdout);
    return app.exec();
}
