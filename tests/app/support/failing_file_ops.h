// A data folder that takes no new file, through the program's file seam:
// every whole-file write and the start-up's probe fail as the system would
// fail them (root may write where a mode would forbid it, so a mode cannot
// stand in). Installed for the length of a scope.
#pragma once

#include "platform/file_ops.h"

#include <cerrno>

namespace qxtest {

class NoNewFiles : public qx::app::FileOps {
public:
    explicit NoNewFiles(int error = EACCES) : error_(error) {}

protected:
    int createTemp(QByteArray&) override {
        errno = error_;
        return -1;
    }

private:
    int error_;
};

class FileOpsInstalled {
public:
    explicit FileOpsInstalled(qx::app::FileOps& ops) { qx::app::setFileOps(&ops); }
    ~FileOpsInstalled() { qx::app::setFileOps(nullptr); }
    FileOpsInstalled(const FileOpsInstalled&) = delete;
    FileOpsInstalled& operator=(const FileOpsInstalled&) = delete;
};

}  // namespace qxtest
