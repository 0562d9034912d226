/*
 * Makes a directory's storage run out on demand, in one of two ways. One is a private tmpfs filled
 * by a filler file; the other is a per-process file-size limit. release() undoes the filling, and
 * the destructor also detaches the mount.
 */
#include "fulldisk.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>

namespace {
const char Filler[] = ".filler";
}

FullDisk::FullDisk(Kind kind, const QString &dir) : kind(kind), dir(dir)
{
    if (kind == FileSizeLimit) {
        // Saves the current limit so release() can restore it; if reading it fails, the object is
        // not ready.
        isReady = getrlimit(RLIMIT_FSIZE, &oldLimit) == 0;
        return;
    }
    // The mount lives in this thread's own namespace, so nothing is left behind
    // on the machine should the test die before unmounting it.
    const QByteArray path = QFile::encodeName(dir);
    // Marking every mount private first keeps the tmpfs from propagating out of the new namespace.
    mounted = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
              && mount("tmpfs", path.constData(), "tmpfs", 0, "size=16k") == 0;
    isReady = mounted;
}

FullDisk::~FullDisk()
{
    release();
    if (mounted)
        umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
}

bool FullDisk::fill()
{
    if (!isReady)
        return false;
    if (kind == FileSizeLimit) {
        // With SIGXFSZ ignored, a write past the limit becomes an error instead of ending the
        // process.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = oldLimit;
        limit.rlim_cur = FileRoom;
        limited = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        return limited;
    }
    QFile filler(QDir(dir).filePath(QLatin1String(Filler)));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(512, 'f');
    // Writes unbuffered blocks until one fails.
    while (filler.write(block) > 0) {
    }
    // Only a ResourceError counts as a filled disk; any other failure reports false.
    return filler.error() == QFileDevice::ResourceError;
}

void FullDisk::release()
{
    if (limited) {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
        limited = false;
    }
    // Removing the filler frees the tmpfs again; the mount itself stays until destruction.
    if (mounted)
        QFile::remove(QDir(dir).filePath(QLatin1String(Filler)));
}
