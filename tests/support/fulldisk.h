#ifndef FULLDISK_H
#define FULLDISK_H

#include <QString>

#include <sys/resource.h>

// A directory whose disk fills up on fill(): a tiny tmpfs, mounted in a mount
// namespace of the calling thread, or, where mounting is not allowed, a limit on
// the size of any file the process writes (SIGXFSZ ignored, so the write fails
// with EFBIG after `FileRoom` bytes). The files put in the directory before
// fill() stay readable; release() makes room again.
class FullDisk
{
public:
    enum Kind { Tmpfs, FileSizeLimit };
    static constexpr int FileRoom = 64;

    FullDisk(Kind kind, const QString &dir);
    ~FullDisk();

    bool ready() const { return isReady; }
    bool fill();
    void release();

private:
    Kind kind;
    QString dir;
    bool isReady = false;
    bool mounted = false;
    bool limited = false;
    rlimit oldLimit{};
    void (*oldHandler)(int) = nullptr;
};

#endif // FULLDISK_H
