#pragma once
// One GET sent to a local server with its request head as written, byte for byte (the request
// line's target and the Host header), as a browser engine sends it rather than as the program's
// HTTP client would.
#include "tests/support/waits.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpSocket>

namespace rawget {

struct Answer {
    int status = 0; // 0: no answer
    QByteArray contentType;
    QByteArray body;
};

inline Answer get(quint16 port, const QByteArray &target, const QByteArray &host)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(testsupport::kHangMs))
        return {};
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(testsupport::kHangMs))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype headEnd = answer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    Answer a;
    const QList<QByteArray> lines = answer.left(headEnd).split('\n');
    a.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("content-type:"))
            a.contentType = line.mid(13).trimmed();
    a.body = answer.mid(headEnd + 4);
    return a;
}

} // namespace rawget
