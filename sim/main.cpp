// devicesim: the simulated device as a program, to try the panel without hardware.
#include "simdevice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMap>
#include <QTextStream>

#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {
// Read end [0] is watched by the event loop and write end [1] is written by the signal handler; it
// is global because a handler lambda cannot capture.
int quitPipe[2];

// "--short" names the replies it cuts: a block 1..6, effect, set or all.
bool replyKind(const QString &name, SimDevice::ReplyKind *kind)
{
    // Only these names and the numbers 1..6 are accepted.
    static const QMap<QString, SimDevice::ReplyKind> named{{"all", SimDevice::ReplyKind::Any},
                                                           {"effect", SimDevice::ReplyKind::EffectMode},
                                                           {"set", SimDevice::ReplyKind::WholeSet}};
    bool number = false;
    // "7" is a number out of range and falls to the map lookup, which rejects it.
    const int block = name.toInt(&number);
    if (number && block >= 1 && block <= 6) {
        *kind = static_cast<SimDevice::ReplyKind>(block);
        return true;
    }
    *kind = named.value(name, SimDevice::ReplyKind::Any);
    return named.contains(name);
}

// "--damage-once" names what goes wrong with the one reply.
bool fault(const QString &name, ReplyFault::Kind *kind)
{
    // An unknown fault name leaves None and returns false.
    static const QMap<QString, ReplyFault::Kind> named{{"drop", ReplyFault::Kind::DropByte},
                                                       {"cut", ReplyFault::Kind::LoseTail},
                                                       {"garble", ReplyFault::Kind::GarbleFirst},
                                                       {"lose", ReplyFault::Kind::LoseAnswer},
                                                       {"insert", ReplyFault::Kind::InsertByte}};
    *kind = named.value(name, ReplyFault::Kind::None);
    return named.contains(name);
}
} // namespace

// Bad options exit with 2 and a failure to listen or open exits with 1; all checks run before
// anything is started.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated effects processor on a pseudo-terminal or on TCP (127.0.0.1).");
    parser.addHelpOption();
    parser.addPositionalArgument("link", "Symlink to create for the pseudo-terminal (optional).", "[link]");
    QCommandLineOption tcp("tcp", "Listen on 127.0.0.1:<port> instead of a pseudo-terminal.", "port");
    QCommandLineOption variant("variant", "Output model: sub (subwoofer, default) or rear.", "sub|rear", "sub");
    // The faults a real line and device show, to try the panel against.
    QCommandLineOption late("late", "Answer every frame <ms> late; with <max>, each reply late by its own time "
                                    "between <ms> and <max>.", "ms[,max]", "0");
    QCommandLineOption seed("seed", "Seed of the drawn lateness (default 1): the same seed, the same times.",
                            "n", "1");
    QCommandLineOption wirePace("wire-pace", "Send at the wire's pace, 115200 baud 8N1 (about 87 us a byte), a "
                                             "few bytes a millisecond.");
    QCommandLineOption packets("packets", "Pass everything on as a USB serial adapter does, in packets at its "
                                          "timer's ticks, every <ms>.", "ms", "0");
    QCommandLineOption pieces("pieces", "Send every reply in two to four pieces, 1 to <ms> apart (drawn, the same "
                                        "every run).", "ms", "0");
    QCommandLineOption split("split", "Send every reply in two writes, the second <ms> after the first has gone "
                                      "out, cut after byte <at> (default: in the middle).", "ms[,at]", "0");
    QCommandLineOption pause("pause", "Pause inside every reply, at a place and for <ms> to <max> (default <ms>), "
                                      "both drawn, the same every run.", "ms[,max]", "0");
    QCommandLineOption stray("stray", "Send these bytes (hex) before every reply.", "hex");
    QCommandLineOption repeat("repeat", "Send every reply once more, <ms> after it.", "ms", "0");
    QCommandLineOption unasked("unasked-sets", "Send a whole parameter set, unasked, before every reply.");
    QCommandLineOption hangUp("hang-up", "Once no frame has come for <ms>, close the TCP connection (a new "
                                         "connect is taken) or the pseudo-terminal (for good, as an unplugged "
                                         "device).", "ms", "0");
    QCommandLineOption trailing("trailing", "Send this byte (hex) after every reply.", "hex");
    QCommandLineOption shortReplies("short", "Leave the last <n> bytes off the replies of one <kind>: block 1..6, "
                                             "effect (the effect-mode reply), set (the whole set) or all "
                                             "(default).", "n[,kind]", "0");
    QCommandLineOption damageOnce("damage-once", "After every connect, damage the first reply of one <kind> (as "
                                                 "--short names them, default all) once. <fault>: drop loses a "
                                                 "byte, cut its last byte, garble changes its first, lose loses "
                                                 "all of it, insert adds a byte.",
                                  "fault[,kind]");
    QCommandLineOption loseFrame("lose-frame", "After every connect, lose the <n>th frame on its way in (1: the "
                                               "first), as one whose check byte fails.", "n", "0");
    parser.addOptions({tcp, variant, late, seed, wirePace, packets, pieces, split, pause, stray, repeat, unasked,
                       hangUp, trailing, shortReplies, damageOnce, loseFrame});
    parser.process(app);

    QTextStream out(stdout);
    const QString model = parser.value(variant);
    if (model != "sub" && model != "rear") {
        QTextStream(stderr) << "--variant takes sub or rear\n";
        return 2;
    }
    // "3,effect" gives ["3", "effect"]: three bytes cut from effect-mode replies; a bare "3" cuts
    // from every reply.
    const QStringList shortening = parser.value(shortReplies).split(',');
    SimDevice::ReplyKind shortKind = SimDevice::ReplyKind::Any;
    if (!replyKind(shortening.value(1, QStringLiteral("all")), &shortKind)) {
        QTextStream(stderr) << "--short takes a block 1..6, effect, set or all after the comma\n";
        return 2;
    }
    const QStringList damage = parser.value(damageOnce).split(',');
    ReplyFault::Kind damageFault = ReplyFault::Kind::None;
    SimDevice::ReplyKind damageKind = SimDevice::ReplyKind::Any;
    // Checked only when given: unset, the value is empty and fault() would refuse it.
    if (parser.isSet(damageOnce)
        && (!fault(damage.value(0), &damageFault) || !replyKind(damage.value(1, QStringLiteral("all")), &damageKind))) {
        QTextStream(stderr) << "--damage-once takes drop, cut, garble, lose or insert, then a kind as --short\n";
        return 2;
    }
    // "7f" gives one byte, while "7f80" gives two and is refused; unset gives none, passed on as
    // -1.
    const QByteArray trailingByte = QByteArray::fromHex(parser.value(trailing).toLatin1());
    if (parser.isSet(trailing) && trailingByte.size() != 1) {
        QTextStream(stderr) << "--trailing takes one byte in hex\n";
        return 2;
    }
    SimDevice sim(model == "sub" ? DeviceModel::Subwoofer : DeviceModel::Rear);
    const QStringList cut = parser.value(split).split(',');
    const QStringList lateness = parser.value(late).split(',');
    // "--late 5,20" draws between 5 and 20; "--late 5" repeats 5 as the maximum, a fixed lateness.
    sim.setReplyDelay(lateness.value(0).toInt(), lateness.value(1, lateness.value(0)).toInt());
    sim.seedLatency(parser.value(seed).toUInt());
    sim.setWirePace(parser.isSet(wirePace));
    sim.setPacketTimer(parser.value(packets).toInt());
    sim.setPieces(parser.value(pieces).toInt());
    // With no cut position, -1 is passed on.
    sim.setSplitReplies(cut.value(0).toInt(), cut.value(1, QStringLiteral("-1")).toInt());
    const QStringList pauses = parser.value(pause).split(',');
    // Same min,max form as --late.
    sim.setPauses(pauses.value(0).toInt(), pauses.value(1, pauses.value(0)).toInt());
    sim.setLoseFrame(parser.value(loseFrame).toInt());
    sim.setStrayPrefix(QByteArray::fromHex(parser.value(stray).toLatin1()));
    sim.setDuplicateReplies(parser.value(repeat).toInt());
    sim.setUnaskedSets(parser.isSet(unasked));
    sim.setIdleHangUp(parser.value(hangUp).toInt());
    sim.setTrailingByte(trailingByte.isEmpty() ? -1 : static_cast<unsigned char>(trailingByte.at(0)));
    sim.setShortReplies(shortening.value(0).toInt(), shortKind);
    sim.setDamageOnce(damageFault, damageKind);
    // Each frame that comes in is logged as spaced hex after "<- ".
    QObject::connect(&sim, &SimDevice::frameReceived, [&out](const QByteArray &frame) {
        out << "<- " << frame.toHex(' ') << Qt::endl;
    });
    if (parser.isSet(tcp)) {
        bool ok = false;
        // A non-number or a value over 65535 fails here and is reported like a failed listen.
        const quint16 port = parser.value(tcp).toUShort(&ok);
        if (!ok || !sim.startTcp(port)) {
            QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(tcp) << "\n";
            return 1;
        }
        // The listening address goes to stdout, so a caller can read where to connect.
        out << "127.0.0.1:" << sim.tcpPort() << Qt::endl;
    } else {
        const QStringList links = parser.positionalArguments();
        // With no positional argument an empty link is passed.
        if (!sim.startPty(links.value(0))) {
            QTextStream(stderr) << "cannot open a pseudo-terminal" << (links.isEmpty() ? "" : " or its link") << "\n";
            return 1;
        }
        out << sim.path() << Qt::endl;
    }
    // Leave through the event loop so the symlink is removed; the handler only
    // writes to a pipe, which the loop watches.
    if (pipe(quitPipe) == 0) {
        // Each byte written to the pipe wakes the loop, which then quits.
        auto *quitter = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(quitter, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        // If pipe() fails no handler is installed and the signals keep their default action.
        for (int s : {SIGINT, SIGTERM})
            std::signal(s, [](int) { (void)!write(quitPipe[1], "q", 1); });
    }
    // Runs until a signal's pipe write quits the loop.
    return app.exec();
}
