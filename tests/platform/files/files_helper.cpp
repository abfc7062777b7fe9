// A second process for the file tests, one that a test can kill at a
// chosen moment:
//
//   files_helper publish <folder> <files> <step> <index>
//       stages F1.BAS .. F<files>.BAS ("new 1" ..) in the folder, asks for
//       the removal of R.BAS, and publishes the set with the journal
//       J.JNL; it kills itself (SIGKILL) at the publication's step <step>
//       (a files::PublicationStep as a number; -1: none) with that index.
//   files_helper lock <lock file> <machine> <user>
//       takes the folder lock for that machine and user, writes "locked"
//       and waits to be killed.

#include "folderlock.h"
#include "quedanopasso.h"
#include "stagedfile.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc == 6 && std::strcmp(argv[1], "publish") == 0) {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        const int count = std::atoi(argv[3]);
        caiNoPasso(std::atoi(argv[4]), std::atoi(argv[5]));
        files::Publication set;
        set.setJournal(folder.filePath("J.JNL"));
        for (int i = 1; i <= count; ++i) {
            files::StagedFile &file = set.stage(folder.filePath(QStringLiteral("F%1.BAS").arg(i)));
            file.write(QStringLiteral("new %1\r\n").arg(i).toLatin1());
            file.close();
        }
        set.remove(folder.filePath("R.BAS"));
        set.publish();
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "lock") == 0) {
        files::LockHolder holder;
        auto lock = files::FolderLock::tryLock(QString::fromLocal8Bit(argv[2]),
                                               {QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4])},
                                               &holder);
        std::printf(lock ? "locked\n" : "refused\n");
        std::fflush(stdout);
        if (!lock)
            return 1;
        for (;;)
            ::pause();
    }
    std::fprintf(stderr, "usage: files_helper publish|lock ...\n");
    return 2;
}
