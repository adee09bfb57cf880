// A full disk for this process alone: the file-size limit lowered, with SIGXFSZ ignored so that
// a write beyond it fails (EFBIG) instead of ending the test program.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace marlevo::test {

// Holds the lowered limit for its lifetime; the limit and the signal's handler come back after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        haveSaved_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        if (!haveSaved_)
            return;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (haveSaved_)
            setrlimit(RLIMIT_FSIZE, &saved_);
        if (previousHandler_ != SIG_ERR)
            std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be lowered (the test then proves nothing).
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_ERR;
    bool haveSaved_ = false;
    bool ok_ = false;
};

}  // namespace marlevo::test
