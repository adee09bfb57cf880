// marlevo-send <command>: hands a host command to the running program, as the host does.
// The arguments are joined with blanks, as the program joins its command line. Exit status 0
// when the program answered "OK" within a few seconds; 1 when it refused the command; 2 when
// no program answers.
#include <QCoreApplication>
#include <QLocalSocket>
#include <QStringList>
#include <cstdio>

#include "hostsocketpath.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QByteArray line = args.join(u' ').toUtf8() + '\n';

    QLocalSocket socket;
    socket.connectToServer(marlevo::hostSocketPath());
    if (!socket.waitForConnected(3000)) {
        std::fprintf(stderr, "marlevo-send: Marlevo is not running (%s)\n",
                     qPrintable(socket.errorString()));
        return 2;
    }
    socket.write(line);
    if (!socket.waitForBytesWritten(3000)) {
        std::fprintf(stderr, "marlevo-send: the command could not be sent\n");
        return 2;
    }
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(5000)) reply += socket.readAll();
    reply += socket.readAll();
    if (reply.trimmed() == "OK")
        return 0;
    std::fprintf(stderr, "marlevo-send: the command was refused\n");
    return 1;
}
